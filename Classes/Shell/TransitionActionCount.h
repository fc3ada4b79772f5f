#pragma once

namespace engine {
class TransitionScene;
}

// How many halves of a custom slide transition have ended (0 for any other transition).
int transitionActionCount(engine::TransitionScene* transition);
