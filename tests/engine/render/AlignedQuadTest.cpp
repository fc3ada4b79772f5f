/*
 * Checks how four sprite corners become a whole-pixel copy or a shaded rectangle. alignQuad()
 * takes the corners and the texture's size in texels and returns the target rectangle, the source
 * rectangle and an orientation, or nothing when the quad must be drawn as triangles. shadeRect()
 * does the like for untextured rectangles whose colour changes along one axis. Tables hold the
 * accepted and the refused shapes, and the expected numbers follow from the corner coordinates.
 */
#include "engine/AlignedQuad.h"

#include <cmath>
#include <gtest/gtest.h>

using engine::AlignedQuad;
using engine::Color4B;
using engine::Vertex;

namespace {

// Four different values, none of them 255, so mixed-up channels show and a quad in this colour
// does not count as untinted.
constexpr Color4B TINT{200, 100, 50, 128};

// Wraps the array so that the case tables can initialise and copy four corners as one value.
struct Corners {
    Vertex corner[4];
};

// Target pixels, y down; the corners in QUAD_INDICES order as a sprite hands them over.
Vertex at(float x, float y, float u, float v, Color4B color = TINT) {
    return {x, y, u, v, color};
}

// `texelsWide` and `texelsHigh` are the size of the whole texture, not of the part shown; texture
// coordinates from 0 to 1 are scaled by them to get the expected source rectangle.
struct AlignCase {
    const char* name;
    Corners corners;
    int texelsWide;
    int texelsHigh;
    AlignedQuad expected;
};

} // namespace

TEST(AlignedQuad, UprightTurnedAndMirroredQuadsLandOnWholePixels) {
    // Corners come as the picture's bottom left, bottom right, top left, top right. In the quarter
    // turn u grows down the screen, so the axes swap, and v falls from left to right, so v is
    // reversed. In the sheet case u from 0.25 to 0.75 of 40 texels gives source x 10 and width 20,
    // drawn 40 pixels wide.
    const AlignCase cases[] = {
        {"upright, one to one",
         {{at(10, 15, 0, 1), at(30, 15, 1, 1), at(10, 5, 0, 0), at(30, 5, 1, 0)}},
         20,
         10,
         {10, 5, 20, 10, 0, 0, 20, 10, {false, false, false}, TINT}},
        {"quarter turn clockwise: the picture's top on the right",
         {{at(10, 5, 0, 1), at(10, 25, 1, 1), at(20, 5, 0, 0), at(20, 25, 1, 0)}},
         20,
         10,
         {10, 5, 10, 20, 0, 0, 20, 10, {true, false, true}, TINT}},
        {"mirrored",
         {{at(10, 15, 1, 1), at(30, 15, 0, 1), at(10, 5, 1, 0), at(30, 5, 0, 0)}},
         20,
         10,
         {10, 5, 20, 10, 0, 0, 20, 10, {false, true, false}, TINT}},
        {"half turn",
         {{at(30, 5, 0, 1), at(10, 5, 1, 1), at(30, 15, 0, 0), at(10, 15, 1, 0)}},
         20,
         10,
         {10, 5, 20, 10, 0, 0, 20, 10, {false, true, true}, TINT}},
        {"a sheet's frame at twice its size",
         {{at(0, 20, 0.25f, 0.5f), at(40, 20, 0.75f, 0.5f), at(0, 0, 0.25f, 0),
           at(40, 0, 0.75f, 0)}},
         40,
         20,
         {0, 0, 40, 20, 10, 0, 20, 10, {false, false, false}, TINT}},
        {"a corner a rounding error short of a pixel, and off the left edge",
         {{at(-4.0001f, 9.9996f, 0, 1), at(16, 9.9996f, 1, 1), at(-4.0001f, 0, 0, 0),
           at(16, 0, 1, 0)}},
         20,
         10,
         {-4, 0, 20, 10, 0, 0, 20, 10, {false, false, false}, TINT}},
    };
    for (const AlignCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto quad = engine::alignQuad(c.corners.corner, c.texelsWide, c.texelsHigh);
        // Has to stop the test on an empty result, because the lines below dereference it.
        ASSERT_TRUE(quad.has_value());
        EXPECT_EQ(quad->left, c.expected.left);
        EXPECT_EQ(quad->top, c.expected.top);
        EXPECT_EQ(quad->width, c.expected.width);
        EXPECT_EQ(quad->height, c.expected.height);
        EXPECT_EQ(quad->sourceX, c.expected.sourceX);
        EXPECT_EQ(quad->sourceY, c.expected.sourceY);
        EXPECT_EQ(quad->sourceWidth, c.expected.sourceWidth);
        EXPECT_EQ(quad->sourceHeight, c.expected.sourceHeight);
        EXPECT_EQ(quad->orientation.swapsAxes, c.expected.orientation.swapsAxes);
        EXPECT_EQ(quad->orientation.reversesU, c.expected.orientation.reversesU);
        EXPECT_EQ(quad->orientation.reversesV, c.expected.orientation.reversesV);
        EXPECT_EQ(quad->color, TINT);
    }
}

TEST(AlignedQuad, OnlyUntintedOneToOneUprightQuadsArePlainCopies) {
    const Color4B white = Color4B::WHITE;
    const Vertex plain[4] = {at(0, 10, 0, 1, white), at(20, 10, 1, 1, white), at(0, 0, 0, 0, white),
                             at(20, 0, 1, 0, white)};
    EXPECT_TRUE(engine::alignQuad(plain, 20, 10)->isPlainCopy());
    // The same corners over a texture only 10 texels wide: 10 texels now fill 20 pixels.
    EXPECT_FALSE(engine::alignQuad(plain, 10, 10)->isPlainCopy()) << "stretched";
    const Vertex tinted[4] = {at(0, 10, 0, 1), at(20, 10, 1, 1), at(0, 0, 0, 0), at(20, 0, 1, 0)};
    EXPECT_FALSE(engine::alignQuad(tinted, 20, 10)->isPlainCopy());
    // White and still one texel to a pixel, 20 x 10 texels on 10 x 20 pixels, so only the turn
    // rules out a plain copy.
    const Vertex turned[4] = {at(0, 0, 0, 1, white), at(0, 20, 1, 1, white), at(10, 0, 0, 0, white),
                              at(10, 20, 1, 0, white)};
    EXPECT_FALSE(engine::alignQuad(turned, 20, 10)->isPlainCopy());
}

TEST(AlignedQuad, OtherQuadsAreLeftToTheTriangles) {
    // Half the diagonal, about 7.07, of a square with sides of 10, which puts the corners of the
    // turned square straight above, below and beside its centre.
    const float half = std::sqrt(0.5f) * 10;
    // Each entry breaks one condition. With 20 texels across, u = 0.33 ends at texel 6.6 and u =
    // 1.5 at texel 30, past the edge; the quad from x 10.2 to 10.8 stays inside a single pixel
    // column.
    const Corners cases[] = {
        // Turned by 45 degrees.
        {{at(20, 20 + half, 0, 1), at(20 + half, 20, 1, 1), at(20 - half, 20, 0, 0),
          at(20, 20 - half, 1, 0)}},
        // Skewed.
        {{at(10, 15, 0, 1), at(30, 15, 1, 1), at(12, 5, 0, 0), at(32, 5, 1, 0)}},
        // A trapezoid.
        {{at(10, 15, 0, 1), at(30, 15, 1, 1), at(12, 5, 0, 0), at(28, 5, 1, 0)}},
        // Between texels.
        {{at(10, 15, 0, 1), at(30, 15, 0.33f, 1), at(10, 5, 0, 0), at(30, 5, 0.33f, 0)}},
        // Beyond the texture.
        {{at(10, 15, 0, 1), at(30, 15, 1.5f, 1), at(10, 5, 0, 0), at(30, 5, 1.5f, 0)}},
        // The texture turned inside an upright quad.
        {{at(10, 15, 0, 1), at(30, 15, 1, 0.5f), at(10, 5, 0, 0), at(30, 5, 1, -0.5f)}},
        // Colours that change.
        {{at(10, 15, 0, 1, Color4B::WHITE), at(30, 15, 1, 1), at(10, 5, 0, 0), at(30, 5, 1, 0)}},
        // No whole pixel covered.
        {{at(10.2f, 15, 0, 1), at(10.8f, 15, 1, 1), at(10.2f, 5, 0, 0), at(10.8f, 5, 1, 0)}},
        // Broken positions.
        {{at(NAN, 15, 0, 1), at(30, 15, 1, 1), at(10, 5, 0, 0), at(30, 5, 1, 0)}},
    };
    for (const Corners& c : cases) {
        // The size is the same for all entries, so each refusal comes from the corners alone.
        EXPECT_FALSE(engine::alignQuad(c.corner, 20, 10).has_value())
            << c.corner[0].x << "," << c.corner[0].y << " " << c.corner[1].u;
    }
}

TEST(AlignedQuad, ShadedRectanglesChangeColourAlongOneAxis) {
    const Color4B red{255, 0, 0, 255};
    const Color4B blue{0, 0, 255, 128};
    // The first two corners are the bottom ones, so blue is below and red on top. Texture
    // coordinates play no part and stay 0.
    const Vertex vertical[4] = {at(0, 10, 0, 0, blue), at(20, 10, 0, 0, blue), at(0, 0, 0, 0, red),
                                at(20, 0, 0, 0, red)};
    const auto down = engine::shadeRect(vertical);
    ASSERT_TRUE(down.has_value());
    EXPECT_TRUE(down->alongY);
    EXPECT_EQ(down->first, red) << "top";
    EXPECT_EQ(down->last, blue);
    // Colours are taken at the row's centre and cut to whole numbers: for row 0 of 10 that is 0.05
    // of the way, so red is 242.25, blue 12.75 and alpha 248.65, giving 242, 12 and 248.
    EXPECT_EQ(down->colorAt(0), (Color4B{242, 0, 12, 248})) << "row 0 is a 20th of the way";
    EXPECT_EQ(down->colorAt(9), (Color4B{12, 0, 242, 134}));

    const Vertex horizontal[4] = {at(0, 10, 0, 0, red), at(20, 10, 0, 0, blue), at(0, 0, 0, 0, red),
                                  at(20, 0, 0, 0, blue)};
    const auto across = engine::shadeRect(horizontal);
    ASSERT_TRUE(across.has_value());
    EXPECT_FALSE(across->alongY);
    EXPECT_EQ(across->first, red) << "left";
    EXPECT_EQ(across->width, 20);

    const Vertex uniform[4] = {at(0, 10, 0, 0, red), at(20, 10, 0, 0, red), at(0, 0, 0, 0, red),
                               at(20, 0, 0, 0, red)};
    const auto plain = engine::shadeRect(uniform);
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(plain->colorAt(0), red);
    EXPECT_EQ(plain->colorAt(9), red);

    // One red corner among three blue ones changes the colour along both axes, which a single pair
    // of end colours cannot describe.
    const Vertex threeColours[4] = {at(0, 10, 0, 0, red), at(20, 10, 0, 0, blue),
                                    at(0, 0, 0, 0, blue), at(20, 0, 0, 0, blue)};
    EXPECT_FALSE(engine::shadeRect(threeColours).has_value());
}
