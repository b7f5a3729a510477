#include <gtest/gtest.h>

#include <set>

#include "engine/math/random.hpp"
#include "engine/math/scalar.hpp"

namespace headlong {
namespace {

TEST(Numbers, RoundConvertAndWrapByTheEnginesRules) {
    EXPECT_EQ(RoundToInt(2.5f), 2);
    EXPECT_EQ(RoundToInt(3.5f), 4);
    EXPECT_EQ(ToInt(1e20f), std::numeric_limits<int>::max());
    EXPECT_EQ(ToInt(-kInfinity), std::numeric_limits<int>::min());
    EXPECT_EQ(ToInt(std::nanf("")), 0);
    EXPECT_EQ(Sign(0), 1);
    EXPECT_EQ(Lerp(0, 10, 2), 10);
    EXPECT_EQ(Remainder(-1, 8), -1);
    EXPECT_EQ(Wrap(-1, 8), 7);
    EXPECT_EQ(Wrap(1, -8), -7);
    EXPECT_EQ(DeltaAngle(350, 10), 20);
}

TEST(Numbers, RandomIntegersExcludeTheTopAndASeedRepeats) {
    Random::Seed(7);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) seen.insert(Random::Int(-1, 2));
    EXPECT_EQ(seen, (std::set{-1, 0, 1}));
    EXPECT_EQ(Random::Int(3, 3), 3);

    Random::Seed(7);
    const float first = Random::Float(5, -5);
    Random::Seed(7);
    EXPECT_EQ(Random::Float(5, -5), first);
    EXPECT_LE(Abs(first), 5);
}

}  // namespace
}  // namespace headlong
