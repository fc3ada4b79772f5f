#pragma once

#include <cstddef>
#include <memory>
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

// Opens a shared library by file name, for the ones only some runs need, so that starting
// the program does not wait for them. It stays open. Null, with the reason in `error`,
// when it cannot be opened.
void* openLibrary(const std::string& name, std::string& error);
// The function of that name in an opened library; null when it has none.
void* findFunction(void* library, const char* name);

// Sets `function` to the library's function of that name; false when it has none.
template <typename Function>
bool findFunction(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(findFunction(library, name));
    return function != nullptr;
}

// Opens the library and fills a table of its functions with `findAll(library, table)`; null,
// with the reason in `error`, when either fails. `release` names the oldest release of the
// library that has them all.
template <typename Table, typename FindAll>
std::unique_ptr<Table> loadFunctions(const std::string& file, FindAll findAll,
                                     const std::string& release, std::string& error) {
    void* library = openLibrary(file, error);
    if (library == nullptr) {
        return nullptr;
    }
    auto table = std::make_unique<Table>();
    if (!findAll(library, *table)) {
        error = file + " lacks functions this program needs (" + release + " or later)";
        return nullptr;
    }
    return table;
}

// loadFunctions once for the process, from any thread; the table is never freed, as the
// library stays open.
template <typename Table, typename FindAll>
const Table* loadFunctionsOnce(const std::string& file, FindAll findAll, const std::string& release,
                               std::string& error) {
    static std::string failure;
    static const Table* const loaded =
        loadFunctions<Table>(file, findAll, release, failure).release();
    error = failure;
    return loaded;
}

} // namespace engine::platform
