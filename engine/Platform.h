#pragma once

#include <string>

// What differs between operating systems, in one place; each system has its own source in
// engine/platform/<system>/.
namespace engine::platform {

// The folder applications keep their per-user data in.
std::string userDataHome();
// Whether a display server is there to open windows on (SDL's video driver aside).
bool hasDisplayServer();
// The system's program that opens a web address in the user's browser.
std::string defaultOpenerProgram();
// Starts the program with the address as its only argument, detached and without a shell.
// True when the program was started.
bool startOpener(const std::string& program, const std::string& url);

} // namespace engine::platform
