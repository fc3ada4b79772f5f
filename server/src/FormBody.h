#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace lumora_server {

// An application/x-www-form-urlencoded body: pairs of key "=" value joined by "&", with
// percent escapes and "+" for a blank. Empty pairs (a leading "&") are allowed.
class FormBody {
public:
    // Empty when the text is malformed: a pair without "=", an empty key, a bad percent
    // escape or a key given twice. `error` then says which.
    static std::optional<FormBody> parse(std::string_view text, std::string& error);

    bool has(const std::string& key) const { return values_.count(key) != 0; }
    // The decoded value, or "" when the key is absent.
    const std::string& get(const std::string& key) const;

private:
    std::map<std::string, std::string> values_;
};

} // namespace lumora_server
