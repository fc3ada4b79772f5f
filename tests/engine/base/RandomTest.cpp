/*
 * Pins down the sequences of engine::Random, from raw 32-bit draws through integers in a range to
 * unit and float draws. The tests seed their own generators, so even the statistical checks give
 * the same result on each run. The expected numbers also depend on how many raw draws a call uses
 * up.
 */
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

using engine::Random;

namespace {

// Advances the caller's generator, so a later call continues its sequence.
std::vector<int> draws(Random& random, int min, int max, int count) {
    std::vector<int> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(random.randomInt(min, max));
    }
    return values;
}

} // namespace

TEST(Random, EngineIsTheStandardMersenneTwister) {
    Random random(5489);
    EXPECT_EQ(random.nextUInt32(), 3499211612u);
    // One draw before the loop and 9998 in it make the next one the 10000th, for which the C++
    // standard gives this value with seed 5489.
    for (int i = 1; i < 9999; ++i) {
        random.nextUInt32();
    }
    EXPECT_EQ(random.nextUInt32(), 4123659995u);
}

// Reference values from an independent implementation of the same algorithm; a change of
// engine or range reduction shows here.
TEST(Random, KnownDrawsForASeed) {
    Random digits(42);
    EXPECT_EQ(draws(digits, 0, 9, 8), (std::vector<int>{2, 7, 6, 4, 6, 5, 0, 4}));
    Random percent(42);
    EXPECT_EQ(draws(percent, 1, 100, 8), (std::vector<int>{43, 68, 77, 15, 27, 36, 21, 25}));
    // The first two raw draws of seed 7 fall below the rejection threshold and are skipped.
    Random wide(7);
    EXPECT_EQ(draws(wide, INT_MIN, (1 << 30) - 1, 3),
              (std::vector<int>{-2018983399, -777508362, -264530365}));
    Random unit(42);
    EXPECT_DOUBLE_EQ(unit.random01(), 0.3745401188473625);
}

TEST(Random, SameSeedSameSequenceAndReseeding) {
    Random first(2024);
    Random second(2024);
    EXPECT_EQ(draws(first, -50, 50, 200), draws(second, -50, 50, 200));
    // After 200 integers both generators must also stand at the same point for another kind of
    // draw.
    EXPECT_EQ(first.random01(), second.random01());

    Random other(2025);
    Random again(2024);
    EXPECT_NE(draws(other, 0, 1000000, 20), draws(again, 0, 1000000, 20));

    // This generator has already made 20 draws; seeding must discard that state.
    again.seed(2024);
    EXPECT_EQ(again.getSeed(), 2024u);
    Random fresh(2024);
    EXPECT_EQ(draws(again, 0, 9, 50), draws(fresh, 0, 9, 50));
}

TEST(Random, IntegersStayInTheClosedRangeAndReachBothEnds) {
    struct Case {
        int min, max;
    };
    for (Case range : {Case{-3, 3}, Case{0, 1}, Case{1, 3}, Case{2, 7}, Case{0, 100}}) {
        Random random(99);
        std::set<int> seen;
        for (int value : draws(random, range.min, range.max, 5000)) {
            ASSERT_GE(value, range.min);
            ASSERT_LE(value, range.max);
            seen.insert(value);
        }
        // The values are all in range, so a set of this size means that each one was drawn, both
        // ends included.
        EXPECT_EQ(seen.size(), static_cast<size_t>(range.max - range.min + 1));
    }
}

TEST(Random, DegenerateSwappedAndFullRanges) {
    Random random(3);
    EXPECT_EQ(random.randomInt(5, 5), 5);
    // Swapped bounds are read as 4..9.
    for (int value : draws(random, 9, 4, 500)) {
        EXPECT_GE(value, 4);
        EXPECT_LE(value, 9);
    }
    std::set<int> signs;
    // The full range has 2^32 values, a count that wraps to 0 in 32 bits and could not serve as a
    // divisor.
    for (int value : draws(random, INT_MIN, INT_MAX, 200)) {
        signs.insert(value < 0 ? -1 : 1);
    }
    EXPECT_EQ(signs.size(), 2u);
}

// With 3 * 2^30 values, plain modulo would make the lowest 2^30 values twice as likely
// (a half of all draws instead of a third).
TEST(Random, RejectionRemovesModuloBias) {
    // 2^32 raw values leave a remainder of 2^30 over this range, so about a quarter of the raw
    // draws must be rejected.
    Random random(11);
    const int count = 30000;
    int low = 0;
    for (int value : draws(random, INT_MIN, (1 << 30) - 1, count)) {
        // Counts the lowest third, the values below -1073741824. With bias the share would be near
        // 0.5, far outside the tolerance of 0.02.
        low += value < INT_MIN + (1 << 30) ? 1 : 0;
    }
    EXPECT_NEAR(static_cast<double>(low) / count, 1.0 / 3.0, 0.02);
}

TEST(Random, UnitAndFloatDrawsStayInHalfOpenRanges) {
    Random random(5);
    double sum = 0.0;
    for (int i = 0; i < 20000; ++i) {
        double unit = random.random01();
        ASSERT_GE(unit, 0.0);
        ASSERT_LT(unit, 1.0);
        sum += unit;
        float value = random.randomFloat(-2.0f, 0.5f);
        ASSERT_GE(value, -2.0f);
        // Rounding to float could turn a draw just below the upper bound into 0.5 itself, which
        // this strict check would show.
        ASSERT_LT(value, 0.5f);
    }
    EXPECT_NEAR(sum / 20000, 0.5, 0.01);
    // Equal bounds leave no half-open range; the bound itself comes back.
    EXPECT_EQ(random.randomFloat(1.5f, 1.5f), 1.5f);
}
