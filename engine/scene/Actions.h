#pragma once

// Every action of the engine, for scene code that builds animations.
#include "engine/Action.h"
#include "engine/ColorActions.h"
#include "engine/CompositeActions.h"
#include "engine/EaseActions.h"
#include "engine/InstantActions.h"
#include "engine/MoveActions.h"
#include "engine/TransformActions.h"
