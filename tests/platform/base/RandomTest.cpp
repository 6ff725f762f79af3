// Seeded random numbers: the same seed gives the same numbers on every standard library (the
// browser build's and the desktop's), and whole-number ranges are fair.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <vector>

#include "platform/base/Random.h"

namespace {

TEST(Random, ASeedGivesTheSameWholeNumbersEverywhere) {
    eng::Random::seed(42);
    std::vector<int> small, wide;
    for (int i = 0; i < 8; ++i)
        small.push_back(eng::Random::range(0, 3));
    for (int i = 0; i < 6; ++i)
        wide.push_back(eng::Random::range(-100, 100));
    EXPECT_EQ(small, (std::vector<int>{0, 2, 1, 0, 2, 2, 1, 0}));
    EXPECT_EQ(wide, (std::vector<int>{50, -43, 95, -38, 92, -94}));
}

TEST(Random, WholeNumberRangesAreFairAndKeepTheirEnds) {
    eng::Random::seed(7);
    std::array<int, 3> counts{};
    for (int i = 0; i < 30000; ++i)
        ++counts[static_cast<std::size_t>(eng::Random::range(0, 3))];
    for (int c : counts)
        EXPECT_NEAR(c, 10000, 400);
    EXPECT_EQ(eng::Random::range(5, 5), 5);  // an empty range gives its start
    EXPECT_EQ(eng::Random::range(5, 6), 5);
    const int extreme = eng::Random::range(INT_MIN, INT_MAX);
    EXPECT_LT(extreme, INT_MAX);
}

}  // namespace
