/*
 * Walks UTF-8 text through decode, which passes each code point and its length in bytes to a
 * callback; the public functions differ only in what they collect. Sharing one walk makes them
 * agree on where characters begin and on how invalid bytes are treated.
 */
#include "engine/Utf8Text.h"

#include <utf8proc.h>

namespace engine {

namespace {

constexpr utf8proc_int32_t REPLACEMENT = 0xFFFD;

// Calls `each(codePoint, length)` for every character; an invalid byte is one U+FFFD.
template <class Each> void decode(const std::string& text, Each each) {
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    size_t at = 0;
    while (at < text.size()) {
        utf8proc_int32_t point = 0;
        const utf8proc_ssize_t length =
            utf8proc_iterate(bytes + at, static_cast<utf8proc_ssize_t>(text.size() - at), &point);
        // Stepping a single byte after an error lets decoding resume at the next valid character:
        // 'A', 0xFF, 'B' yields A, U+FFFD, B.
        if (length <= 0) {
            each(REPLACEMENT, size_t{1});
            ++at;
        } else {
            each(point, static_cast<size_t>(length));
            at += static_cast<size_t>(length);
        }
    }
}

void append(std::string& out, utf8proc_int32_t point) {
    // Four bytes hold the longest UTF-8 encoding of a code point.
    utf8proc_uint8_t buffer[4];
    const utf8proc_ssize_t length = utf8proc_encode_char(point, buffer);
    out.append(reinterpret_cast<const char*>(buffer), static_cast<size_t>(length));
}

} // namespace

std::string validUtf8(const std::string& text) {
    std::string out;
    decode(text, [&out](utf8proc_int32_t point, size_t) { append(out, point); });
    return out;
}

std::string upperCaseUtf8(const std::string& text) {
    std::string out;
    decode(text, [&out](utf8proc_int32_t point, size_t) { append(out, utf8proc_toupper(point)); });
    return out;
}

std::vector<int32_t> codePoints(const std::string& text) {
    std::vector<int32_t> points;
    decode(text, [&points](utf8proc_int32_t point, size_t) { points.push_back(point); });
    return points;
}

std::vector<size_t> characterEnds(const std::string& text) {
    std::vector<size_t> ends;
    size_t at = 0;
    decode(text, [&](utf8proc_int32_t, size_t length) {
        // Lengths are those in the original text: a two-byte character followed by 'a' gives 2 and
        // 3. An invalid byte adds 1, although its replacement takes three bytes in validUtf8's
        // result, so these offsets fit only the text passed in.
        at += length;
        ends.push_back(at);
    });
    return ends;
}

} // namespace engine
