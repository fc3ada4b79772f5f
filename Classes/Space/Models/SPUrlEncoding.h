#pragma once

#include "engine/FormEncoding.h"

#include <string>
#include <utility>
#include <vector>

// Percent-encoding of outside data put into addresses and form bodies, so that "&", "=",
// "+", "%", "/" or "?" in a value never change what the address or body says; the
// engine's FormEncoding under the toolkit's names.
class SPUrlEncoding {
public:
    using FormFields = std::vector<std::pair<std::string, std::string>>;

    // One path segment or query value: everything but letters, digits and "-._~" as %XX.
    static std::string component(const std::string& value);
    // An application/x-www-form-urlencoded value: as `component`, with spaces as "+".
    static std::string formValue(const std::string& value);
    // key=value pairs joined by "&", keys as given and values form-encoded.
    static std::string formBody(const FormFields& fields);

    static constexpr const char* FORM_CONTENT_TYPE = engine::FormEncoding::CONTENT_TYPE;
};
