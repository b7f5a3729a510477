#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include "support/player_test.hpp"

namespace headlong {
namespace {

using testing::HasSubstr;

/// Content that would have Herald, its crosshairs or the flyer index past a list is reported where it is
/// written.
class ZazEdudContentTest : public PlayerTest {};

TEST_F(ZazEdudContentTest, ShortListsAndTooManyCopiesAreReportedWhereTheyAreWritten) {
    const std::vector<std::string> mistakes = MistakesIn(
        "templates:\n"
        "  Too Many Copies: {template: Herald, Herald: {splitCount: 9}}\n"
        "  Bare Crosshair: {template: Herald, Herald: {crosshair: [Herald Crosshair]}}\n"
        "  Full Pool: {template: Herald, Herald: {splitCount: 8}}\n"
        "  Faceless Flyer: {template: ZLBaseballFlyer, ZLBaseballFlyer: {characterSprites: [Flyer Seat]}}\n"
        "  Blind Sniper: {template: ZLSniperZone, ZLSniperZone: {crosshair: []}}\n"
        "  Far Debris: {template: Herald, Herald: {debrisSprites: [Herald Plate, Herald Bolt]}}\n");
    for (const char* mistake : {"test:2:", "test:3:", "test:5:", "test:6:"}) {
        EXPECT_THAT(mistakes, testing::Contains(HasSubstr(mistake)));
    }
    EXPECT_THAT(mistakes, testing::Not(testing::Contains(HasSubstr("test:4:"))));
    // Its clips throw pieces 2 and 3 of a list of two; they are reported in the clips.
    EXPECT_THAT(mistakes, testing::Contains(HasSubstr("`Action_Debris` throws piece 3")));
}

}  // namespace
}  // namespace headlong
