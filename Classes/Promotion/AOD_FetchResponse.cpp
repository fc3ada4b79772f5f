/*
 * Turns a JSON reply into a plain struct of strings and reads the background colour out of one of
 * them. `fromJson` copies members without judging their text, so a malformed colour is kept as it
 * came and only `getBg_color` falls back to white, parsing afresh on each call.
 */
#include "Promotion/AOD_FetchResponse.h"

#include <array>
#include <vector>

namespace aoday {

namespace {

// The value must already be known to be an object, since `FindMember` may not be called on
// anything else; `fromJson` checks that first.
std::string stringMember(const rapidjson::Value& object, const char* name) {
    const auto member = object.FindMember(name);
    if (member == object.MemberEnd() || !member->value.IsString()) {
        return {};
    }
    // Passing the length keeps text after an embedded null character.
    return std::string(member->value.GetString(), member->value.GetStringLength());
}

// Parts between commas; a trailing comma adds no empty part.
std::vector<std::string> commaParts(const std::string& text) {
    // "1,2,3" and "1,2,3," both give three parts, while "1,2,3,," gives four, the last one empty.
    // Empty text gives none.
    std::vector<std::string> parts;
    size_t start = 0;
    while (start < text.size()) {
        const size_t comma = text.find(',', start);
        if (comma == std::string::npos) {
            parts.push_back(text.substr(start));
            break;
        }
        parts.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return parts;
}

// The low eight bits of a run of decimal digits; false for anything else.
bool lowByteOfDigits(const std::string& text, uint8_t& byte) {
    if (text.empty()) {
        return false;
    }
    unsigned value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        // Masking at each digit keeps the value from overflowing however long the run is: "300"
        // goes 3, 30, 300 & 0xFF = 44.
        value = (value * 10 + static_cast<unsigned>(c - '0')) & 0xFF;
    }
    byte = static_cast<uint8_t>(value);
    return true;
}

} // namespace

AOD_FetchResponse AOD_FetchResponse::fromJson(const rapidjson::Value& value) {
    AOD_FetchResponse response;
    if (!value.IsObject()) {
        return response;
    }
    response.target_url = stringMember(value, "target_url");
    response.user_action_url = stringMember(value, "user_action_url");
    response.image_url = stringMember(value, "image_url");
    response.show_count = stringMember(value, "show_count");
    response.promo_id = stringMember(value, "promo_id");
    response.ad_type = stringMember(value, "ad_type");
    response.ad_orientation = stringMember(value, "ad_orientation");
    response.transition = stringMember(value, "transition");
    response.bg_color = stringMember(value, "bg_color");
    response.btn_layout = stringMember(value, "btn_layout");
    response.ad_show = stringMember(value, "ad_show");
    response.image_tap_as_yes = stringMember(value, "image_tap_as_yes");
    return response;
}

engine::Color3B AOD_FetchResponse::getBg_color() const {
    const std::vector<std::string> parts = commaParts(bg_color);
    if (parts.size() != 3) {
        return engine::Color3B::WHITE;
    }
    std::array<uint8_t, 3> rgb{};
    for (size_t i = 0; i < rgb.size(); ++i) {
        // An empty part, a space or a sign fails here, so "1, 2,3" is white as a whole, not partly
        // parsed.
        if (!lowByteOfDigits(parts[i], rgb[i])) {
            return engine::Color3B::WHITE;
        }
    }
    return {rgb[0], rgb[1], rgb[2]};
}

} // namespace aoday
