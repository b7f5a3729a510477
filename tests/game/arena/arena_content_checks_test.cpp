#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include "support/engine_test.hpp"

namespace headlong {
namespace {

using testing::HasSubstr;

class ArenaContentTest : public EngineTest {};

// Each arena class reports what would stall or fault it, at the line where it is written.
TEST_F(ArenaContentTest, EachClassReportsWhatWouldStallItWithItsLine) {
    const std::vector<std::string> mistakes = MistakesIn(
        "templates:\n"
        "  Empty Ring: {ArenaSpawner: {arenaWidth: 100, arenaHeight: 100}}\n"
        "  Hurried Ring: {ArenaSpawner: {arenaWidth: 100, arenaHeight: 100, challenges: [{roundObjectList: "
        "[{objectList: []}, {objectList: []}], spawnDelay: [30]}]}}\n"
        "  Crowded Ring: {ArenaSpawner: {arenaWidth: 100, arenaHeight: 100, challenges: [{spawnAllies: true, "
        "alliesAreHostile: true, roundObjectList: [{objectList: [~]}], spawnDelay: [30]}]}}\n"
        "  Uneven Crowd: {template: Arena Flash, ArenaCameraFlash: {layerReference: [.], offset: [0, 1], "
        "height: "
        "[1], pfFlash: {template: Arena Flash}}}\n"
        "  One Way Out: {ArenaRetryMenu: {menuOptions: [~]}}\n"
        "  Blind Beam: {template: Arena Teleport Beam, ArenaTeleportBeam: {sprites: [Arena Beam Falling]}}\n"
        "  Odd Chains: {TrainingController: {targets: [~], chains: [., .], dodgeballStartPoint: ., "
        "dodgeballEndPoint: .}}\n"
        "  Lost Lesson: {template: TrainingTarget, TrainingTarget: {barrierFlag: 20}}\n");
    for (const int line : {2, 3, 4, 5, 6, 7, 8, 9}) {
        EXPECT_THAT(mistakes, testing::Contains(HasSubstr(fmt::format("test:{}:", line)))) << line;
    }
    EXPECT_THAT(mistakes, testing::Contains(HasSubstr("needs a `spawnDelay` for each round")));
    EXPECT_THAT(mistakes, testing::Contains(HasSubstr("a first round of three entries or more")));
    EXPECT_EQ(mistakes.size(), 10u) << fmt::format("{}", fmt::join(mistakes, "\n"));
}

}  // namespace
}  // namespace headlong
