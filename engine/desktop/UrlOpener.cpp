/*
 * Checks an address, then logs it when headless or else starts the configured opener with it. The
 * check comes first, so a logged address holds no line breaks. The opener's name is shared under
 * programMutex, and open takes a copy so that the lock is not held while the program starts.
 */
#include "engine/UrlOpener.h"

#include "engine/Desktop.h"
#include "engine/Log.h"
#include "engine/Platform.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <mutex>

namespace engine {

namespace {

std::mutex programMutex;
std::string openerProgram = platform::defaultOpenerProgram();

// Only the text is lowered, so the prefix must be given in lower case.
bool startsWithNoCase(const std::string& text, const char* prefix) {
    const size_t length = std::strlen(prefix);
    return text.size() >= length &&
           std::equal(prefix, prefix + length, text.begin(), [](char wanted, char found) {
               return wanted == std::tolower(static_cast<unsigned char>(found));
           });
}

} // namespace

bool UrlOpener::isAcceptable(const std::string& url) {
    size_t start = startsWithNoCase(url, "https://") ? 8 : startsWithNoCase(url, "http://") ? 7 : 0;
    if (start == 0 || url.size() == start || url[start] == '/') {
        return false;
    }
    // Unsigned, so UTF-8 bytes from 0x80 up do not turn negative and fall under the 0x20 limit.
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f) {
            return false;
        }
    }
    return true;
}

bool UrlOpener::open(const std::string& url) {
    if (!isAcceptable(url)) {
        // Not echoed: a hostile address could forge log lines.
        logAt(LogLevel::Warning, "UrlOpener: refusing an address that is not plain http(s)");
        return false;
    }
    if (Desktop::isHeadless()) {
        log("Opening address (headless): %s", url.c_str());
        return true;
    }
    const std::string program = getOpenerProgram();
    std::string error;
    if (!platform::startOpener(program, url, error)) {
        logAt(LogLevel::Warning, "UrlOpener: cannot run %s: %s", program.c_str(), error.c_str());
        return false;
    }
    return true;
}

void UrlOpener::setOpenerProgram(const std::string& program) {
    std::lock_guard<std::mutex> lock(programMutex);
    openerProgram = program;
}

std::string UrlOpener::getOpenerProgram() {
    std::lock_guard<std::mutex> lock(programMutex);
    return openerProgram;
}

} // namespace engine
