/*
 * Checks promotions before they are stored and answers the two promotion requests from the level
 * store. The checker accepts a flat JSON object of known members with text values and writes it
 * again in compact form. The fetch reply sends what the store returns as its body without another
 * look, so that check is what gives the reply its shape.
 */
#include "Promotions.h"

#include "TextRules.h"

#include <cstring>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace lumora_server {

namespace {

// The complete list of accepted member names, compared with case; a new reply member has to be
// added here before it can be stored.
constexpr const char* FIELDS[] = {
    "target_url",     "user_action_url", "image_url", "show_count", "promo_id", "ad_type",
    "ad_orientation", "transition",      "bg_color",  "btn_layout", "ad_show",  "image_tap_as_yes"};

bool isField(const char* name) {
    for (const char* field : FIELDS) {
        if (std::strcmp(field, name) == 0) {
            return true;
        }
    }
    return false;
}

} // namespace

std::optional<PromotionRow> checkPromotion(const std::string& json, std::string& error) {
    rapidjson::Document fields;
    // The iterative parser does not recurse, so deeply nested input cannot exhaust the stack
    // before the object is rejected.
    fields.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag>(
        json.c_str(), json.size());
    if (fields.HasParseError() || !fields.IsObject()) {
        error = "a promotion is a JSON object";
        return std::nullopt;
    }
    for (const auto& member : fields.GetObject()) {
        if (!isField(member.name.GetString())) {
            error = std::string("unknown promotion member: ") + member.name.GetString();
            return std::nullopt;
        }
        if (!member.value.IsString() || !isCleanText(member.value.GetString(), 2048)) {
            error = std::string("promotion member is not a text: ") + member.name.GetString();
            return std::nullopt;
        }
    }
    // HasMember comes first because RapidJSON's operator[] asserts on a missing member. The loop
    // above has already made sure the value is a string.
    if (!fields.HasMember("promo_id") || fields["promo_id"].GetStringLength() == 0) {
        error = "a promotion needs a \"promo_id\"";
        return std::nullopt;
    }
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> writer(text);
    fields.Accept(writer);
    return PromotionRow{fields["promo_id"].GetString(), text.GetString()};
}

ApiReply PromotionApi::fetch(const FormBody&) {
    const auto promotion = store_.currentPromotion();
    return {200, promotion ? *promotion : R"({"ad_show":"0"})"};
}

ApiReply PromotionApi::write(const FormBody& form) {
    // Only these two exact words are recorded; a refused request leaves the store untouched.
    const std::string& action = form.get("action");
    if (action != "yes" && action != "no") {
        return ApiReply::failure(400, "action must be yes or no");
    }
    store_.recordPromotionAction(action);
    return {200, R"({"sucess":1})"};
}

} // namespace lumora_server
