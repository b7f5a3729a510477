/*
 * Exercises two helpers that gimmicks use: a hold that takes a player, places it and hands it
 * back, and a watch that tells when a gimmick may reappear. The hold is driven the way a ride
 * would drive it, with Place before each tick and Release or LetGoIfTaken at the end. The watch is
 * only asked questions, and its answers depend on the order of the calls.
 */
#include "game/gimmicks/riders.hpp"

#include "game/gimmicks/respawn_watch.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

class RidersTest : public PlayerTest {};

TEST_F(RidersTest, ARideHoldsPlacesAndHandsBackItsRider) {
    Play(HXCharacterID::ZERIV);
    // Set to values that Take has to clear, so that the checks after it can fail.
    player->jumpAbilityFlag = true;
    player->boostCount = 2;
    player->groundVel = 6;
    RideHold hold;
    hold.Take(*player);
    EXPECT_TRUE(player->IsIn(&HXPlayer::State_Ball));
    EXPECT_FALSE(player->jumpAbilityFlag);
    EXPECT_EQ(player->boostCount, 0);

    for (int i = 0; i < 20; ++i) {
        hold.Place(Vec2(1200 + i, -600), 30);
        Step();
        // The tick after Place must not add any fall or speed of the player's own.
        EXPECT_EQ(player->position, Vec2(1200 + i, -600));
    }
    hold.Release({.velocity = Vec2(6, 8), .invincibility = 10});
    EXPECT_FALSE(hold);
    EXPECT_FALSE(player->IsIn(&HXPlayer::State_Ball));
    EXPECT_EQ(player->velocity, Vec2(6, 8));
    EXPECT_GE(player->invincibilityTime, 10);
    EXPECT_EQ(player->barTimer, 0) << "when a bar may take it again is the bars' own rule";
    Step(60);
    EXPECT_TRUE(player->onGround);
}

TEST_F(RidersTest, ARideLetsGoOfARiderThatSomethingElseHasTakenOnlyByItsOwnRule) {
    Play(HXCharacterID::ZERIV);
    RideHold hold;
    hold.Take(*player);
    // Leaving the ball state does not end the hold: the rider is still known, only InHeldState
    // turns false, and Release still gives it its speed.
    player->ReturnToGeneralState(true);
    EXPECT_EQ(hold.Rider(), player.Get());
    EXPECT_FALSE(hold.InHeldState());
    hold.Release({.velocity = Vec2(9, 9)});
    EXPECT_EQ(player->velocity, Vec2(9, 9)) << "handed back, whatever state it was in";

    hold.Take(*player);
    player->koStatus = HXPlayerKOStatus::KO_FALL;
    player->state = &HXPlayer::State_FallKO;
    hold.LetGoIfTaken();
    EXPECT_FALSE(hold);
    const Vec2 at = player->position;
    // The hold is empty now, so Place and Release must do nothing to the player it once held.
    hold.Place(at + Vec2(100, 0));
    hold.Release({.velocity = Vec2(3, 3)});
    EXPECT_EQ(player->position, at);
    EXPECT_NE(player->velocity, Vec2(3, 3));
}

TEST_F(RidersTest, AGimmickReappearsOnlyAfterItsStartHasBeenOutOfSight) {
    Play(HXCharacterID::ZERIV);
    // The player serves as the gimmick, since the watch asks for no more than a base object.
    HXBaseObject& gimmick = *player;
    RespawnWatch watch;
    const Vec2 seen = HXCamera::stageCamera->View().Centre();
    EXPECT_FALSE(watch.ShouldReappear(gimmick, seen));

    const Vec2 beyond =
        seen + Vec2(HXCamera::stageCamera->View().Size().x / 2 + gimmick.activationRange.x + 110, 0);
    // Being out of sight does not itself make it reappear. This call arms the watch, the next one
    // in view answers true and uses that up, and the last is false again.
    EXPECT_FALSE(watch.ShouldReappear(gimmick, beyond));
    EXPECT_TRUE(watch.readyToReset);
    EXPECT_TRUE(watch.ShouldReappear(gimmick, seen));
    EXPECT_FALSE(watch.ShouldReappear(gimmick, seen));
}

}  // namespace
}  // namespace headlong
