/*
 * Tests the engine's static random generators and the two bit-mapping functions, RangeFromBits and
 * UnitFromBits. The mappings are checked on fixed bit patterns, where each result is exact. The
 * generators are checked by drawing many values after a fixed seed, so that the bounds and spread
 * seen are repeatable. Generator state is shared by the whole process, so each test seeds before
 * it draws.
 */
#include "engine/system/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <vector>

namespace engine {
namespace {

std::vector<int> Draws(int count) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i)
        out.push_back(Random::Range(0, 1000000));
    return out;
}

std::vector<int> ShuffleDraws(int count) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i)
        out.push_back(Random::ShuffleRange(0, 1000000));
    return out;
}

TEST(RandomTest, SeedFixesBothGeneratorsIndependently) {
    Random::Seed(42);
    const auto global = Draws(20);
    const auto shuffle = ShuffleDraws(20);
    Random::Seed(42);
    EXPECT_EQ(Draws(20), global);
    // Drawing from the global generator does not move the shuffle's.
    Random::Seed(42);
    Draws(100);
    EXPECT_EQ(ShuffleDraws(20), shuffle);
    EXPECT_NE(global, shuffle);  // seeded differently
    Random::Seed(43);
    EXPECT_NE(Draws(20), global);
}

TEST(RandomTest, IntRangeExcludesTheMaximum) {
    struct Case {
        std::uint64_t bits;
        int min, max, expected;
    };
    // 2^63 is half of the 64-bit span, so over 0..4 it must scale to 2; a remainder modulo 4 would
    // give 0. The INT_MIN..INT_MAX rows have a width that does not fit in an int.
    const Case cases[] = {
        {0, 0, 10, 0},
        {~0ull, 0, 10, 9},
        {~0ull, -5, -2, -3},
        {0, INT_MIN, INT_MAX, INT_MIN},
        {~0ull, INT_MIN, INT_MAX, INT_MAX - 1},
        {123, 7, 7, 7},  // empty range: the minimum
        {123, 9, 3, 9},  // reversed: the minimum
        {1ull << 63, 0, 4, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RangeFromBits(c.bits, c.min, c.max), c.expected) << c.min << ".." << c.max;

    Random::Seed(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(-3, 3);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    // The six values are -3 to 2; 3 is excluded.
    EXPECT_EQ(seen.size(), 6u);
}

TEST(RandomTest, FloatRangeIncludesBothEnds) {
    EXPECT_EQ(UnitFromBits(0), 0.0f);
    EXPECT_EQ(UnitFromBits(~0ull), 1.0f);
    Random::Seed(9);
    for (int i = 0; i < 2000; ++i) {
        const float v = Random::Range(-2.0f, 5.0f);
        ASSERT_GE(v, -2.0f);
        ASSERT_LE(v, 5.0f);
    }
}

TEST(RandomTest, InsideUnitCircleStaysInTheDiscAndFillsIt) {
    Random::Seed(3);
    int quadrants[4] = {};
    for (int i = 0; i < 4000; ++i) {
        const Vec2 p = Random::InsideUnitCircle();
        ASSERT_LE(p.x * p.x + p.y * p.y, 1.0f);
        // Bit 0 of the index is the sign of x and bit 1 that of y. An even spread puts about 1000
        // of the 4000 points in each quadrant, so the limit of 800 leaves room for chance.
        ++quadrants[(p.x >= 0 ? 1 : 0) + (p.y >= 0 ? 2 : 0)];
    }
    for (int q : quadrants)
        EXPECT_GT(q, 800);
}

}  // namespace
}  // namespace engine
