/*
 * Exercises three things that push the player about: a geyser that holds and fires them, a
 * fountain that lifts them and a wind zone that drifts them. Each test puts the player into the
 * zone by hand, with state and speed set first, and measures the result after a few ticks.
 */
#include "game/gimmicks/launchers/geysers.hpp"

#include "game/items/effects/explosion.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

class GeyserTest : public PlayerTest {};

TEST_F(GeyserTest, AGeyserHoldsAPlayerInItsJetAndFiresItOnAPress) {
    Play(HXCharacterID::DADAZ,
         "- {template: Wall Geyser, at: [1200, -760], WallGeyser: {launchAngle: 90, "
         "hbTouch: [-24, 24, 24, -24]}}");
    const auto geyser = WallGeyser::Active().First();
    player->position = geyser->position;
    Step(2);
    ASSERT_EQ(geyser->targetPlayer.Get(), player.Get());
    // With a launchAngle of 90 the jet points right, so the player is held 40 pixels to that side
    // and later fired along positive x.
    EXPECT_EQ(player->position, geyser->position + Vec2(40, 0));
    EXPECT_TRUE(player->IsIn(&HXPlayer::State_Ball));

    Tap(kAttack);
    Step();
    EXPECT_FALSE(geyser->targetPlayer);
    EXPECT_FALSE(player->targetGimmick);
    EXPECT_NEAR(player->velocity.x, 14, 1);
    EXPECT_GE(player->invincibilityTime, 14);
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Geyser Shot"), 1);
    EXPECT_GT(CountActive<SmokeBlast>(), 0);

    // Back in the jet within its cooldown, it is not caught.
    player->position = geyser->position;
    player->velocity = {};
    Step(2);
    EXPECT_FALSE(geyser->targetPlayer);
}

TEST_F(GeyserTest, AFountainLiftsAFallingPlayerUpToItsLimit) {
    Play(HXCharacterID::DADAZ,
         "- {template: Water Fountain, at: [1200, -700], WaterFountain: {hoverHeight: 0}}");
    player->position = {1200, -680};
    player->velocity = {0, -4};
    player->onGround = false;
    Step(10);
    // The player enters falling at 4 and must be rising within ten ticks, at no more than 1.2
    // above the limit of 8.
    EXPECT_GT(player->velocity.y, 0);
    EXPECT_LE(player->velocity.y, 8 + 1.2f);
}

TEST_F(GeyserTest, WindDriftsAndLiftsOnlyThoseThatAreFree) {
    Play(HXCharacterID::DADAZ,
         "- {template: Wind Zone, at: [1200, -700], WindCollider: {pushSpeed: [2, 6]}}");
    player->position = {1200, -700};
    player->velocity = {};
    player->onGround = false;
    player->state = &HXPlayer::State_InAir;
    const float x = player->position.x;
    Step(10);
    // Sideways the wind moves the position, 2 pixels for 10 ticks making 20. Upwards it shows in
    // the speed, which settles near 6.
    EXPECT_NEAR(player->position.x - x, 20, 1);
    EXPECT_NEAR(player->velocity.y, 6, 0.5);

    // Standing, it is not lifted.
    Place("{template: Wind Zone, at: [1000, -700], WindCollider: {pushSpeed: [0, 6]}}");
    player->position = {1000, -768};
    player->onGround = true;
    // This second zone pushes straight up, so still being on the ground after five ticks shows
    // that its lift was not applied.
    Step(5);
    EXPECT_TRUE(player->onGround);
}

}  // namespace
}  // namespace headlong
