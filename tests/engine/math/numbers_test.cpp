/*
 * Pins down what the number helpers, the seeded random source and the hue conversion return at
 * their edges: ties, overflow, negative operands, empty or reversed ranges and hues outside 0 to
 * 1.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/math/color.hpp"
#include "engine/math/random.hpp"
#include "engine/math/scalar.hpp"

namespace headlong {
namespace {

TEST(Numbers, RoundConvertAndWrapByTheEnginesRules) {
    // Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
    EXPECT_EQ(RoundToInt(2.5f), 2);
    EXPECT_EQ(RoundToInt(3.5f), 4);
    // A bare cast of such values is undefined in C++, so ToInt clamps to the range and turns NaN
    // into 0.
    EXPECT_EQ(ToInt(1e20f), std::numeric_limits<int>::max());
    EXPECT_EQ(ToInt(-kInfinity), std::numeric_limits<int>::min());
    EXPECT_EQ(ToInt(std::nanf("")), 0);
    EXPECT_EQ(Sign(0), 1);
    EXPECT_EQ(Lerp(0, 10, 2), 10);
    // Remainder takes the sign of the dividend, Wrap that of the divisor.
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
    // An empty range gives its lower bound.
    EXPECT_EQ(Random::Int(3, 3), 3);

    Random::Seed(7);
    const float first = Random::Float(5, -5);
    Random::Seed(7);
    EXPECT_EQ(Random::Float(5, -5), first);
    EXPECT_LE(Abs(first), 5);
}

}  // namespace
}  // namespace headlong

namespace headlong {
namespace {

TEST(ColorFromHsv, HuesRunRoundTheWheelAndWrap) {
    // 1.25 wraps to 0.25, halfway from yellow to green, hence red 0.5.
    const std::pair<float, Color> cases[] = {
        {0, {1, 0, 0, 1}},    {1.0f / 3, {0, 1, 0, 1}}, {2.0f / 3, {0, 0, 1, 1}},
        {0.5f, {0, 1, 1, 1}}, {1.25f, {0.5f, 1, 0, 1}}, {-0.5f, {0, 1, 1, 1}},
    };
    for (const auto& [hue, expected] : cases) {
        const Color got = FromHsv(hue, 1, 1);
        EXPECT_NEAR(got.r, expected.r, 1e-5f) << hue;
        EXPECT_NEAR(got.g, expected.g, 1e-5f) << hue;
        EXPECT_NEAR(got.b, expected.b, 1e-5f) << hue;
    }
    const Color pale = FromHsv(0, 0.5f, 0.8f, 0.25f);
    EXPECT_NEAR(pale.r, 0.8f, 1e-5f);
    // Half saturation leaves the weaker channels at 0.8 * (1 - 0.5) = 0.4.
    EXPECT_NEAR(pale.g, 0.4f, 1e-5f);
    EXPECT_FLOAT_EQ(pale.a, 0.25f);
}

}  // namespace
}  // namespace headlong
