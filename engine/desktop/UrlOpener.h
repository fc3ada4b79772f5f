#pragma once

#include <string>

namespace engine {

// Opens a web address with the desktop's opener. Only http and https addresses without
// spaces or control characters are accepted; the opener is started directly (no shell), so
// an address cannot run commands. In headless mode the address is only logged.
class UrlOpener {
public:
    // True when the opener started (or, headless, the address was logged).
    static bool open(const std::string& url);
    static bool isAcceptable(const std::string& url);

    // The platform's opener (xdg-open on Linux) unless changed; looked up in PATH.
    static void setOpenerProgram(const std::string& program);
    static std::string getOpenerProgram();
};

} // namespace engine
