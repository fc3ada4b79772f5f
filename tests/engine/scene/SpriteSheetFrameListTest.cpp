/*
 * Checks the reader for sprite sheet lists and the one for property lists in general, on texts
 * held in the code. A text that is malformed as a whole gives an empty optional, while one bad
 * frame in a readable text is left out and the others stay usable. No engine set-up is needed.
 */
#include "engine/SpriteSheetFrameList.h"
#include "engine/PropertyList.h"

#include <gtest/gtest.h>

using engine::PropertyList;
using engine::SpriteSheetFrameList;

namespace {

// Has one plain frame, one rotated frame with an escaped name and a negative offset, and one with
// a letter where its width belongs. The comment and the document type line must be passed over.
const char* const sheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <!-- written by the sheet packer -->
    <key>frames</key>
    <dict>
        <key>1_1.png</key>
        <dict>
            <key>frame</key><string>{{2,2},{64,64}}</string>
            <key>offset</key><string>{0,0}</string>
            <key>rotated</key><false/>
            <key>sourceColorRect</key><string>{{0,0},{64,64}}</string>
            <key>sourceSize</key><string>{64,64}</string>
        </dict>
        <key>tall &amp; turned.png</key>
        <dict>
            <key>frame</key><string>{{68,2},{30,50}}</string>
            <key>offset</key><string>{-1.5,2}</string>
            <key>rotated</key><true/>
            <key>sourceSize</key><string>{34,56}</string>
        </dict>
        <key>broken.png</key>
        <dict>
            <key>frame</key><string>{{1,2},{x,4}}</string>
        </dict>
    </dict>
    <key>metadata</key>
    <dict>
        <key>format</key><integer>2</integer>
        <key>size</key><string>{128,64}</string>
        <key>textureFileName</key><string>sheet_shapes.png</string>
    </dict>
</dict>
</plist>
)";

} // namespace

TEST(SpriteSheetFrameList, ReadsFramesRotationOffsetsAndTexture) {
    const auto list = SpriteSheetFrameList::parse(sheet);
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(list->textureFileName, "sheet_shapes.png");
    ASSERT_EQ(list->frames.size(), 2u) << "the broken frame is skipped";

    const engine::SheetFrame& plain = list->frames[0];
    EXPECT_EQ(plain.name, "1_1.png");
    // The outer parentheses keep the commas between the braces from being read as separators of
    // macro arguments.
    EXPECT_EQ((std::array{plain.x, plain.y, plain.width, plain.height}),
              (std::array{2, 2, 64, 64}));
    EXPECT_FALSE(plain.rotated);

    const engine::SheetFrame& turned = list->frames[1];
    EXPECT_EQ(turned.name, "tall & turned.png");
    EXPECT_TRUE(turned.rotated);
    EXPECT_FLOAT_EQ(turned.offsetX, -1.5f);
    EXPECT_FLOAT_EQ(turned.offsetY, 2);
    EXPECT_EQ(turned.sourceWidth, 34);
    EXPECT_EQ(turned.sourceHeight, 56);
}

TEST(SpriteSheetFrameList, RejectsMalformedText) {
    // In order: no text at all, elements left open, frames that are not a dictionary, a value
    // without a key, and a closing tag that does not match the open array.
    const char* const cases[] = {
        "",
        "<plist><dict><key>frames</key><dict>",
        "<plist><dict><key>frames</key><string>x</string></dict></plist>",
        "<plist><dict><key>frames</key><dict><string>no key</string></dict></dict></plist>",
        "<plist><array></plist>",
    };
    for (const char* text : cases) {
        EXPECT_FALSE(SpriteSheetFrameList::parse(text).has_value()) << text;
    }
}

TEST(SpriteSheetFrameList, SkipsFramesOutsideAnyPicture) {
    // These numbers do not fit a 32-bit int: a width, a negative x, a height written with an
    // exponent and a source width. Their range has to be checked before they become an int, since
    // the conversion would not give a usable value.
    const char* const members[] = {
        "<key>frame</key><string>{{6,2},{7000000030,7}}</string>",
        "<key>frame</key><string>{{-7000000030,2},{4,4}}</string>",
        "<key>frame</key><string>{{6,2},{4,1e30}}</string>",
        "<key>frame</key><string>{{6,2},{4,4}}</string><key>sourceSize</key>"
        "<string>{7000000030,4}</string>",
    };
    for (const char* member : members) {
        const std::string text = std::string("<plist><dict><key>frames</key><dict><key>f.png</key>"
                                             "<dict>") +
                                 member + "</dict></dict></dict></plist>";
        const auto list = SpriteSheetFrameList::parse(text);
        // The text is well formed, so parsing succeeds even though no frame is left in the list.
        ASSERT_TRUE(list.has_value()) << member;
        EXPECT_TRUE(list->frames.empty()) << member;
    }
}

TEST(PropertyList, ReadsScalarsArraysAndEmptyElements) {
    const auto list = PropertyList::parse(
        "<plist><dict><key>n</key><integer>42</integer><key>r</key><real>-2.5</real>"
        "<key>yes</key><true/><key>items</key><array><string>a&lt;b</string><string/><dict/></"
        "array>"
        "</dict></plist>");
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(list->find("n")->asNumber(), 42);
    EXPECT_EQ(list->find("n")->getKind(), PropertyList::Kind::Integer);
    EXPECT_EQ(list->find("r")->asNumber(), -2.5);
    EXPECT_TRUE(list->find("yes")->asBool());
    // A missing key gives null. The other lookups are dereferenced directly because the text above
    // holds their keys.
    EXPECT_EQ(list->find("missing"), nullptr);
    const auto& items = list->find("items")->getItems();
    // Self-closing elements count as empty values and keep their place in the array.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].getText(), "a<b");
    EXPECT_EQ(items[1].getText(), "");
    EXPECT_TRUE(items[2].isDictionary());
}

TEST(PropertyList, DeepNestingIsRefusedNotOverflowed) {
    std::string xml = "<plist>";
    // Reading one nested call per level without a limit would use up the stack here. What matters
    // is that parse comes back at all, with an empty result.
    for (int i = 0; i < 100000; ++i) {
        xml += "<array>";
    }
    EXPECT_FALSE(PropertyList::parse(xml).has_value());
}
