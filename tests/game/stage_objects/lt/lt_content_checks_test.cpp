#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include "support/player_test.hpp"

namespace headlong {
namespace {

using testing::Contains;
using testing::HasSubstr;

/// The storm tower's machines, authored so that they could never work, are reported where they are written.
class StormTowerContentTest : public PlayerTest {};

TEST_F(StormTowerContentTest, MachinesThatCouldNeverWorkAreReportedWhereTheyAreWritten) {
    const std::vector<std::string> mistakes = MistakesIn(
        "templates:\n"
        "  Flat Mount Tower:\n"
        "    template: Spin Tower\n"
        "    edit: {Depth: {scale: [1, 1, 0]}}\n"
        "  Still Tower: {template: Spin Tower, LTSpinTower: {rotSpeed: 0}}\n"
        "  Pulseless Spark: {template: Circuit Spark, LTCircuitSpark: {pulse: ~}}\n"
        "  Panelless Door: {template: Powered Door, without: [Panel, Vent]}\n"
        "  One Barrel: {template: Wall Guns, without: [Barrel B]}\n"
        "  Four Switch Sprites: {template: Dispenser Switch, LTDispenserSwitch: {switchSprites: [LT Switch "
        "0, LT Switch 1, "
        "LT Switch 2, LT Switch 3]}}\n"
        "  Cold Tile: {template: Burn Tile, BFBurnTile: {frames: [BF Burn Tile 0, BF Burn Tile 1]}}\n"
        "  Soft Platform: {template: Pushable Platform, tag: Untagged}\n"
        "  Bare Lift Door: {template: Lift Door, BFLiftDoor: {segments: []}}\n");
    // Those that a test's own fields break are reported at its lines; one that drops or edits a part, at the
    // part.
    for (const int line : {5, 6, 9, 10, 12})
        EXPECT_THAT(mistakes, Contains(HasSubstr(fmt::format("test:{}:", line)))) << line;
    for (const std::string_view reason :
         {"in front of depth 250", "moving panel fourth", "two barrels", "\"Terrain Solid\""})
        EXPECT_THAT(mistakes, Contains(HasSubstr(reason))) << reason;
    EXPECT_EQ(mistakes.size(), 11u) << fmt::format("{}", fmt::join(mistakes, "\n"));
}

}  // namespace
}  // namespace headlong
