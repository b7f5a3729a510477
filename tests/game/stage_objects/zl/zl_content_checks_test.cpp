#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include "support/player_test.hpp"

namespace headlong {
namespace {

using testing::HasSubstr;

class ZLContentTest : public PlayerTest {};

// A train that nobody could board, or a scrambler whose lists do not match, is refused where it is written.
TEST_F(ZLContentTest, ATrainWithoutCarsAndAScramblerShortOfSubArmsAreRefused) {
    const std::vector<std::string> mistakes = MistakesIn(
        "templates:\n"
        "  Carless Train: {layer: 8, ZLCoaster: {}}\n"
        "  Lopsided Scrambler: {layer: 8, children: [{name: A}], ZLScrambler: {arms: [A], subArms: [A], "
        "capsules: [A]}}\n"
        "  Still Scrambler: {layer: 8, ZLScrambler: {}}\n");
    EXPECT_THAT(mistakes, testing::Contains(HasSubstr("test:2:")));
    EXPECT_THAT(mistakes, testing::Contains(HasSubstr("`coasterCars`")));
    EXPECT_THAT(mistakes, testing::Contains(HasSubstr("test:3:")));
    EXPECT_EQ(mistakes.size(), 2u) << fmt::format("{}", fmt::join(mistakes, "\n"));
}

}  // namespace
}  // namespace headlong
