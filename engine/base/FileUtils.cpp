/*
 * Resolves resource names to full paths, reads whole files and replaces the application's own
 * files through a temporary file and a rename. Reads go through fullPathForFilename and then
 * readWhole, with an empty path standing for "not found" all the way. Both public write methods
 * end in writeBytes. One mutex guards the configured paths and names; lookups copy what they need
 * under it and touch the disk afterwards. The writable directory is worked out on first use and
 * then cached, so the names it depends on must be set earlier.
 */
#include "engine/FileUtils.h"

#include "engine/Log.h"
#include "engine/Platform.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <regex>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

// Writable files are read back by full path, and a relative one would be taken for a
// resource name: the writable directory is always kept absolute.
std::string absolutePath(const std::string& directory) {
    // The error_code overload reports a failure instead of throwing, and the directory is then
    // used as given. lexically_normal folds the dots by text alone: "/a/b/../c" becomes "/a/c".
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(directory, error);
    return error ? directory : absolute.lexically_normal().string();
}

// An unset variable and an empty one both come back as "". The null check matters because a
// std::string must not be built from a null pointer.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// Compares whole path parts, so "a..b" passes. Any ".." part counts, even in "a/../b", which would
// stay inside.
bool climbsOut(const std::string& name) {
    for (const auto& part : std::filesystem::path(name)) {
        if (part == "..") {
            return true;
        }
    }
    return false;
}

// stat follows symbolic links, so a link to a regular file counts; directories and missing paths
// do not.
bool isRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// write may accept fewer bytes than asked, so the loop goes on behind those taken. A call
// interrupted by a signal is simply repeated.
bool writeAll(int fd, const char* bytes, size_t size) {
    while (size > 0) {
        ssize_t written = ::write(fd, bytes, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// The process id in a temporary file's name, or -1 when the name is not one of ours.
pid_t writerOfTemporary(const std::string& name) {
    // At most nine digits keep the id inside a 32-bit integer, so std::stol cannot throw here.
    // "save.json.tmp.4711.3" gives 4711.
    static const std::regex pattern(R"(.+\.tmp\.([0-9]{1,9})\.[0-9]+)");
    std::smatch match;
    if (!std::regex_match(name, match, pattern)) {
        return -1;
    }
    return static_cast<pid_t>(std::stol(match[1].str()));
}

bool processIsGone(pid_t pid) {
    // Signal 0 delivers nothing and only checks that the process exists. Only ESRCH proves it
    // gone; EPERM means it runs under another user. The pid > 0 test also stops the -1 of foreign
    // names, which kill would take for a whole group of processes.
    return pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH;
}

// The process id separates running programs and the atomic counter separates threads and repeated
// writes. The format has to match the pattern in writerOfTemporary, or leftovers are no longer
// recognised.
std::string temporaryPathFor(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    return path + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter++);
}

template <class Bytes> Bytes readWhole(const std::string& path) {
    Bytes bytes;
    if (path.empty()) {
        return bytes;
    }
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    // The stream was opened at its end, so this is the file size, or -1 when opening failed.
    // Missing and empty files therefore both give an empty result.
    std::streamoff size = in.tellg();
    if (size <= 0) {
        return bytes;
    }
    bytes.resize(static_cast<size_t>(size));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), size);
    // Trims to what was really read, in case the file shrank after its size was taken.
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

} // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

FileUtils::FileUtils() {
#ifdef ENGINE_DEFAULT_RESOURCE_DIR
    resourceRoot_ = withTrailingSlash(ENGINE_DEFAULT_RESOURCE_DIR);
#else
    resourceRoot_ = "resources/";
#endif
}

void FileUtils::setApplicationNames(const std::string& dataFolder,
                                    const std::string& variablePrefix) {
    std::lock_guard<std::mutex> lock(mutex_);
    dataFolder_ = dataFolder;
    variablePrefix_ = variablePrefix;
    // A set variable replaces a root chosen earlier, while a later setResourceRoot replaces this
    // one. Unset or empty leaves the root alone.
    const std::string root = environment((variablePrefix + "_RESOURCE_DIR").c_str());
    if (!root.empty()) {
        resourceRoot_ = withTrailingSlash(root);
    }
}

// Lets paths be joined by plain concatenation. Empty stays empty, since "/" would turn "no folder"
// into the root of the file system.
std::string FileUtils::withTrailingSlash(std::string directory) {
    if (!directory.empty() && directory.back() != '/') {
        directory += '/';
    }
    return directory;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard<std::mutex> lock(mutex_);
    searchPaths_.clear();
    for (const auto& path : paths) {
        searchPaths_.push_back(withTrailingSlash(path));
    }
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return searchPaths_;
}

void FileUtils::setResourceRoot(const std::string& directory) {
    std::lock_guard<std::mutex> lock(mutex_);
    resourceRoot_ = withTrailingSlash(directory);
}

std::string FileUtils::getResourceRoot() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return resourceRoot_;
}

bool FileUtils::isAbsolutePath(const std::string& path) {
    return !path.empty() && path[0] == '/';
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) {
        return "";
    }
    if (isAbsolutePath(filename)) {
        return isRegularFile(filename) ? filename : "";
    }
    if (climbsOut(filename)) {
        logAt(LogLevel::Warning, "FileUtils: refusing resource name outside the root: %s",
              filename.c_str());
        return "";
    }
    // Copied under the lock so that the file checks below run without holding it.
    std::vector<std::string> folders;
    std::string root;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        folders = searchPaths_;
        root = resourceRoot_;
    }
    // The empty folder stands for the resource root itself and comes last. With root "resources/"
    // and search path "hd/", "a.png" is tried as "resources/hd/a.png", then as "resources/a.png".
    folders.push_back("");
    for (const auto& folder : folders) {
        std::string candidate = (isAbsolutePath(folder) ? folder : root + folder) + filename;
        if (isRegularFile(candidate)) {
            return candidate;
        }
    }
    return "";
}

bool FileUtils::isFileExist(const std::string& filename) const {
    return !fullPathForFilename(filename).empty();
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    return readWhole<std::string>(fullPathForFilename(filename));
}

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& filename) const {
    return readWhole<std::vector<unsigned char>>(fullPathForFilename(filename));
}

// Called with mutex_ already held by getWritablePath. It must not lock again, as std::mutex is not
// recursive.
std::string FileUtils::defaultWritablePath() const {
    std::string directory =
        variablePrefix_.empty() ? "" : environment((variablePrefix_ + "_DATA_DIR").c_str());
    if (!directory.empty()) {
        return directory;
    }
    return platform::userDataHome() + "/" + dataFolder_;
}

std::string FileUtils::getWritablePath() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // Once filled, the path no longer follows setApplicationNames; setWritablePath with an empty
    // string clears it, and the next call works it out afresh.
    if (writablePath_.empty()) {
        writablePath_ = withTrailingSlash(absolutePath(defaultWritablePath()));
    }
    std::error_code error;
    // Runs on each call, so a folder deleted in the meantime is created again. On failure the path
    // is still returned and the error only logged.
    std::filesystem::create_directories(writablePath_, error);
    if (error) {
        logAt(LogLevel::Error, "FileUtils: cannot create %s: %s", writablePath_.c_str(),
              error.message().c_str());
    }
    return writablePath_;
}

void FileUtils::setWritablePath(const std::string& directory) {
    std::lock_guard<std::mutex> lock(mutex_);
    writablePath_ = directory.empty() ? "" : withTrailingSlash(absolutePath(directory));
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& path) const {
    return writeBytes(text.data(), text.size(), path);
}

bool FileUtils::writeDataToFile(const std::vector<unsigned char>& data,
                                const std::string& path) const {
    return writeBytes(data.data(), data.size(), path);
}

bool FileUtils::writeBytes(const void* bytes, size_t size, const std::string& path) const {
    std::string temporary = temporaryPathFor(path);
    // O_EXCL fails if the name already exists, so two writers never share a temporary file.
    // O_CLOEXEC keeps the descriptor out of programs started meanwhile.
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        logAt(LogLevel::Error, "FileUtils: cannot write %s: %s", path.c_str(),
              std::strerror(errno));
        return false;
    }
    // The sync must come before the rename; otherwise a power loss could leave the final name on a
    // file whose bytes never reached the disk.
    bool written = writeAll(fd, static_cast<const char*>(bytes), size) && ::fsync(fd) == 0;
    // close stands on the left so that it also runs after a failed write, and its own failure
    // counts as a failed write.
    written = ::close(fd) == 0 && written;
    if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        logAt(LogLevel::Error, "FileUtils: writing %s failed: %s", path.c_str(),
              std::strerror(errno));
        ::unlink(temporary.c_str());
        return false;
    }
    // A bare name such as "save.json" has no parent part, so "." names its folder.
    std::string directory = std::filesystem::path(path).parent_path().string();
    platform::commitRename(directory.empty() ? "." : directory);
    return true;
}

bool FileUtils::removeFile(const std::string& path) const {
    return ::unlink(path.c_str()) == 0;
}

// A write of a running process (another instance on the same folder) keeps its file.
int FileUtils::removeLeftoverTemporaryFiles() const {
    int removed = 0;
    std::error_code error;
    // A folder that cannot be opened gives an empty range through the error code, and so a count
    // of 0.
    for (const auto& entry : std::filesystem::directory_iterator(getWritablePath(), error)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file(error) && processIsGone(writerOfTemporary(name)) &&
            removeFile(entry.path().string())) {
            logAt(LogLevel::Info, "FileUtils: removed %s, left by an interrupted write",
                  name.c_str());
            ++removed;
        }
    }
    return removed;
}

} // namespace engine
