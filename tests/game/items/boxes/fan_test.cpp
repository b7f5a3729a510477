/*
 * Checks that a fan yields exactly as many angles as its count, running from 22.5 to 157.5 degrees
 * before its turn is added.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/items/boxes/container_helpers.hpp"

namespace headlong {
namespace {

std::vector<float> AnglesOf(const Fan& fan) {
    std::vector<float> angles;
    ForEachFanAngle(fan, [&](float degrees) { angles.push_back(degrees); });
    return angles;
}

TEST(FanTest, EveryCountGetsAllItsAnglesFromFirstToLast) {
    for (int count = 2; count <= 40; ++count) {
        const std::vector<float> angles = AnglesOf({.count = count});
        ASSERT_EQ(angles.size(), static_cast<size_t>(count));
        EXPECT_FLOAT_EQ(angles.front(), 22.5f);
        EXPECT_NEAR(angles.back(), 157.5f, 1e-4) << count;
    }
    // Four angles lie 45 apart, and the turn of 90 moves the first from 22.5 to 112.5.
    EXPECT_EQ(AnglesOf({.count = 4, .turn = 90}), (std::vector<float>{112.5f, 157.5f, 202.5f, 247.5f}));
    EXPECT_EQ(AnglesOf({.count = 1}), std::vector<float>{22.5f});
    EXPECT_TRUE(AnglesOf({.count = 0}).empty());
}

}  // namespace
}  // namespace headlong
