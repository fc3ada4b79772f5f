/*
 * Adds records to a text file, one compact JSON value per line, opening and closing the file for
 * each record. The file's last byte is checked first, so that an unfinished line is ended before
 * the new one.
 */
#include "JsonLinesFile.h"

#include "engine/FileUtils.h"
#include "engine/JsonText.h"
#include "engine/Log.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A torn last line (a crash, outside damage) must not swallow the next record.
bool endsInsideALine(int fd) {
    struct stat info {};
    char last = '\n';
    return ::fstat(fd, &info) == 0 && info.st_size > 0 &&
           ::pread(fd, &last, 1, info.st_size - 1) == 1 && last != '\n';
}

} // namespace

std::string JsonLinesFile::path() const {
    return engine::FileUtils::getInstance().getWritablePath() + fileName_;
}

bool JsonLinesFile::append(const rapidjson::Value& object) const {
    std::string line = engine::JsonText::compact(object);
    if (line.empty()) {
        return false;
    }
    line += '\n';
    const std::string target = path();
    // `O_APPEND` places the write at the file's current end; read access is needed for the check
    // of the last byte.
    const int fd = ::open(target.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        engine::log("cannot open \"%s\" for appending", target.c_str());
        return false;
    }
    if (endsInsideALine(fd)) {
        // The line break joins the same buffer, so both still go out in one write.
        line.insert(line.begin(), '\n');
    }
    ssize_t written = -1;
    do {
        written = ::write(fd, line.data(), line.size());
    } while (written < 0 && errno == EINTR);
    ::close(fd);
    if (written != static_cast<ssize_t>(line.size())) {
        engine::log("cannot append to \"%s\"", target.c_str());
        return false;
    }
    return true;
}
