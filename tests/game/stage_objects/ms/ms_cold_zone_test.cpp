/*
 * Checks cold zones and hot vents by their effect on a hero's heat level, then feeds faulty
 * templates and scenes to the content checks. The heat tests place the hero's zone, set the
 * stage's weather and compare the level after a fixed number of ticks, since stage and zone both
 * act on it. The content tests look for mistakes by their text and by the `test:N:` line they
 * carry, so moving a line of the authored text moves the expected numbers too.
 */
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <gmock/gmock.h>
#include <algorithm>

#include "game/items/effects/dust.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/stage_objects/ms/ms_cold_zone.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

using ColdZoneTest = PlayerTest;

int Puffs() {
    int count = 0;
    for (const Dust& dust : Dust::Active()) {
        (void)dust;
        ++count;
    }
    return count;
}

TEST_F(ColdZoneTest, ASpringCoolsAHeroAgainstTheStagesHeatSteamingEveryThirdTickUntilEmpty) {
    Play(HXCharacterID::ZERIV,
         R"(- {template: MS Cold Zone, at: [1000, -800], MSColdZone: {sparkleFrequency: 0}})");
    HXStage::currentStage->weather = HXWeather::HOT;
    player->heatLevel = 1;
    Step(100);
    // The hot stage adds 1/1800 a tick while the spring takes 0.005, so after 100 ticks 1 - 0.5 +
    // 0.056 leaves about 0.556.
    EXPECT_NEAR(player->heatLevel, 1 - 100 * MSColdZone::kCooling + 100.0f / 1800, 0.001f)
        << "the spring cools by 0.005 a tick against the stage's heat";
    // From here 30 ticks of net cooling take only about 0.13, so the meter does not empty while
    // the puffs are counted.
    player->heatLevel = 0.5f;
    int made = 0;
    for (int i = 0; i < 30; ++i) {
        const int before = Puffs();
        Step();
        // Counts the ticks on which the number of puffs grew. One that fades as another appears
        // would hide it, which the margin of 1 allows for.
        if (Puffs() > before) ++made;
    }
    EXPECT_NEAR(made, 10, 1) << "a puff every third tick while the meter is not empty";
    player->heatLevel = 0;
    Step(3);
    const int before = Puffs();
    Step(30);
    // Puffs made earlier may still fade, so the number can fall but must not grow.
    EXPECT_LE(Puffs(), before) << "an empty meter gives off no steam";
}

TEST_F(ColdZoneTest, AHotVentHeatsAHeroOnACoolStageButCoolsOneWhoHasWon) {
    Play(HXCharacterID::VADOD, R"(- {template: MS Hot Vent, at: [1000, -800]})");
    // With clear weather the vent is the only heat: 60 ticks at 1/1800 raise 0.5 to 0.533.
    HXStage::currentStage->weather = HXWeather::CLEAR;
    player->heatLevel = 0.5f;
    Step(60);
    EXPECT_NEAR(player->heatLevel, 0.5f + 60.0f / 1800, 0.001f);
    const MSColdZone& vent = *FindFirst<MSColdZone>();
    EXPECT_EQ(vent.zoneTimer, 0) << "a vent never steams";
    player->state = &HXPlayer::State_Victory;
    Step(20);
    EXPECT_LT(player->heatLevel, 0.5f + 60.0f / 1800);
}

TEST_F(ColdZoneTest, AZoneWithNoAreaIsReportedWhereItIsWritten) {
    const std::vector<std::string> mistakes = MistakesIn(
        "templates:\n"
        "  Flat Spring: {template: MS Cold Zone, MSColdZone: {hbTouch: [0, 0, 80, 0]}}\n"
        "  Pointless Spike: {template: MS Stalactite, MSStalactite: {hbSpike: {enabled: false}}}\n"
        "  Rootless Spike: {template: MS Stalactite, without: [Raft], MSStalactite: {floatDuration: 1}}\n");
    EXPECT_EQ(mistakes.size(), 3u);
    for (const int line : {2, 3, 4}) {
        EXPECT_THAT(mistakes, testing::Contains(testing::HasSubstr(fmt::format("test:{}:", line)))) << line;
    }
}

// Placed in a scene, each is checked against the ground that scene lays out and the pools it parks: a spike
// over nothing, a swarm or a worm whose paths end in mid-air, and pieces with nothing to glint, steam, warn
// or spit with.
TEST_F(ColdZoneTest, PlacedOverNothingOrWithoutItsPoolsEachIsReportedWhereItIsPlaced) {
    const std::vector<std::string> mistakes = MistakesIn(
        "scenes:\n"
        "  Summit Check:\n"
        "  - {template: Earth Terrain, at: [0, -800], PathTerrain: {path: \"by 1200 0, fill -400\"}}\n"
        "  - {template: MS Stalactite, at: [200, -400]}\n"
        "  - {template: MS Stalactite, at: [2000, -400]}\n"
        "  - {template: MS Drill Swarm, at: [600, -800]}\n"
        "  - {template: MS Drill Swarm, at: [600, -300]}\n"
        "  - {template: HundredDrillion, at: [600, -300]}\n"
        "  - {template: MS Cold Zone, at: [600, -700], MSColdZone: {sparkleFrequency: 10}}\n"
        "  - {template: MS Cold Zone, at: [600, -700], MSColdZone: {heat: true, sparkleFrequency: 0}}\n"
        "  - {template: MS Rising Lava, at: [600, -900]}\n");
    // A placement that only moves a template is reported by its place in the message, a zone by its line.
    const auto count = [&](std::string_view what, std::string_view line = "") {
        // An empty `line` is found in any message, so it puts no limit on the place; an empty
        // `what` likewise counts everything reported at a line.
        return std::ranges::count_if(mistakes, [&](const std::string& mistake) {
            return mistake.find(what) != std::string::npos && mistake.find(line) != std::string::npos;
        });
    };
    const std::string all = fmt::format("{}", fmt::join(mistakes, "\n"));
    // The ground runs from x 0 to 1200, so the stalactite at 200 has a floor under it and the one
    // at 2000 has none.
    EXPECT_EQ(count("nothing lies under the stalactite at 2000, -400"), 1) << all;
    EXPECT_EQ(count("nothing lies under the stalactite"), 1) << all;
    EXPECT_EQ(count("a drill swarm's arc ends at"), 1) << all;
    EXPECT_EQ(count("its swarm's path ends at"), 1) << all;
    EXPECT_EQ(count("`Sparkle`", "test:9:"), 1) << all;
    EXPECT_EQ(count("`Dust`", "test:9:"), 1) << all;
    EXPECT_EQ(count("", "test:10:"), 0) << all;
    EXPECT_EQ(count("parked `ProjectileBasic`"), 1) << all;
    EXPECT_EQ(count("parked `Warning`"), 1) << all;  // Both nests share the template's line.
}

}  // namespace
}  // namespace headlong
