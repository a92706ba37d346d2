/*
 * Checks that below stays in its range, spreads 102000 draws evenly over 255 values, and repeats
 * for equal seeds.
 */
#include "Random.h"

#include <gtest/gtest.h>

#include <array>

TEST(RandomGenerator, CoversTheWholeRangeEvenlyAndRepeatsForTheSameSeed)
{
    RandomGenerator random(12345);
    std::array<int, 255> counts{};
    for (int i = 0; i < 255 * 400; ++i) {
        int value = random.below(255);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 255);
        ++counts[static_cast<std::size_t>(value)];
    }
    for (int count : counts) {
        // Each value expects 400 draws; the bounds allow a quarter either way.
        EXPECT_GT(count, 300);
        EXPECT_LT(count, 500);
    }
    RandomGenerator a(7), b(7);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.below(1000), b.below(1000));
}
