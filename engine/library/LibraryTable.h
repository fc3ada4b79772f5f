#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

// A library the engine calls through a table made from its list of functions, X(function),
// one X per function. Each member has the type of the function's own prototype. Linked
// directly (LUMORA_LINK_LIBRARIES_DIRECTLY), the members are the linked functions; otherwise
// the library loads at run time through SDL's portable loader, on first use, so that the
// program's start does not wait for it and the many libraries it needs.
#define LUMORA_LIBRARY_MEMBER(function) decltype(&::function) function = nullptr;
#define LUMORA_LIBRARY_FIND(function) &&::engine::library::find(library, #function, function)
#define LUMORA_LIBRARY_LINK(function) function = &::function;
#ifdef LUMORA_LINK_LIBRARIES_DIRECTLY
#define LUMORA_LIBRARY_FUNCTIONS(LIST)                                                             \
    LIST(LUMORA_LIBRARY_MEMBER)                                                                    \
    bool fill(void*) {                                                                             \
        LIST(LUMORA_LIBRARY_LINK) return true;                                                     \
    }
#else
#define LUMORA_LIBRARY_FUNCTIONS(LIST)                                                             \
    LIST(LUMORA_LIBRARY_MEMBER)                                                                    \
    bool fill(void* library) {                                                                     \
        return true LIST(LUMORA_LIBRARY_FIND);                                                     \
    }
#endif

namespace engine::library {

#ifdef LUMORA_LINK_LIBRARIES_DIRECTLY
inline constexpr bool kLinkedDirectly = true;
#else
inline constexpr bool kLinkedDirectly = false;
#endif

struct Release {
    int major = 0;
    int minor = 0;
    int patch = 0;

    constexpr auto operator<=>(const Release&) const = default;
    std::string text() const;
};

// Opens a shared library by file name; it stays open. Null, with the reason in `error`.
void* open(const std::string& file, std::string& error);
// The function of that name in an opened library; null when it has none.
void* find(void* library, const char* name);

template <typename Function> bool find(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(find(library, name));
    return function != nullptr;
}

// Frees what loading kept for the calling thread (SDL's error text); a thread that loaded a
// library calls it before it ends.
void endThread();

// The value of the environment variable when it is set and not empty, else `file`.
std::string fileFor(const char* variable, const char* file);

// Opens the file (unless linked directly), fills the table, checks that the release is at
// least Table::kOldest and runs the table's `start` when it has one. Null, with the reason in
// `error`, when any step fails.
template <typename Table> std::unique_ptr<Table> load(const std::string& file, std::string& error) {
    void* library = nullptr;
    if constexpr (!kLinkedDirectly) {
        library = open(file, error);
        if (library == nullptr) {
            return nullptr;
        }
    }
    auto table = std::make_unique<Table>();
    const std::string needed = std::string(Table::kName) + " " + Table::kOldest.text();
    if (!table->fill(library)) {
        error = file + " lacks functions this program needs (" + needed + " or later)";
        return nullptr;
    }
    if (const Release release = table->release(); release < Table::kOldest) {
        error = file + " is " + Table::kName + " " + release.text() + "; this program needs " +
                needed + " or later";
        return nullptr;
    }
    if constexpr (requires { table->start(); }) {
        error = table->start();
        if (!error.empty()) {
            error = file + ": " + error;
            return nullptr;
        }
    }
    return table;
}

// What `loadOnce` loaded per file for the process. The tables are never freed, as the
// libraries stay open and other threads may still call them while the process exits.
template <typename Table> struct Loaded {
    using Result = std::pair<const Table*, std::string>;
    static std::mutex& mutex() {
        static std::mutex instance;
        return instance;
    }
    static std::map<std::string, Result>& results() {
        static auto& instance = *new std::map<std::string, Result>();
        return instance;
    }
};

// `load` once per file for the process, from any thread.
template <typename Table> const Table* loadOnce(const std::string& file, std::string& error) {
    std::lock_guard<std::mutex> lock(Loaded<Table>::mutex());
    auto& results = Loaded<Table>::results();
    auto found = results.find(file);
    if (found == results.end()) {
        std::string failure;
        const Table* table = load<Table>(file, failure).release();
        found = results.emplace(file, std::make_pair(table, std::move(failure))).first;
    }
    error = found->second.second;
    return found->second.first;
}

// Whether `loadOnce` of the file has failed, with the reason in `error`. It neither loads nor
// waits for a load that is under way: false until the answer is there.
template <typename Table> bool failedToLoad(const std::string& file, std::string& error) {
    std::unique_lock<std::mutex> lock(Loaded<Table>::mutex(), std::try_to_lock);
    if (!lock.owns_lock()) {
        return false;
    }
    const auto found = Loaded<Table>::results().find(file);
    if (found == Loaded<Table>::results().end() || found->second.first != nullptr) {
        return false;
    }
    error = found->second.second;
    return true;
}

// The file of Table: its default, or the one its environment variable names.
template <typename Table> std::string fileOf() {
    return fileFor(Table::kFileVariable, Table::kFile);
}

// The library of Table's file, loaded once.
template <typename Table> const Table* loadOnce(std::string& error) {
    return loadOnce<Table>(fileOf<Table>(), error);
}

} // namespace engine::library
