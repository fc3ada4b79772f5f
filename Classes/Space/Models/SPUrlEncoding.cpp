#include "Space/Models/SPUrlEncoding.h"

namespace {

bool isUnreserved(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

std::string encode(const std::string& value, bool spaceAsPlus) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(value.size());
    for (char character : value) {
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

} // namespace

std::string SPUrlEncoding::component(const std::string& value) {
    return encode(value, false);
}

std::string SPUrlEncoding::formValue(const std::string& value) {
    return encode(value, true);
}

std::string SPUrlEncoding::formBody(const FormFields& fields) {
    std::string body;
    for (const auto& [key, value] : fields) {
        if (!body.empty()) {
            body += '&';
        }
        body += key + "=" + formValue(value);
    }
    return body;
}
