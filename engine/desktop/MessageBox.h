#pragma once

#include <string>

namespace engine {

// The system's message box with one button; in headless mode the message is logged.
class MessageBox {
public:
    static void show(const std::string& message, const std::string& title);
};

} // namespace engine
