#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace engine {

// Resource look-up and the application's files. Resource names are relative to the resource
// root and are looked up in each search path in order, then in the root itself. Absolute
// paths are used as they are. Safe to call from worker threads (the texture loader).
class FileUtils {
public:
    static FileUtils& getInstance();

    // Folders relative to the resource root (or absolute), searched in order.
    void setSearchPaths(const std::vector<std::string>& paths);
    std::vector<std::string> getSearchPaths() const;

    // Names the application's data folder and the prefix of the environment variables
    // PREFIX_DATA_DIR and PREFIX_RESOURCE_DIR that override the writable directory and the
    // resource root. Call it before the writable directory is first used; a set
    // PREFIX_RESOURCE_DIR takes effect at once.
    void setApplicationNames(const std::string& dataFolder, const std::string& variablePrefix);

    // Default: PREFIX_RESOURCE_DIR, else the build's resource folder.
    void setResourceRoot(const std::string& directory);
    std::string getResourceRoot() const;

    // Full path of the first existing match; empty when nothing matches or the name climbs
    // out of the resource root with "..".
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;
    static bool isAbsolutePath(const std::string& path);

    // Whole-file reads of a resource name or an absolute path; empty when unreadable.
    std::string getStringFromFile(const std::string& filename) const;
    std::vector<unsigned char> getDataFromFile(const std::string& filename) const;

    // Ends with '/'; created when missing. Default: $PREFIX_DATA_DIR, else
    // $XDG_DATA_HOME/<data folder>/, else ~/.local/share/<data folder>/. Setting an empty
    // path goes back to the default.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& directory);

    // Crash-safe replacement of the file at an absolute path: a temporary file in the same
    // folder is written, synced and renamed over the old one, so a crash leaves either the
    // old or the new content. False (and logged) on failure; the old file is then intact.
    bool writeStringToFile(const std::string& text, const std::string& path) const;
    bool writeDataToFile(const std::vector<unsigned char>& data, const std::string& path) const;
    bool removeFile(const std::string& path) const;
    // Removes the temporary files that interrupted writes left in the writable directory
    // ("NAME.tmp.PID.N" of a process that no longer runs); returns how many went.
    int removeLeftoverTemporaryFiles() const;

private:
    FileUtils();

    static std::string withTrailingSlash(std::string directory);
    std::string defaultWritablePath() const;
    bool writeBytes(const void* bytes, size_t size, const std::string& path) const;

    mutable std::mutex mutex_;
    std::vector<std::string> searchPaths_;
    std::string resourceRoot_;
    mutable std::string writablePath_;
    std::string dataFolder_ = "engine-app";
    std::string variablePrefix_;
};

} // namespace engine
