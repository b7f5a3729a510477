/*
 * Drops the player from the air onto different rails and checks whether it starts to grind, at
 * what speed, and with which sounds and effects. PlayOver starts a stage with one rail and DropOn
 * puts the player above it, so the two are called in that order. Each test then waits for the
 * grinding state or for plain ground contact, depending on whether the rail should take the
 * player.
 */
#include "game/gimmicks/rides/grind_rail.hpp"

#include <fmt/format.h>

#include "engine/audio/audio_source.hpp"
#include "game/items/effects/spark.hpp"
#include "game/lighting/water/splashes.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

class GrindRailTest : public PlayerTest {
protected:
    static constexpr Vec2 kRail{1100, -700};

    void PlayOver(std::string_view rail, std::string_view fields = "{}") {
        Play(HXCharacterID::ZERIV,
             fmt::format("- {{template: {}, at: [{}, {}], GrindRail: {}}}", rail, kRail.x, kRail.y, fields));
    }

    /// Drops the player onto the rail, moving sideways.
    void DropOn(float xSpeed) {
        // Put in the air by hand, 200 along and 60 above the rail's origin and already falling, so
        // that each landing starts from the same place.
        player->state = &HXPlayer::State_InAir;
        player->onGround = false;
        player->position = kRail + Vec2(200, 60);
        player->velocity = {xSpeed, -2};
    }
};

TEST_F(GrindRailTest, ALandingGrindsWithOneRaspOneLoopAndAStreamOfSparks) {
    PlayOver("Grind Rail");
    DropOn(-4);
    StepUntil([&] { return player->IsIn(&HXPlayer::State_GrindRail); }, 60);
    EXPECT_EQ(player->direction, FACING_LEFT) << "it faces the way it came";
    EXPECT_TRUE(player->audioChannel[HXPlayer::CHANNEL_GRINDRAIL]->IsPlaying());
    Step(20);
    EXPECT_TRUE(player->IsIn(&HXPlayer::State_GrindRail));
    // Twenty ticks into the grind, so a sound started anew every tick would be counted many times.
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Rail Start"), 1);
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Grind Loop"), 1);
    EXPECT_GE(CountActive<Spark>(), 4);

    // A jump leaves the rail, whose cool-down keeps it from taking the player back at once.
    Tap(kJump);
    EXPECT_GT(player->grindrailCooldownTimer, 0);
    StepUntil([&] { return player->onGround; }, 120);
    EXPECT_FALSE(player->IsIn(&HXPlayer::State_GrindRail));
}

TEST_F(GrindRailTest, ABoostRailRaisesASlowLandingToItsSpeedAndLeavesAFastOneAlone) {
    const struct {
        // A landing at 3 is raised to the targetVelocity of 8, while one at 12 is already faster
        // and must not be slowed to it.
        float landing;
        float after;
    } kCases[] = {{3, 8}, {12, 12}};
    for (const auto& [landing, after] : kCases) {
        PlayOver("Boost Rail", "{targetVelocity: 8}");
        DropOn(landing);
        StepUntil([&] { return player->IsIn(&HXPlayer::State_GrindRail); }, 60);
        EXPECT_NEAR(player->groundVel, after, 0.3) << landing;
        EXPECT_EQ(player->direction, FACING_RIGHT);
    }
}

TEST_F(GrindRailTest, AWaterRailThrowsDropletsAndAHollowOneIsOnlyGround) {
    PlayOver("Water Rail");
    DropOn(4);
    StepUntil([&] { return player->IsIn(&HXPlayer::State_GrindRail); }, 60);
    Step(10);
    EXPECT_GE(CountActive<TinySplash>(), 4);
    EXPECT_EQ(CountActive<Spark>(), 0);

    PlayOver("Hollow Rail");
    DropOn(4);
    StepUntil([&] { return player->onGround; }, 60);
    // Ten ticks give the rail time to take the player, so still being in the ground state means it
    // never will by mere contact.
    Step(10);
    EXPECT_TRUE(player->IsIn(&HXPlayer::State_Ground));
}

TEST_F(GrindRailTest, ARailWaitsForThePlayersCoolDown) {
    PlayOver("Grind Rail");
    DropOn(2);
    // Falling 60 at 2 or more a tick takes at most 30 ticks, and the 5 after landing make 35, so a
    // timer of 40 that loses 1 a tick is still running at the check.
    player->grindrailCooldownTimer = 40;
    StepUntil([&] { return player->onGround; }, 60);
    Step(5);
    EXPECT_FALSE(player->IsIn(&HXPlayer::State_GrindRail));
}

}  // namespace
}  // namespace headlong
