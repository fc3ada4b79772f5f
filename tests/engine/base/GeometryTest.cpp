/*
 * Checks the conventions of AffineTransform and Rect: positive angles turn clockwise with y
 * pointing up, a product applies its rightmost factor first, and the edges of a rectangle belong
 * to it.
 */
#include "engine/AffineTransform.h"
#include "engine/Rect.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Geometry, ClockwiseRotationTurnsTheYAxisTowardsX) {
    AffineTransform quarter = AffineTransform::rotationClockwise(90);
    EXPECT_TRUE(quarter.apply(Vec2(0, 1)).equals(Vec2(1, 0)));
    EXPECT_TRUE(quarter.apply(Vec2(1, 0)).equals(Vec2(0, -1)));
}

TEST(Geometry, ComposedTransformAndItsInverseRoundTrip) {
    AffineTransform t = AffineTransform::translation(10, -4) *
                        AffineTransform::rotationClockwise(33) * AffineTransform::scaling(2, 0.5f);
    Vec2 point(7, 3);
    EXPECT_TRUE(t.inverse().apply(t.apply(point)).equals(point));
    // Translation applies last.
    EXPECT_TRUE(t.apply(Vec2::ZERO).equals(Vec2(10, -4)));
}

TEST(Geometry, MappedRectangleIsTheBoundsOfItsCorners) {
    // Corner (4, 0) lands on (0, -4) and (0, 2) on (2, 0), so the bounds are 0..2 and -4..0.
    Rect mapped = AffineTransform::rotationClockwise(90).apply(Rect(0, 0, 4, 2));
    EXPECT_NEAR(mapped.getMinX(), 0, 1e-5);
    EXPECT_NEAR(mapped.getMaxX(), 2, 1e-5);
    EXPECT_NEAR(mapped.getMinY(), -4, 1e-5);
    EXPECT_NEAR(mapped.getMaxY(), 0, 1e-5);
}

TEST(Geometry, RectangleContainmentAndOverlap) {
    Rect r(0, 0, 10, 5);
    EXPECT_TRUE(r.containsPoint({10, 5}));
    EXPECT_FALSE(r.containsPoint({10.01f, 5}));
    EXPECT_EQ(r.intersection(Rect(5, 2, 10, 10)), Rect(5, 2, 5, 3));
    // Rectangles that do not meet give ZERO, not a negative size.
    EXPECT_EQ(r.intersection(Rect(20, 20, 1, 1)), Rect::ZERO);
    // x runs from -1 to 10 and y from 0 to 8.
    EXPECT_EQ(r.unionWithRect(Rect(-1, 4, 2, 4)), Rect(-1, 0, 11, 8));
}
