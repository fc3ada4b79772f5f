/*
 * Turns bytes into percent-escaped text and back. One shared encoder serves both the component and
 * the form variant, which differ only in how a space is written, and bodies are put together from
 * the form variant. Decoding reads the output of either one and reports a broken escape to the
 * caller. Nothing is kept between calls.
 */
#include "engine/FormEncoding.h"

namespace engine {

namespace {

bool isUnreserved(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

std::string encode(std::string_view value, bool spaceAsPlus) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(value.size());
    for (char character : value) {
        // A plain char may be negative; unsigned, byte 0xE9 gives the indexes 14 and 9, hence
        // "%E9".
        const auto c = static_cast<unsigned char>(character);
        if (isUnreserved(c)) {
            encoded += character;
        } else if (c == ' ' && spaceAsPlus) {
            encoded += '+';
        } else {
            encoded += '%';
            encoded += HEX[c >> 4];
            encoded += HEX[c & 0x0f];
        }
    }
    return encoded;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    // Outside 0..15, so decode can tell a bad digit from a zero.
    return -1;
}

} // namespace

std::string FormEncoding::component(std::string_view value) {
    return encode(value, false);
}

std::string FormEncoding::formValue(std::string_view value) {
    return encode(value, true);
}

std::string FormEncoding::formBody(const Fields& fields) {
    std::string body;
    for (const auto& [key, value] : fields) {
        // Empty only before the first pair, since each pair adds at least "=".
        if (!body.empty()) {
            body += '&';
        }
        body += key + "=" + formValue(value);
    }
    return body;
}

// On false, `decoded` holds just the part read before the broken escape.
bool FormEncoding::decode(std::string_view text, std::string& decoded) {
    decoded.clear();
    decoded.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            decoded += ' ';
        } else if (c == '%') {
            // Both digits must lie inside the text: for "%4", i + 2 equals the size 2 and the
            // escape is refused.
            if (i + 2 >= text.size()) {
                return false;
            }
            const int high = hexValue(text[i + 1]);
            const int low = hexValue(text[i + 2]);
            if (high < 0 || low < 0) {
                return false;
            }
            decoded += static_cast<char>(high * 16 + low);
            // Skips the digits, and the loop's own step passes the "%". "%2B" gives 2 * 16 + 11 =
            // 43, a "+" that is not read again as a space.
            i += 2;
        } else {
            decoded += c;
        }
    }
    return true;
}

} // namespace engine
