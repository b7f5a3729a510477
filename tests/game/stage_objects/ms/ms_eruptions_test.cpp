/*
 * Plays the rising lava and the drill swarm in a small stage and checks when their states change,
 * where their parts are and what they do to the hero. Most tests write an object as YAML, get hold
 * of it, then step the game until its state pointer reaches a given State_ method. StepUntil's
 * result is the number of ticks that took, so it is compared directly with the expected timing.
 * The last test runs no stage: it reads faulty templates and checks the lines they are reported
 * at.
 */
#include <algorithm>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/audio/audio_source.hpp"
#include "game/enemies/crawlers/burro_swarmer.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/save/settings.hpp"
#include "game/stage_objects/ms/ms_drill_swarm.hpp"
#include "game/stage_objects/ms/ms_rising_lava.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

using RisingLavaTest = PlayerTest;

TEST_F(RisingLavaTest, ItRisesInSixtyFourTicksErupts256HighSpittingFireballsBothWaysAndSinksAgain) {
    Play(HXCharacterID::ZERIV, R"(
- {template: MS Rising Lava, name: Lava, at: [1400, -700], MSRisingLava: {hbActivate: [0, 0, 10, -10], fewerFireballs: false}}
)");
    MSRisingLava& lava = *FindObject<MSRisingLava>("Lava", Inactive::Include);
    ASSERT_FALSE(lava.activated) << "the hero is far from its box";
    // With its box switched off the lava needs no hero, so it starts by itself and the ticks up to
    // State_Erupt measure the rise alone: 256 high in 64 ticks, 4 a tick.
    lava.hbActivate.enabled = false;
    EXPECT_EQ(StepUntil([&] { return lava.state == &MSRisingLava::State_Erupt; }, 200), 64);
    float highest = 0;
    int left = 0, right = 0;
    const int erupted = StepUntil(
        [&] {
            // The lambda runs after each tick, so it both samples the column and decides when to
            // stop. The first kBubbleTicks allow a low bubble at most; from tick 37 until
            // eruptDuration the column must stand at its full 256.
            if (lava.timer <= MSRisingLava::kBubbleTicks) {
                EXPECT_LE(lava.lavaColumnOffset, MSRisingLava::kBubbleHeight);
            }
            if (lava.timer >= 37 && lava.timer < lava.eruptDuration) {
                EXPECT_EQ(lava.lavaColumnOffset, 256);
            }
            highest = std::max(highest, lava.lavaColumnOffset);
            for (const ProjectileBasic& fireball : ProjectileBasic::Active()) {
                // A fireball is counted again on every tick it is in flight, so left and right are
                // sightings, not numbers of fireballs. That is why the checks below ask just for
                // more than zero.
                if (fireball.velocity.x > 0 && fireball.position.x > lava.position.x) ++right;
                if (fireball.velocity.x < 0 && fireball.position.x < lava.position.x) ++left;
            }
            return lava.state == &MSRisingLava::State_Fall;
        },
        300);
    EXPECT_EQ(highest, lava.eruptHeight);
    // 60 ticks until the column starts down, then 256 / 4 = 64 to sink, makes 124, give or take
    // one.
    EXPECT_NEAR(erupted, 60 + 256 / 4, 1) << "the column sinks from tick 60 at 4 a tick";
    EXPECT_GT(left, 0);
    EXPECT_GT(right, 0);
    // The body goes down at 3 a tick. 256 / 3 is 85 in whole numbers and leaves 1 over, so the
    // drop ends on tick 86.
    EXPECT_NEAR(StepUntil([&] { return lava.state == &MSRisingLava::State_Rise; }, 200), 256 / 3 + 1, 1);
    // It waits a full 256 below the place it was written at, which is the height it has to rise
    // again.
    EXPECT_EQ(lava.position.y, -700 - 256);
    EXPECT_EQ(StepUntil([&] { return lava.state == &MSRisingLava::State_Erupt; }, 200), 64)
        << "without an activation box it goes round again at once";
}

TEST_F(RisingLavaTest, AHeroInItsBoxSetsItOffItsColumnBurnsHimAndOnceItNeverRisesAgain) {
    Play(HXCharacterID::DADAZ, R"(
- {template: MS Rising Lava, name: Lava, at: [1400, -760], MSRisingLava: {once: true, eruptDuration: 200}}
)");
    MSRisingLava& lava = *FindObject<MSRisingLava>("Lava", Inactive::Include);
    ASSERT_FALSE(lava.activated);
    player->position.x = 1400;
    Step(1);
    ASSERT_TRUE(lava.activated) << "the hero stands in its box";
    const float health = player->health;
    // The wait ends at the first loss of health, so exactly one burn has been taken when it is
    // compared with kBurn.
    StepUntil([&] { return player->health < health; }, 200);
    EXPECT_EQ(player->health, health - MSRisingLava::kBurn);
    // Out of the box he is no longer burnt, and the lava must finish its eruption and its fall
    // without him.
    player->position.x = 1700;
    StepUntil([&] { return lava.state == &MSRisingLava::State_Fall; }, 800);
    StepUntil([&] { return lava.state == &MSRisingLava::State_Rise; }, 800);
    player->position.x = 1400;
    // 120 ticks in the box are well over the 64 a rise takes, so a second start would show as a
    // changed height below.
    Step(120);
    EXPECT_TRUE(lava.done);
    EXPECT_EQ(lava.position.y, -760 - 256);
}

using DrillSwarmTest = PlayerTest;

// Eight drills on an arc from 10 to 170 degrees, so each has 160 degrees to travel around the nest
// at a radius of 200.
constexpr std::string_view kNest = R"({template: MS Drill Swarm, name: Nest, at: [1300, -800],
   MSDrillSwarm: {drillCount: 8, radius: 200, startAngle: 10, stopAngle: 170, moveSpeed: 1.5, moveDelay: 400}})";

TEST_F(DrillSwarmTest, DrillsLeaveFiveTicksApartCrawlShutThroughTheGroundAndFlyTheirLanes) {
    Play(HXCharacterID::VADOD);
    MSDrillSwarm& nest = *Place<MSDrillSwarm>(kNest);
    StepUntil([&] { return nest.state == &MSDrillSwarm::State_Fly; }, 120);
    const auto& drills = nest.swarm.drills;
    std::vector<int> left(drills.Count(), 0);
    bool shutNearTheGround = true, openInTheAir = false;
    // Ticks count from 1 because 0 in left means that the drill has not yet left kWaiting.
    for (int tick = 1; tick <= 200; ++tick) {
        Step();
        for (int i = 0; i < drills.Count(); ++i) {
            if (left[i] == 0 && drills[i]->position != BurroSwarm::kWaiting) left[i] = tick;
            const float travelled = nest.swarm.drillAngle[i];
            // drillAngle is the number of degrees travelled since startAngle. With a radius of 200
            // the limit is 2400 / 200 - 1 = 11 degrees, the 1 keeping the check clear of the tick
            // on which the drill opens.
            if (left[i] != 0 && travelled < 2400 / nest.radius - 1)
                shutNearTheGround &= !drills[i]->hbWeakpoint.enabled;
            // 40 to 100 degrees travelled is 50 to 110 on the arc, high above the ground at both
            // ends. One open weak point on any tick is enough.
            if (travelled > 40 && travelled < 100) openInTheAir |= drills[i]->hbWeakpoint.enabled;
        }
    }
    for (int i = 1; i < drills.Count(); ++i) EXPECT_EQ(left[i] - left[i - 1], 5) << i;
    EXPECT_TRUE(shutNearTheGround);
    EXPECT_TRUE(openInTheAir);
    const Vec2 centre = nest.position;
    // The lanes repeat every four drills: with a radius of 200 they run at 200, 224, 200 and 176
    // from the centre.
    const float lanes[] = {0, 24, 0, -24};
    for (int i = 0; i < 4; ++i) {
        // A drill that has reached stopAngle is through with its arc and need not be on its lane
        // any more.
        if (nest.swarm.drillAngle[i] + nest.startAngle >= nest.stopAngle) continue;
        EXPECT_NEAR(Distance(drills[i]->position, centre), nest.radius + lanes[i], 0.5f) << i;
    }
}

TEST_F(DrillSwarmTest, DiggingInTurningCounterClockwiseHalvesTheHumByTheEffectsVolumeAndSoundsOnce) {
    Play(HXCharacterID::RERIR);
    const float volume = Settings::volumeSfx;
    // A setting other than 1 shows whether the hum is scaled by it: half of 0.4 is 0.2.
    Settings::volumeSfx = 0.4f;
    MSDrillSwarm& nest = *Place<MSDrillSwarm>(kNest);
    StepUntil([&] { return nest.state == &MSDrillSwarm::State_Fly; }, 120);
    // Cleared in flight, so the sounds of the drills leaving the nest are not counted as
    // burrowing.
    soundsPlayed.clear();
    StepUntil([&] { return nest.swarm.burrowSound; }, 400);
    Step();
    EXPECT_FLOAT_EQ(nest.swarm.targetVolume, 0.5f * 0.4f);
    // The last of eight drills leaves 7 * 5 = 35 ticks after the first, so 60 ticks give the
    // others time to dig in too, and still one sound may be played.
    Step(60);
    const int burrows = static_cast<int>(std::ranges::count_if(
        soundsPlayed, [](const std::string& name) { return name.starts_with("MS Burrow"); }));
    EXPECT_EQ(burrows, 1);
    EXPECT_LE(nest.swarm.audioChannel->volume, 0.4f);
    StepUntil([&] { return nest.state == &MSDrillSwarm::State_Default; }, 400);
    for (const auto& drill : nest.swarm.drills) {
        EXPECT_EQ(drill->position, BurroSwarm::kParked);
        EXPECT_EQ(drill->activationMode, NEVER_ACTIVE);
    }
    // The setting is static and would otherwise stay at 0.4 for the tests that follow.
    Settings::volumeSfx = volume;
}

TEST_F(DrillSwarmTest, ANestThatCouldNotFlyIsReportedWhereItIsWritten) {
    const std::vector<std::string> mistakes = MistakesIn(
        "templates:\n"
        "  Empty Nest: {template: MS Drill Swarm, MSDrillSwarm: {drillCount: 0}}\n"
        "  Pointlike Nest: {template: MS Drill Swarm, MSDrillSwarm: {radius: 0}}\n"
        "  Hasty Nest: {template: MS Drill Swarm, MSDrillSwarm: {moveDelay: 60}}\n"
        "  Mute Nest: {template: MS Drill Swarm, MSDrillSwarm: {sfxBurrow: []}}\n"
        "  Still Lava: {template: MS Rising Lava, MSRisingLava: {riseSpeed: 0, fallSpeed: 1}}\n");
    for (const int line : {2, 3, 4, 5, 6})
        EXPECT_THAT(mistakes, testing::Contains(testing::HasSubstr(fmt::format("test:{}:", line)))) << line;
}

}  // namespace
}  // namespace headlong
