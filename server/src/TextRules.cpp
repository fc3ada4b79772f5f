/*
 * Checks strings for length, valid UTF-8 and control characters, reads decimal ids and escapes
 * control bytes. The user id check builds on the text check, which walks the string one UTF-8
 * sequence at a time. Nothing here keeps state.
 */
#include "TextRules.h"

#include <cstdio>

namespace lumora_server {

namespace {

// Length of the UTF-8 sequence at `at`, or 0 when it is not a valid one.
size_t sequenceLength(std::string_view text, size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    size_t length = 0;
    std::uint32_t code = 0;
    if (lead < 0x80) {
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (at + length > text.size()) {
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        code = (code << 6) | (next & 0x3F);
    }
    // Indexed by sequence length: the smallest code that needs so many bytes. The bytes C0 AF
    // decode to 0x2F, below 0x80, so this overlong form is refused, as are surrogates and codes
    // past 0x10FFFF.
    const std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return 0;
    }
    return length;
}

} // namespace

bool isCleanText(std::string_view text, size_t maxBytes) {
    if (text.size() > maxBytes) {
        return false;
    }
    for (size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x20 || byte == 0x7f) {
            return false;
        }
        const size_t length = sequenceLength(text, at);
        if (length == 0) {
            return false;
        }
        at += length;
    }
    return true;
}

bool isUserId(std::string_view text) {
    return !text.empty() && isCleanText(text, 128);
}

std::optional<std::int64_t> levelIdFrom(std::string_view text) {
    // Eighteen nines still fit in 64 bits, so the sum below cannot overflow. Leading zeros pass:
    // "007" gives 7.
    if (text.empty() || text.size() > 18) {
        return std::nullopt;
    }
    std::int64_t id = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        id = id * 10 + (c - '0');
    }
    return id;
}

std::string escapeControls(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f || c == '\\') {
            // Room for four characters and the final null: a line feed becomes \x0a. Backslashes
            // are escaped as well, so an escape in the output cannot be mistaken for text that was
            // in the input. Bytes from 0x80 up pass unchanged.
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            out += escape;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace lumora_server
