#pragma once

#include "engine/Color.h"

#include <rapidjson/document.h>

#include <string>

namespace aoday {

// The promotion server's decision. A field holds its reply member only when that member is
// a JSON string; any other type leaves it empty.
struct AOD_FetchResponse {
    std::string target_url;
    std::string user_action_url;
    std::string image_url;
    std::string show_count;
    std::string promo_id;
    std::string ad_type;
    std::string ad_orientation;
    std::string transition;
    std::string bg_color;
    std::string btn_layout;
    std::string ad_show;
    std::string image_tap_as_yes;

    // All fields empty unless the value is an object.
    static AOD_FetchResponse fromJson(const rapidjson::Value& value);

    // "R,G,B" in decimal; white unless it is exactly three runs of digits.
    engine::Color3B getBg_color() const;
};

} // namespace aoday
