/*
 * Checks how a promotion reply is read from JSON and how its colour text becomes a backdrop
 * colour. Replies pass through fromJson, which keeps members only if they are strings, while the
 * colour test sets bg_color directly and calls getBg_color. Bad input gives empty fields or white,
 * not an error.
 */
#include "Promotion/AOD_FetchResponse.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using aoday::AOD_FetchResponse;

// Parses without checking the root's type, so fromJson itself meets arrays, numbers and null.
AOD_FetchResponse readReply(const std::string& text) {
    rapidjson::Document document;
    document.Parse(text.c_str());
    return AOD_FetchResponse::fromJson(document);
}

TEST(FetchResponse, TakesEveryMemberOnlyWhenItIsAString) {
    const AOD_FetchResponse full = readReply(
        R"({"target_url":"https://a.example/","user_action_url":"u","image_url":"i",
            "show_count":"3","promo_id":"7","ad_type":"t","ad_orientation":"o",
            "transition":"1","bg_color":"1,2,3","btn_layout":"ny","ad_show":"1",
            "image_tap_as_yes":"0","extra":"kept elsewhere"})");
    EXPECT_EQ(full.target_url, "https://a.example/");
    EXPECT_EQ(full.user_action_url, "u");
    EXPECT_EQ(full.image_url, "i");
    EXPECT_EQ(full.show_count, "3");
    EXPECT_EQ(full.promo_id, "7");
    EXPECT_EQ(full.ad_type, "t");
    EXPECT_EQ(full.ad_orientation, "o");
    EXPECT_EQ(full.transition, "1");
    EXPECT_EQ(full.bg_color, "1,2,3");
    EXPECT_EQ(full.btn_layout, "ny");
    EXPECT_EQ(full.ad_show, "1");
    EXPECT_EQ(full.image_tap_as_yes, "0");

    // Number, boolean, null, array and object values are not converted: 7 does not become "7". The
    // absent target_url reads the same as a wrongly typed member.
    const AOD_FetchResponse typed = readReply(
        R"({"promo_id":7,"ad_show":1,"transition":true,"bg_color":null,"btn_layout":["yn"],
            "image_url":{"x":"y"}})");
    for (const std::string& field :
         {typed.promo_id, typed.ad_show, typed.transition, typed.bg_color, typed.btn_layout,
          typed.image_url, typed.target_url}) {
        EXPECT_EQ(field, "");
    }
}

TEST(FetchResponse, IsEmptyForAValueThatIsNotAnObject) {
    // The second text shows that an object inside an array is not looked into.
    for (const char* text : {"[]", "[{\"promo_id\":\"7\"}]", "\"7\"", "7", "null"}) {
        EXPECT_EQ(readReply(text).promo_id, "") << text;
    }
}

TEST(FetchResponse, BackdropColourIsThreeRunsOfDigitsOrWhite) {
    const engine::Color3B white = engine::Color3B::WHITE;
    const struct {
        const char* text;
        engine::Color3B colour;
    } cases[] = {
        {"0,0,0", {0, 0, 0}},
        {"255,128,0", {255, 128, 0}},
        {"10,20,30,", {10, 20, 30}},
        {"256,257,511", {0, 1, 255}},
        {"007,08,9", {7, 8, 9}},
        // 10^20 - 1 keeps its low eight bits.
        {"99999999999999999999,0,0", {255, 0, 0}},
        {"", white},
        {"12,34", white},
        {"10,20,30,40", white},
        {"1, 2, 3", white},
        {"a,b,c", white},
        {",1,2", white},
        {"1,,2", white},
        {"1,2,3,,", white},
        {"-1,2,3", white},
        {"+1,2,3", white},
        {"1.5,2,3", white},
        {"1,2,3x", white},
    };
    for (const auto& c : cases) {
        AOD_FetchResponse response;
        response.bg_color = c.text;
        EXPECT_EQ(response.getBg_color(), c.colour) << '"' << c.text << '"';
    }
}

} // namespace
