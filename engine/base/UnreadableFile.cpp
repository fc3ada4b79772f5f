/*
 * Copies the text of an unusable file to a sibling path and logs the result, whether or not the
 * copy succeeded. The copy's name depends only on the path, so a later damaged text for that file
 * is written to the same place.
 */
#include "engine/UnreadableFile.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

bool UnreadableFile::keep(const std::string& path, const std::string& text,
                          const std::string& why) {
    const std::string copy = copyPath(path);
    if (text.empty()) {
        // Nothing to keep, and an earlier copy is worth more.
        logAt(LogLevel::Error, "%s is empty (%s), starting empty", path.c_str(), why.c_str());
        return true;
    }
    const bool kept = FileUtils::getInstance().writeStringToFile(text, copy);
    logAt(LogLevel::Error, "%s is damaged (%s), starting empty; %s %s", path.c_str(), why.c_str(),
          kept ? "kept it as" : "could not keep it as", copy.c_str());
    return kept;
}

} // namespace engine
