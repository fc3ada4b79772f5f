#pragma once

#include "NodePattern.h"

#include <optional>
#include <string>
#include <vector>

// One line of an automation script. Points are in game points from the top-left corner
// of the frame, y downwards.
struct ScriptCommand {
    enum class Kind {
        Tap,
        TapOn,
        Press,
        Move,
        Release,
        Back,
        Type,
        Enter,
        Wait,
        Clock,
        Frames,
        Await,
        Idle,
        Screenshot,
        Tree,
        Solve,
        Settle,
        Lockstep,
        Background,
        Foreground,
        Quit
    };
    Kind kind = Kind::Quit;
    int line = 0;
    float x = 0;
    float y = 0;
    double seconds = 0;
    long long frames = 0;
    // The file of screenshot and tree (empty for tree: standard output), the typed text, or
    // the class that await waits for.
    std::string text;
    // The node `tapon` taps.
    NodePattern pattern;
};

struct ParsedScript {
    std::vector<ScriptCommand> commands;
    // "line N: what is wrong"; empty when the whole script is sound.
    std::string error;
};

// Reads a whole script for a frame of the given size: points outside it, a press while
// the touch is down, or a move or release without one are errors, as are unknown
// commands and malformed or out-of-range numbers.
ParsedScript parseAutomationScript(const std::string& text, int frameWidth, int frameHeight);
