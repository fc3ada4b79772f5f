/*
 * Splits a form body at "&", decodes the keys and values into a map and gives up at the first
 * malformed pair.
 */
#include "FormBody.h"

#include "engine/FormEncoding.h"

namespace lumora_server {

std::optional<FormBody> FormBody::parse(std::string_view text, std::string& error) {
    FormBody form;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('&', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view pair = text.substr(start, end - start);
        // After the last pair this passes text.size() and ends the loop.
        start = end + 1;
        if (pair.empty()) {
            continue;
        }
        // The first "=" splits the pair, so "a=b=c" gives key "a" and value "b=c".
        const size_t equals = pair.find('=');
        std::string key;
        std::string value;
        if (equals == std::string_view::npos || equals == 0) {
            error = "malformed form encoding: a pair without a key";
            return std::nullopt;
        }
        if (!engine::FormEncoding::decode(pair.substr(0, equals), key) ||
            !engine::FormEncoding::decode(pair.substr(equals + 1), value)) {
            error = "malformed form encoding: a bad percent escape";
            return std::nullopt;
        }
        // Keys are compared after decoding, so "a=1&%61=2" gives "a" twice and is refused.
        if (!form.values_.emplace(std::move(key), std::move(value)).second) {
            error = "malformed form encoding: a key given twice";
            return std::nullopt;
        }
    }
    return form;
}

const std::string& FormBody::get(const std::string& key) const {
    // Static, so the returned reference stays valid after the call.
    static const std::string empty;
    const auto found = values_.find(key);
    return found != values_.end() ? found->second : empty;
}

} // namespace lumora_server
