/*
 * Checks parseJson, which reads text into a rapidjson document under a nesting limit and refuses
 * numbers too big for a double, and JsonText, which turns values back into text and files. After a
 * refused text the tests expect a null document and a ParseResult that jsonErrorText can put into
 * words. Infinity is read only when the caller passes kParseNanAndInfFlag.
 */
#include "engine/JsonParse.h"

#include "engine/FileUtils.h"
#include "engine/JsonText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

using engine::parseJson;

namespace {

// nested(2) is "[[]]": valid JSON that is exactly as deep as the argument.
std::string nested(unsigned depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

} // namespace

TEST(JsonParse, NestingBeyondTheLimitIsRefusedWithoutRecursion) {
    rapidjson::Document document;
    EXPECT_FALSE(parseJson(document, nested(engine::MAX_JSON_DEPTH)).IsError());
    EXPECT_TRUE(document.IsArray());
    // The object around the arrays adds one more level. A parser that calls itself for each level
    // would run out of stack at a million.
    for (unsigned depth : {engine::MAX_JSON_DEPTH + 1, 1000000u}) {
        const rapidjson::ParseResult result = parseJson(document, "{\"a\":" + nested(depth) + "}");
        ASSERT_TRUE(result.IsError());
        // The document held an array after the first parse, so null shows that an error also
        // clears earlier content.
        EXPECT_TRUE(document.IsNull());
        EXPECT_NE(engine::jsonErrorText(result).find("nested deeper than 64"), std::string::npos);
    }
    // The text has five characters, at offsets 0 to 4, and the missing value is reported at the
    // end.
    EXPECT_NE(engine::jsonErrorText(parseJson(document, "{\"a\":")).find("at offset 5"),
              std::string::npos);
}

TEST(JsonParse, NumbersKeepTheirTypeAndExactValue) {
    struct Case {
        const char* text;
        bool isInt;
        bool isInt64;
        bool isUint64;
        double value;
    };
    // The integers sit at the edges of their types, and one value can fit several: 4294967295 is
    // too big for int but fits both 64-bit types. One more than the largest unsigned 64-bit number
    // is kept as a double.
    const Case cases[] = {
        {"7", true, true, true, 7},
        {"-2147483648", true, true, false, -2147483648.0},
        {"4294967295", false, true, true, 4294967295.0},
        {"-9223372036854775808", false, true, false, -9223372036854775808.0},
        {"18446744073709551615", false, false, true, 18446744073709551615.0},
        {"18446744073709551616", false, false, false, 18446744073709551616.0},
        {"13.387664401253275", false, false, false, 13.387664401253275},
        {"9.1126256307071976e-08", false, false, false, 9.1126256307071976e-08},
        {"1e-400", false, false, false, 0},
        {"0.0000000000000000000000000000000000000000000000000000e5", false, false, false, 0},
    };
    for (const Case& c : cases) {
        rapidjson::Document document;
        ASSERT_FALSE(parseJson(document, c.text).IsError()) << c.text;
        EXPECT_EQ(document.IsInt(), c.isInt) << c.text;
        EXPECT_EQ(document.IsInt64(), c.isInt64) << c.text;
        EXPECT_EQ(document.IsUint64(), c.isUint64) << c.text;
        // Compares exactly, so a result that is off in the last bit fails. A number too small for
        // a double, such as 1e-400, reads as 0 without an error, while the too large 1e400 below
        // is refused.
        EXPECT_EQ(document.GetDouble(), c.value) << c.text;
    }
    rapidjson::Document document;
    EXPECT_FALSE(parseJson<rapidjson::kParseNanAndInfFlag>(document, "-Infinity").IsError());
    EXPECT_EQ(document.GetDouble(), -std::numeric_limits<double>::infinity());
    EXPECT_TRUE(parseJson(document, "NaN").IsError());
    EXPECT_TRUE(parseJson(document, "1e400").IsError());
}

// Numbers beyond a double are refused like any other bad value, whatever their spelling; the
// settings' reader, which writes infinities back, keeps them.
TEST(JsonParse, NumbersBeyondADoubleAreRefused) {
    // Digits and exponent share the size in different ways: 1000000000E301 is 1e310 although its
    // exponent alone would fit. The last number is ten times the largest double.
    for (const char* text : {"1e400", "1000000000E301", "-1000000000E301", "[0.1e310]",
                             "{\"zz\":179769313486231570000E289}"}) {
        rapidjson::Document document;
        const rapidjson::ParseResult result = parseJson(document, text);
        EXPECT_EQ(result.Code(), rapidjson::kParseErrorNumberTooBig) << text;
        EXPECT_TRUE(document.IsNull()) << text;
    }
    rapidjson::Document kept;
    ASSERT_FALSE(parseJson<rapidjson::kParseNanAndInfFlag>(kept, "1000000000E301").IsError());
    EXPECT_EQ(kept.GetDouble(), std::numeric_limits<double>::infinity());
}

// A value JSON cannot hold never becomes a text cut short, nor replaces a file.
TEST(JsonText, AValueThatCannotBeWrittenLeavesTheFileAsItWas) {
    const std::string path = testing::TempDir() + "json-text-write";
    // Puts a valid file in place first, so the failing write below has something it could damage.
    ASSERT_TRUE(engine::JsonText::writeFile(rapidjson::Value(1.5), path));
    rapidjson::Document level;
    level.Parse(R"({"ramdomlevels":[{"data":[{"zz":0}]}]})");
    // JSON has no spelling for infinity. The value sits deep in the tree, so the writer has
    // already produced text when it meets it.
    level["ramdomlevels"][0]["data"][0]["zz"].SetDouble(std::numeric_limits<double>::infinity());
    EXPECT_EQ(engine::JsonText::compact(level), "");
    EXPECT_FALSE(engine::JsonText::writeFile(level, path));
    EXPECT_EQ(engine::FileUtils::getInstance().getStringFromFile(path), "1.5");
    engine::FileUtils::getInstance().removeFile(path);
}
