/*
 * Checks that encoded values come back unchanged from FormEncoding::decode, that a space becomes +
 * in form values but %20 in components, and that incomplete or non-hexadecimal escapes are
 * refused.
 */
#include "engine/FormEncoding.h"

#include <gtest/gtest.h>

#include <string>

using engine::FormEncoding;

TEST(FormEncodingTest, ValuesThatWouldChangeABodyComeBackAsTheyWere) {
    // Since + stands for a space in a form value, a literal + must be escaped, or it would decode
    // as a space.
    const std::string values[] = {"a&b=c", "50% off + more", "/path?q=1", "äß€", "~-._", ""};
    for (const std::string& value : values) {
        std::string decoded;
        ASSERT_TRUE(FormEncoding::decode(FormEncoding::formValue(value), decoded)) << value;
        EXPECT_EQ(decoded, value);
        ASSERT_TRUE(FormEncoding::decode(FormEncoding::component(value), decoded)) << value;
        EXPECT_EQ(decoded, value);
    }
    EXPECT_EQ(FormEncoding::formValue("a b&c"), "a+b%26c");
    EXPECT_EQ(FormEncoding::component("a b&c"), "a%20b%26c");
    EXPECT_EQ(FormEncoding::formBody({{"user_id", "7 & 8"}, {"name", "Eva"}}),
              "user_id=7+%26+8&name=Eva");
}

TEST(FormEncodingTest, ABrokenPercentEscapeIsRefused) {
    for (const char* broken : {"%", "%4", "ab%zz", "%g0"}) {
        std::string decoded;
        EXPECT_FALSE(FormEncoding::decode(broken, decoded)) << broken;
    }
}
