#pragma once

// What `lumora` returns to its caller.
enum ExitStatus : int {
    EXIT_DONE = 0,
    EXIT_SCRIPT_FAILED = 1,
    EXIT_BAD_COMMAND_LINE = 2,
    EXIT_CANNOT_START = 3,
    // The picture or font library is missing or cannot be loaded.
    EXIT_MISSING_LIBRARY = 4,
};
