/*
 * Follows a stalactite through its whole cycle: hanging, shaking and falling, floating as a raft,
 * sinking, and growing back. A fall is started either by the hero's position, by a neighbour's
 * fall or by calling StartFall directly, and the tests switch off the ways they do not want
 * through the YAML fields. Heights grow upward, so falling speeds are negative.
 */
#include "game/stage_objects/ms/ms_stalactite.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/world.hpp"
#include "game/player/hx_player.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

using StalactiteTest = PlayerTest;

// Two spikes over the hero's path, a chain apart, hanging from 400 above the floor.
constexpr std::string_view kPair = R"(
- {template: MS Stalactite, name: First, at: [1300, -400], MSStalactite: {floatDuration: 0}}
- {template: MS Stalactite, name: Second, at: [1400, -400],
   MSStalactite: {playerActivation: false, activateNearbyStalactites: false, floatDuration: 0}}
)";

// The second spike has playerActivation off, so the first one's fall is the one thing here that
// can set it off.
TEST_F(StalactiteTest, AHeroBelowSetsItOffItShakesThenDropsAndItsNeighbourFollowsTenTicksLater) {
    Play(HXCharacterID::ZERIV, kPair);
    MSStalactite& first = *FindObject<MSStalactite>("First", Inactive::Include);
    MSStalactite& second = *FindObject<MSStalactite>("Second", Inactive::Include);
    player->position.x = 1300;
    StepUntil([&] { return first.state == &MSStalactite::State_Fall; }, 5);
    EXPECT_TRUE(second.state == &MSStalactite::State_Default);
    const int chained = StepUntil([&] { return second.state == &MSStalactite::State_Fall; }, 20);
    // The neighbour must be past tick 10, so the chain fires on tick 11 and not on 10.
    EXPECT_EQ(chained, 11) << "set off once its neighbour is more than 10 ticks into its fall";
    EXPECT_TRUE(second.chainActivation) << "a chained spike passes the chain on";
    // 11 ticks for the chain and 18 here make 29, one short of the 30 it shakes for, so it must
    // still hang at -400.
    Step(18);
    EXPECT_EQ(first.position.y, -400) << "it shakes in place for 30 ticks";
    float fastest = 0;
    StepUntil(
        [&] {
            // Falling velocity is negative, so the fastest fall is the smallest value.
            // kFastestFall is the lower bound it may not pass.
            fastest = std::min(fastest, first.velocity.y);
            return first.state == &MSStalactite::State_Ground;
        },
        120);
    EXPECT_GE(fastest, MSStalactite::kFastestFall);
    EXPECT_TRUE(first.Raft()->IsEnabled()) << "the landed rock is solid";
    EXPECT_NEAR(first.position.y, -800 + first.halfHeight - first.sensorOffsetY, 1) << "on the floor";
}

TEST_F(StalactiteTest, ItsFallingPointHurtsOnlyAHeroWhoIsNotInvincible) {
    // The stage is played afresh for each case. 300 is longer than the 120 ticks the wait may
    // last, so the guard covers the whole fall.
    for (const float invincible : {0.0f, 300.0f}) {
        Play(
            HXCharacterID::VADOD,
            R"(- {template: MS Stalactite, name: Spike, at: [1000, -560], MSStalactite: {playerActivation: false}})");
        player->invincibilityTime = invincible;
        MSStalactite& spike = *FindObject<MSStalactite>("Spike", Inactive::Include);
        spike.StartFall();
        const float health = player->health;
        // Stops at the first hit or at the landing. The vulnerable hero is thus compared after a
        // single hit, while the invincible one has to come through the complete fall.
        StepUntil([&] { return spike.state == &MSStalactite::State_Ground || player->health < health; }, 120);
        if (invincible > 0)
            EXPECT_EQ(player->health, health);
        else
            EXPECT_EQ(player->health, health - MSStalactite::kSpikeDamage);
    }
}

TEST_F(StalactiteTest, ARiderBobsWithTheRaftSinksWithItAndANewSpikeGrowsBackIntoPlace) {
    Play(HXCharacterID::DADAZ, R"(
- {template: MS Stalactite, name: Spike, at: [1300, -500], MSStalactite: {floatDuration: 240}}
)");
    MSStalactite& spike = *FindObject<MSStalactite>("Spike", Inactive::Include);
    spike.StartFall();
    StepUntil([&] { return spike.state == &MSStalactite::State_Ground; }, 120);
    // He is set down above the landed rock, since the bob is measured through his height and not
    // the raft's.
    StandOn({1300, spike.position.y + 40}, spike.Raft());
    float lowest = player->position.y, highest = player->position.y;
    StepUntil(
        [&] {
            // Sampled on every tick until the raft starts to sink, so the range covers the
            // floating time and leaves out the descent.
            lowest = std::min(lowest, player->position.y);
            highest = std::max(highest, player->position.y);
            return spike.state == &MSStalactite::State_Sink;
        },
        300);
    EXPECT_NEAR(highest - lowest, 2 * MSStalactite::kBobHeight, 1) << "one bob is 8 up and 8 down";
    const float onTop = player->position.y;
    Step(20);
    EXPECT_NEAR(onTop - player->position.y, 20, 1) << "carried down a pixel a tick";
    EXPECT_EQ(player->platformVelocity.y, -0.5f);
    const int sunk = StepUntil([&] { return spike.state == &MSStalactite::State_Emerge; }, 120);
    // The 20 ticks stepped above belong to the sinking too, so it lasts 101 ticks in all.
    EXPECT_EQ(sunk, 81);
    // The new spike starts kRegrowHeight above its old place and comes down into it. If it did not
    // end exactly at start, each cycle would shift it.
    EXPECT_EQ(spike.position, spike.start + Vec2(0, MSStalactite::kRegrowHeight));
    const int regrown = StepUntil([&] { return spike.state == &MSStalactite::State_Default; }, 120);
    EXPECT_EQ(regrown, 81);
    EXPECT_EQ(spike.position, spike.start);
    // Back in XY_RANGE it can be woken by range again, as it was before its first fall.
    EXPECT_EQ(spike.activationMode, XY_RANGE);
}

// Both spikes let go together, but High hangs 400 higher and 60 to the side, so Low lands while
// High is still in the air above it.
TEST_F(StalactiteTest, WithoutAFloatDurationTheRaftStaysForGoodAndSlidesOnlyOnceNoSpikeFallsOverIt) {
    Play(HXCharacterID::RERIR, R"(
- {template: MS Stalactite, name: Low, at: [1600, -600],
   MSStalactite: {floatDuration: 0, moveSpeed: -2, playerActivation: false, activateNearbyStalactites: false}}
- {template: MS Stalactite, name: High, at: [1660, -200],
   MSStalactite: {playerActivation: false, activateNearbyStalactites: false}}
)");
    MSStalactite& low = *FindObject<MSStalactite>("Low", Inactive::Include);
    MSStalactite& high = *FindObject<MSStalactite>("High", Inactive::Include);
    low.StartFall();
    high.StartFall();
    StepUntil([&] { return low.state == &MSStalactite::State_Ground; }, 120);
    Step(5);
    EXPECT_FALSE(low.canMove) << "the other spike still falls over it";
    EXPECT_EQ(low.position.x, 1600);
    StepUntil([&] { return high.state == &MSStalactite::State_Ground; }, 120);
    // With a moveSpeed of -2 the raft slides to the left, so once it is free its x must drop below
    // 1600.
    Step(60);
    EXPECT_TRUE(low.canMove);
    EXPECT_LT(low.position.x, 1600);
    // Far longer than the 240 ticks of floating used in the test above. A 0 taken as a time
    // already run out would have sunk the raft long before.
    Step(2000);
    EXPECT_TRUE(low.state == &MSStalactite::State_Ground) << "a float duration of 0 floats for ever";
}

}  // namespace
}  // namespace headlong
