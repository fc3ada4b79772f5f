/*
 * Runs tables of inputs through FormBody::parse and checkLevelString and compares the outcome with
 * what each row expects. Both functions return an optional result and fill an error string that
 * the caller passes in, so a refused row is judged by the empty result and by that text. The last
 * test fixes the exact JSON that an accepted level is reduced to.
 */
#include "FormBody.h"
#include "LevelString.h"

#include <gtest/gtest.h>

using lumora_server::checkLevelString;
using lumora_server::FormBody;

TEST(FormBody, DecodesPairsAndRefusesMalformedText) {
    struct Case {
        const char* body;
        bool accepted;
        const char* key;
        const char* value;
    };
    // A leading & is ignored, a value may be empty or hold further = signs (a=b=c gives a the
    // value b=c), and + and %XX are decoded. An empty key, a pair without =, a cut or non-hex
    // escape and a repeated key each refuse the whole body.
    const Case cases[] = {
        {"user_id=42&user_local_id=17", true, "user_local_id", "17"},
        {"&user_id=1&first_launch=0&platform=android", true, "platform", "android"},
        {"fullname=Ann+B%C3%A9", true, "fullname", "Ann B\xC3\xA9"},
        {"level_string=%7B%22data%22%3A%5B%5D%7D", true, "level_string", "{\"data\":[]}"},
        {"user_name=&user_email=a%40b.c", true, "user_name", ""},
        {"a=b=c", true, "a", "b=c"},
        {"a=%zz", false, "", ""},
        {"a=%4", false, "", ""},
        {"a=%", false, "", ""},
        {"novalue", false, "", ""},
        {"=value", false, "", ""},
        {"a=1&a=2", false, "", ""},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto form = FormBody::parse(c.body, error);
        EXPECT_EQ(form.has_value(), c.accepted) << c.body;
        if (form && c.accepted) {
            EXPECT_EQ(form->get(c.key), c.value) << c.body;
        } else if (!c.accepted) {
            EXPECT_NE(error.find("malformed form encoding"), std::string::npos) << c.body;
        }
    }
}

TEST(LevelString, AcceptsLevelObjectsOnly) {
    struct Case {
        std::string text;
        bool accepted;
    };
    const std::string tile = R"({"type":1,"row":0,"column":0})";
    // Some rows sit at the edges of the ranges: type 17 and row 99 pass, type 18 and row 100 fail.
    // The run of 100000 brackets must be refused without a crash from deep nesting, and the last
    // row holds a byte that is not valid UTF-8.
    const Case cases[] = {
        {R"({"data":[)" + tile + R"(],"staticColor":3})", true},
        {R"({"data":[{"type":17,"row":99,"column":99,"lastRotation":90,"correctRotation":0}]})",
         true},
        {"null", false},
        {"[]", false},
        {R"({"data":[]})", false},
        {R"({"data":{}})", false},
        {R"({"data":[)" + tile + "]} trailing", false},
        {R"({"data":[{"type":18,"row":0,"column":0}]})", false},
        {R"({"data":[{"type":-1,"row":0,"column":0}]})", false},
        {R"({"data":[{"type":"1","row":0,"column":0}]})", false},
        {R"({"data":[{"type":1,"row":100,"column":0}]})", false},
        {R"({"data":[{"type":1,"row":0,"column":-1}]})", false},
        {R"({"data":[{"type":1,"column":0}]})", false},
        {R"({"data":[{"type":1,"row":0,"column":0,"lastRotation":"90"}]})", false},
        {R"({"data":[{"type":1,"row":0,"column":0,"lastRotation":1.5}]})", false},
        {R"({"data":[)" + tile + R"(],"staticColor":10})", false},
        {R"({"data":[5])", false},
        {std::string(100000, '['), false},
        {"{\"data\":[" + tile + "],\"x\":\"\xff\"}", false},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto level = checkLevelString(c.text, error);
        EXPECT_EQ(level.has_value(), c.accepted) << c.text.substr(0, 80);
        // The error text must stay empty for an accepted level and be set for a refused one.
        EXPECT_EQ(error.empty(), c.accepted) << c.text.substr(0, 80);
    }
}

TEST(LevelString, KeepsOnlyTheLevelMembersCompactly) {
    std::string error;
    // The input has its members out of order and mixed with x and extra. The result drops those
    // two, puts data before staticColor and type, row, column in that order, and keeps the order
    // of the tiles.
    const auto level = checkLevelString(
        R"({ "staticColor": 2, "extra": [[[1]]], "data": [ {"column":1,"row":0,"type":5,"x":1},)"
        R"( {"type":3,"row":0,"column":0,"rotationPredefined":180} ] })",
        error);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->compactText, R"({"data":[{"type":5,"row":0,"column":1},)"
                                  R"({"type":3,"row":0,"column":0,"rotationPredefined":180}],)"
                                  R"("staticColor":2})");
    EXPECT_EQ(level->tileCount, 1);
}
