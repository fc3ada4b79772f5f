#pragma once

#include <string>

namespace engine {

// What a store does with a file it cannot use: its text is kept beside it as
// "PATH.unreadable" before the store starts empty, so nothing in it is lost for good, and an
// error is logged. Main thread or any one thread at a time.
class UnreadableFile {
public:
    // Keeps the text as PATH.unreadable and logs why the store could not use it. False (also
    // logged) when the copy could not be written. An empty text is not kept.
    static bool keep(const std::string& path, const std::string& text, const std::string& why);
    static std::string copyPath(const std::string& path) { return path + ".unreadable"; }
};

} // namespace engine
