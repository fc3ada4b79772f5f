/*
 * Text is drawn here with real fonts into images, and the tests measure where the ink lands. The
 * helpers build a TextLayout and find the first and last row or column with ink in a band of the
 * picture. As the exact glyph sizes belong to the installed fonts, many checks compare one picture
 * with another instead of using fixed numbers. Each test has its own FontRasterizer, so the fonts
 * it opens are not shared with other tests.
 */
#include "engine/FontRasterizer.h"

#include <gtest/gtest.h>

using engine::FontRasterizer;
using engine::TextAlignment;
using engine::TextLayout;

namespace {

// Both fonts must be installed at these paths on the machine that runs the tests; a font that is
// not found makes rasterize return null.
const char* const fontPath = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
const char* const fallbackPath = "/usr/share/fonts-droid-fallback/truetype/DroidSansFallback.ttf";

// A wrapWidth of 0, the default, means no wrapping: a line is then as long as its text.
TextLayout layout(int pixelSize, TextAlignment alignment = TextAlignment::Left, int wrapWidth = 0) {
    TextLayout made;
    made.fontPath = fontPath;
    made.pixelSize = pixelSize;
    made.alignment = alignment;
    made.wrapWidth = wrapWidth;
    return made;
}

// The same layout with a second font for characters the first one lacks.
TextLayout withFallback(int pixelSize) {
    TextLayout made = layout(pixelSize);
    made.fallbackFontPath = fallbackPath;
    return made;
}

// Topmost and lowest rows holding any coverage in the column band [left, right).
std::pair<int, int> inkRows(const engine::Image& picture, int left, int right) {
    // Start values for a band without ink: the result then has first greater than last, which the
    // callers' ASSERT_LT catches.
    int first = picture.getHeight();
    int last = -1;
    for (int y = 0; y < picture.getHeight(); ++y) {
        for (int x = left; x < right; ++x) {
            // Only an alpha above 64 counts, so the faint pixels of smoothed edges do not move the
            // result.
            if (picture.getPixel(x, y).a > 64) {
                first = std::min(first, y);
                last = std::max(last, y);
            }
        }
    }
    return {first, last};
}

// Leftmost and rightmost columns holding any coverage in the row band [top, bottom).
std::pair<int, int> inkColumns(const engine::Image& picture, int top, int bottom) {
    // As in inkRows, a band without ink comes back as the width and -1.
    int first = picture.getWidth();
    int last = -1;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < picture.getWidth(); ++x) {
            if (picture.getPixel(x, y).a > 64) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return {first, last};
}

} // namespace

TEST(FontRasterizer, GlyphsAreWhiteCoverageAndSizeFollowsPixelSize) {
    FontRasterizer fonts;
    const auto small = fonts.rasterize("Loop", layout(20));
    const auto large = fonts.rasterize("Loop", layout(40));
    ASSERT_NE(small, nullptr);
    ASSERT_NE(large, nullptr);
    // Sizes are whole pixels, so twice the font size gives only nearly twice the width.
    EXPECT_NEAR(large->getWidth(), 2 * small->getWidth(), 3);
    EXPECT_NEAR(large->getHeight(), 2 * small->getHeight(), 3);
    const auto [first, last] = inkColumns(*large, 0, large->getHeight());
    ASSERT_LT(first, last);
    // The leftmost ink belongs to the upright stem of the "L", which is also there at half height.
    // Its colour must be full white even where coverage is partial, since the coverage is held in
    // the alpha.
    const engine::Image::Pixel ink = large->getPixel(first, large->getHeight() / 2);
    EXPECT_EQ(ink.r, 255);
    EXPECT_EQ(ink.g, 255);
}

TEST(FontRasterizer, LinesStackAndAlign) {
    FontRasterizer fonts;
    const auto one = fonts.rasterize("WIDE LINE", layout(30));
    ASSERT_NE(one, nullptr);
    // The height of a single line, used below to find where the second line begins.
    const int lineHeight = one->getHeight();
    const struct {
        TextAlignment alignment;
        const char* name;
    } cases[] = {{TextAlignment::Left, "left"},
                 {TextAlignment::Center, "center"},
                 {TextAlignment::Right, "right"}};
    for (const auto& test : cases) {
        const auto picture = fonts.rasterize("WIDE LINE\ni", layout(30, test.alignment));
        ASSERT_NE(picture, nullptr);
        // The longer first line sets the width, whatever the alignment.
        EXPECT_EQ(picture->getWidth(), one->getWidth()) << test.name;
        EXPECT_GT(picture->getHeight(), lineHeight * 3 / 2) << test.name;
        // Looks only below the first line, with 2 rows to spare, so just the "i" is measured.
        // Being so narrow, it shows clearly which side it was moved to.
        const auto [first, last] = inkColumns(*picture, lineHeight + 2, picture->getHeight());
        const int middle = (first + last) / 2;
        if (test.alignment == TextAlignment::Left) {
            EXPECT_LT(last, picture->getWidth() / 4) << test.name;
        } else if (test.alignment == TextAlignment::Center) {
            EXPECT_NEAR(middle, picture->getWidth() / 2, 4) << test.name;
        } else {
            EXPECT_GT(first, picture->getWidth() * 3 / 4) << test.name;
        }
    }
}

TEST(FontRasterizer, WrapsAtSpacesAndInsideOverlongWords) {
    FontRasterizer fonts;
    // One pixel less than "THANK YOU FOR" needs, so "FOR" has to move to the next line with any
    // version of the font.
    const int tooNarrow = fonts.rasterize("THANK YOU FOR", layout(30))->getWidth() - 1;
    const auto lines =
        fonts.breakLines("THANK YOU FOR PLAYING", layout(30, TextAlignment::Left, tooNarrow));
    ASSERT_EQ(lines.size(), 2u);
    // The space at the break belongs to neither line.
    EXPECT_EQ(lines[0], "THANK YOU");
    EXPECT_EQ(lines[1], "FOR PLAYING");
    // There is no space to break at, so the word itself is cut. The pieces joined together must
    // give the word again, with no letter lost, doubled or hyphenated.
    const auto broken =
        fonts.breakLines("ABCDEFGHIJKLMNOPQRSTUVWXYZ", layout(30, TextAlignment::Left, 100));
    ASSERT_GT(broken.size(), 2u);
    std::string joined;
    for (const std::string& line : broken) {
        EXPECT_FALSE(line.empty());
        joined += line;
    }
    EXPECT_EQ(joined, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    const auto picture =
        fonts.rasterize("ABCDEFGHIJKLMNOPQRSTUVWXYZ", layout(30, TextAlignment::Left, 100));
    // The picture takes the full wrap width, not the width of its longest line.
    EXPECT_EQ(picture->getWidth(), 100);
}

TEST(FontRasterizer, KeepsOneFontPerFileAndSize) {
    FontRasterizer fonts;
    fonts.rasterize("a", layout(20));
    fonts.rasterize("b", layout(20));
    fonts.rasterize("c", layout(24));
    // "a" and "b" share the font opened at size 20, and size 24 needs a second one, though the
    // file is the same.
    EXPECT_EQ(fonts.getOpenFontCount(), 2u);
    fonts.closeFonts();
    EXPECT_EQ(fonts.getOpenFontCount(), 0u);
}

TEST(FontRasterizer, EmptyTextOrMissingFontGivesNull) {
    FontRasterizer fonts;
    EXPECT_EQ(fonts.rasterize("", layout(20)), nullptr);
    TextLayout missing = layout(20);
    missing.fontPath = "/nonexistent/font.ttf";
    EXPECT_EQ(fonts.rasterize("text", missing), nullptr);
    // A pixel size of 0 is refused even though the font file exists.
    EXPECT_EQ(fonts.rasterize("text", layout(0)), nullptr);
    // Failed requests leave nothing behind in the list of open fonts.
    EXPECT_EQ(fonts.getOpenFontCount(), 0u);
}

// A character the font lacks comes from the fallback, as wide as that font draws it, on the
// same baseline and inside the main font's line.
TEST(FontRasterizer, MissingCharactersComeFromTheFallbackOnTheSameBaseline) {
    FontRasterizer fonts;
    TextLayout alone = layout(40);
    alone.fontPath = fallbackPath;
    // These three bytes are one Chinese character in UTF-8, drawn here with the fallback as the
    // main font to learn its width.
    const auto cjk = fonts.rasterize("\xE6\x9D\x8E", alone);
    const auto latin = fonts.rasterize("H", layout(40));
    const auto mixed = fonts.rasterize("H\xE6\x9D\x8E", withFallback(40));
    const auto boxed = fonts.rasterize("H\xE6\x9D\x8E", layout(40));
    ASSERT_NE(cjk, nullptr);
    ASSERT_NE(mixed, nullptr);
    ASSERT_NE(boxed, nullptr);
    // The widths simply add up, with no gap where the font changes.
    EXPECT_EQ(mixed->getWidth(), latin->getWidth() + cjk->getWidth());
    EXPECT_EQ(mixed->getHeight(), latin->getHeight());
    // The picture is split at the width of "H", so each glyph's rows are measured on their own.
    const auto [hTop, hBottom] = inkRows(*mixed, 0, latin->getWidth());
    const auto [cjkTop, cjkBottom] = inkRows(*mixed, latin->getWidth(), mixed->getWidth());
    ASSERT_LT(hTop, hBottom);
    ASSERT_LT(cjkTop, cjkBottom);
    // The character may reach a little below the baseline by its design, so up to 15 percent of
    // the height of "H" is allowed.
    EXPECT_NEAR(cjkBottom, hBottom, 0.15 * (hBottom - hTop)) << "one baseline";
    // Without the fallback the main font draws its box, of another width.
    EXPECT_NE(boxed->getWidth(), mixed->getWidth());
}

// Bytes that are not UTF-8 show as replacement characters rather than stopping the text.
TEST(FontRasterizer, InvalidBytesShowAsReplacementCharacters) {
    FontRasterizer fonts;
    // EF BF BD is the UTF-8 form of U+FFFD, the replacement character.
    const auto valid = fonts.rasterize("Ren\xEF\xBF\xBD!", withFallback(30));
    // C3 opens a two-byte sequence, but "!" cannot continue it. Only the C3 may be replaced, and
    // the "!" must survive.
    const auto invalid = fonts.rasterize("Ren\xC3!", withFallback(30));
    ASSERT_NE(valid, nullptr);
    ASSERT_NE(invalid, nullptr);
    EXPECT_EQ(invalid->getWidth(), valid->getWidth());
    // breakLines already returns the repaired text, so the replacement happens before any glyph is
    // drawn.
    EXPECT_EQ(fonts.breakLines("Ren\xC3!", layout(30)),
              std::vector<std::string>{"Ren\xEF\xBF\xBD!"});
}
