#pragma once

#include "engine/Application.h"

// Runs the demo scene: what `lumora --demo` shows and the host's tests drive.
class DemoApplication : public engine::Application {
public:
    bool didFinishLaunching() override;
    void didEnterBackground() override;
    void willEnterForeground() override;
};
