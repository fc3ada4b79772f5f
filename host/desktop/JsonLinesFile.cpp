#include "JsonLinesFile.h"

#include "engine/FileUtils.h"
#include "engine/JsonText.h"
#include "engine/Log.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

std::string JsonLinesFile::path() const {
    return engine::FileUtils::getInstance().getWritablePath() + fileName_;
}

bool JsonLinesFile::append(const rapidjson::Value& object) const {
    std::string line = engine::JsonText::compact(object);
    line += '\n';
    const std::string target = path();
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        engine::log("cannot open \"%s\" for appending", target.c_str());
        return false;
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
