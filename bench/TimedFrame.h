#pragma once

#include <string>

// Saves the frame the current render backend drew last, read from the window's own pixels
// (not drawn again), as NAME.png in $LUMORA_BENCH_SHOTS, else in bench-shots/ of the working
// folder: called right after a timed frame, it keeps what was timed for a look.
void saveTimedFrame(const std::string& name);
