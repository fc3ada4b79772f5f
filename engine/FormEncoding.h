#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Percent-encoding of values put into addresses and application/x-www-form-urlencoded
// bodies, and its decoding, so that "&", "=", "+", "%", "/" or "?" in a value never change
// what an address or a body says. The game's requests and the server share it.
class FormEncoding {
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;

    static constexpr const char* CONTENT_TYPE = "application/x-www-form-urlencoded";

    // One path segment or query value: everything but letters, digits and "-._~" as %XX.
    static std::string component(std::string_view value);
    // A form value: as `component`, with spaces as "+".
    static std::string formValue(std::string_view value);
    // key=value pairs joined by "&", keys as given and values form-encoded.
    static std::string formBody(const Fields& fields);
    // A form key or value back to its text ("+" a space); false for a broken percent escape.
    static bool decode(std::string_view text, std::string& decoded);
};

} // namespace engine
