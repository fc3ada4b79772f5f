#include "FormBody.h"

namespace lumora_server {

namespace {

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
    return -1;
}

bool decode(std::string_view text, std::string& out) {
    out.clear();
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            if (i + 2 >= text.size()) {
                return false;
            }
            const int high = hexValue(text[i + 1]);
            const int low = hexValue(text[i + 2]);
            if (high < 0 || low < 0) {
                return false;
            }
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += c;
        }
    }
    return true;
}

} // namespace

std::optional<FormBody> FormBody::parse(std::string_view text, std::string& error) {
    FormBody form;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('&', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view pair = text.substr(start, end - start);
        start = end + 1;
        if (pair.empty()) {
            continue;
        }
        const size_t equals = pair.find('=');
        std::string key;
        std::string value;
        if (equals == std::string_view::npos || equals == 0) {
            error = "malformed form encoding: a pair without a key";
            return std::nullopt;
        }
        if (!decode(pair.substr(0, equals), key) || !decode(pair.substr(equals + 1), value)) {
            error = "malformed form encoding: a bad percent escape";
            return std::nullopt;
        }
        if (!form.values_.emplace(std::move(key), std::move(value)).second) {
            error = "malformed form encoding: a key given twice";
            return std::nullopt;
        }
    }
    return form;
}

const std::string& FormBody::get(const std::string& key) const {
    static const std::string empty;
    const auto found = values_.find(key);
    return found != values_.end() ? found->second : empty;
}

} // namespace lumora_server
