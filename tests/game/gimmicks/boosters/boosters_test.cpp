/*
 * Sends the hero through rings, over ramps and through a gate, and checks the speed or bonus that
 * each gives. A ring holds on to its player and counts down `boostTimer`, so the ring is read
 * along with the hero. The gate's effect outlasts the passage and is followed until its trail has
 * gone.
 */
#include "game/gimmicks/boosters/boosters.hpp"

#include "game/gimmicks/boosters/speed_gate_tag.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

class BoosterTest : public PlayerTest {};

TEST_F(BoosterTest, ARingFiresAPlayerAlongItsAngleForItsDuration) {
    Play(HXCharacterID::ZERIV,
         "- {template: Boost Ring, at: [1300, -740], BoostRing: {angle: 30, duration: 20}}");
    const auto ring = BoostRing::Active().First();
    player->position = {1300, -740};
    Step();
    EXPECT_EQ(ring->targetPlayer.Get(), player.Get());
    EXPECT_EQ(player->currentAnimation, "BoostRing");
    EXPECT_GE(player->invincibilityTime, 14);
    // Still under the ring's hold: at 30 degrees a speed of 14 splits into about 12.1 across and 7
    // up.
    Step(5);
    // As the ring sets it, less one tick of the player's own gravity and drag.
    EXPECT_NEAR(player->velocity.x, 14 * CosDeg(30), 0.5);
    EXPECT_NEAR(player->velocity.y, 14 * SinDeg(30), 0.5);
    // With these the duration of 20 is over, and the ring must have let go of its player.
    Step(20);
    EXPECT_EQ(ring->boostTimer, 0);
    EXPECT_FALSE(ring->targetPlayer);
}

TEST_F(BoosterTest, AReversingRingFiresOneFacingLeftBack) {
    Play(HXCharacterID::ZERIV,
         "- {template: Boost Ring, at: [1300, -740], BoostRing: {reverseWhenLeft: true}}");
    const auto ring = BoostRing::Active().First();
    player->direction = FACING_LEFT;
    player->position = {1300, -740};
    Step(2);
    // The timer's sign carries the direction: below zero for one sent backwards, and it ends at
    // zero.
    EXPECT_LT(ring->boostTimer, 0);
    EXPECT_NEAR(player->velocity.x, -14, 0.5);
}

TEST_F(BoosterTest, ARampDoublesASlowEntryAndHoldsItsSpeed) {
    // Doubling alone would give 4 and 20. The expected 12 and 16 show that the slow entry is
    // raised further and the fast one held back.
    for (const auto [entry, leaving] : {std::pair{2.0f, 12.0f}, {10.0f, 16.0f}}) {
        Play(HXCharacterID::DADAZ, "- {template: Boost Ramp, at: [1200, -796]}");
        player->position.x = 1140;
        player->groundVel = entry;
        StepUntil([&] { return player->IsIn(&HXPlayer::State_Guard); }, 30);
        EXPECT_NEAR(player->groundVel, leaving, 1) << entry;
        EXPECT_EQ(player->currentAnimation, "GuardAir");
    }
}

TEST_F(BoosterTest, AGateStartsTheBonusWhoseTrailComesBackAsCrystals) {
    Play(HXCharacterID::DADAZ, "- {template: Speed Gate, at: [1300, -744]}");
    const auto gate = SpeedGate::Active().First();
    Hold(kRight);
    StepUntil([&] { return player->bonusBarTimer > 0; }, 120);
    EXPECT_NEAR(player->bonusBarTimer, SpeedGate::kBonus, 0.5);
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Speed Gate"), 1);
    StepSeconds(1);
    EXPECT_GT(CountActive<SpeedGateTag>(), 2);
    // Holds once the gate is out of the scene or no gate is active.
    EXPECT_FALSE(gate->object->IsActiveInScene() && SpeedGate::Active().Count());
    // With the key let go the run ends, and the tags it left can come back to the hero.
    Release(kRight);
    const int crystals = player->totalCrystals;
    StepUntil([&] { return CountActive<SpeedGateTag>() == 0; }, 900);
    EXPECT_GT(player->totalCrystals, crystals + 2);
}

}  // namespace
}  // namespace headlong
