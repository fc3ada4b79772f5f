#pragma once

#include <cstddef>
#include <string>

// What differs between operating systems, in one place; each system has its own source in
// engine/platform/<system>/.
namespace engine::platform {

// The folder applications keep their per-user data in.
std::string userDataHome();
// Whether a display server is there to open windows on (SDL's video driver aside).
bool hasDisplayServer();
// Whether an accelerated renderer would run on a GPU rather than on an emulation of one.
bool hasGpu();
// Makes a file just renamed into place in the folder lasting: it is the commit point of the
// crash-safe write.
void commitRename(const std::string& folder);
// The system's program that opens a web address in the user's browser.
std::string defaultOpenerProgram();
// Starts the program with the address as its only argument, detached and without a shell.
// True when the program was started; else false with the reason in `error`.
bool startOpener(const std::string& program, const std::string& url, std::string& error);

// Has the system provide the memory's pages now, without changing what they hold, so that
// the first writes to a fresh buffer do not each wait for a page. False when it cannot.
bool providePages(void* start, size_t bytes);

} // namespace engine::platform
