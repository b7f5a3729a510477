/*
 * Checks that mistakes in arena descriptions are reported with the line they stand on. Each test
 * passes YAML text to MistakesIn and compares the messages it returns, first for many faulty
 * templates at once, then for one faulty value at a time.
 */
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include "support/engine_test.hpp"

namespace headlong {
namespace {

using testing::HasSubstr;

class ArenaContentTest : public EngineTest {
protected:
    // Numbers the templates of the second test, so that each one it defines has a name of its own.
    int defined = 0;
};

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
    // Ten messages for eight templates, so a line may report more than one mistake. The exact
    // count also catches a report too many, and a failure prints the whole list.
    EXPECT_EQ(mistakes.size(), 10u) << fmt::format("{}", fmt::join(mistakes, "\n"));
}

// Values that content can write but that would index past a list, overflow a score or never end.
TEST_F(ArenaContentTest, AbsurdValuesAreRefusedAtTheirLine) {
    // Each entry may hold one mistake only, so its other values must be valid: the ring with a
    // victoryDelay of -1 has a round and a delay of 0, which is allowed. The 2147483647 points are
    // the largest 32-bit signed number, to which no score could be added without overflow.
    const std::pair<const char*, const char*> cases[] = {
        {"{ArenaSpawner: {arenaWidth: 100, arenaHeight: 100, challenges: [{name: Bare, roundObjectList: "
         "[]}]}}",
         "challenge \"Bare\" needs at least one round"},
        {"{ArenaSpawner: {arenaWidth: 100, arenaHeight: 100, challenges: [{name: Eager, roundObjectList: "
         "[{objectList: []}], spawnDelay: [-5]}]}}",
         "challenge \"Eager\": a `spawnDelay` is 0 or more ticks"},
        {"{ArenaSpawner: {arenaWidth: 100, arenaHeight: 100, victoryDelay: -1, challenges: "
         "[{roundObjectList: "
         "[{objectList: []}], spawnDelay: [0]}]}}",
         "the results cannot come before the ring is clear"},
        {"{template: Home Run Gong, ItemGong: {pointsToGive: 2147483647}}",
         "a gong gives from 0 to 100000 points"},
        {"{template: Home Run Gong, ItemGong: {pointsToGive: -1}}", "a gong gives from 0 to 100000 points"},
        {"{template: BS Controlled Lift, BSControlledLift: {movementSpeed: 0}}", "never arrives"},
        {"{template: BS Controlled Lift, BSControlledLift: {increment: 0}}", "an `increment` above 0"},
        {"{template: BS Controlled Lift, BSControlledLift: {startingFloor: 3, maxFloors: 2}}",
         "a lift starts at a floor from 0 to its `maxFloors`"},
        {"{template: BS Controlled Lift, BSControlledLift: {movementDelay: -1}}",
         "a `movementDelay` of 0 or more"},
    };
    for (const auto& [yaml, message] : cases) {
        EXPECT_THAT(MistakesIn(fmt::format("templates:\n  Absurd {}: {}\n", ++defined, yaml)),
                    testing::ElementsAre(testing::AllOf(HasSubstr("test:2:"), HasSubstr(message))))
            << yaml;
    }
}

}  // namespace
}  // namespace headlong
