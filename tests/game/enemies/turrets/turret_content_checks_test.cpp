/*
 * Feeds a small set of templates to the content checker and compares the lines it complains about
 * with those that hold mistakes, covering a flag's range at both ends and lists that are too
 * short.
 */
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include "support/player_test.hpp"

namespace headlong {
namespace {

using testing::HasSubstr;

/// Content that would have a turret read past the end of one of its lists is reported where it is written.
class TurretContentTest : public PlayerTest {};

TEST_F(TurretContentTest, ListsTooShortAndFlagsOutOfRangeAreReportedWhereTheyAreWritten) {
    const std::vector<std::string> mistakes = MistakesIn(
        "templates:\n"
        "  Flag Too High: {template: Turretus, Turretus: {tutorialFlag: 20}}\n"
        "  Flag Too Low: {template: Turretus, Turretus: {tutorialFlag: -2}}\n"
        "  Last Flag: {template: Turretus, Turretus: {tutorialFlag: 19}}\n"
        "  No Barrel: {template: RailTurretus, RailTurretus: {turretFrames: []}}\n"
        "  No Wreck: {template: RailTurretus, RailTurretus: {bodyFrames: [Rail Turretus Body]}}\n"
        "  One Blast: {template: RailTurretus, RailTurretus: {sfxBlasts: [Rail Turretus Crack]}}\n"
        "  Silent Torch: {template: Torcher, Torcher: {sfxBlasts: []}}\n");
    // The closing colon keeps `test:2:` from matching a line such as 20.
    for (const char* mistake : {"test:2:", "test:3:", "test:5:", "test:6:", "test:7:", "test:8:"}) {
        EXPECT_THAT(mistakes, testing::Contains(HasSubstr(mistake)));
    }
    EXPECT_THAT(mistakes, testing::Not(testing::Contains(HasSubstr("test:4:"))));
    EXPECT_THAT(mistakes,
                testing::Contains(HasSubstr("`tutorialFlag` is a lesson flag from 0 to 19, or -1")));
    // Six mistakes for six faulty templates: one that was reported twice would fail here, and the
    // whole list is then printed.
    EXPECT_EQ(mistakes.size(), 6u) << fmt::format("{}", fmt::join(mistakes, "\n"));
}

}  // namespace
}  // namespace headlong
