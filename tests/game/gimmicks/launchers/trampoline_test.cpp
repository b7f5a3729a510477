/*
 * Drops a hero on a trampoline band and follows the catch, the pull and the throw. TargetPlayer
 * tells whether the band holds somebody: it is set on the catch and null again after the throw or
 * when the rider is taken away. The remaining tests cover heroes whom the band must let go or
 * never catch.
 */
#include "game/gimmicks/launchers/angled_trampoline.hpp"

#include "game/runtime/collision/hx_collision.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

class TrampolineTest : public PlayerTest {
protected:
    // The hero starts 15 above the band, and fallSpeed is given as a positive number. On return
    // the band normally has its rider already.
    Ref<AngledTrampoline> DropOnBand(float fallSpeed) {
        Play(HXCharacterID::DADAZ, "- {template: Trampoline, at: [1300, -600]}");
        const auto band = AngledTrampoline::Active().First();
        player->position = {1300, -585};
        player->velocity = {0, -fallSpeed};
        player->onGround = false;
        player->state = &HXPlayer::State_InAir;
        StepUntil([&] { return band->TargetPlayer() != nullptr; }, 30);
        return band;
    }
};

TEST_F(TrampolineTest, ABandThrowsBackAsFastAsItWasHitButNeverTooSlowly) {
    // A fall at 3 is raised to the least throw of 5, while one at 12 comes back as 12.
    for (const auto [fall, thrown] : {std::pair{3.0f, 5.0f}, {12.0f, 12.0f}}) {
        const auto band = DropOnBand(fall);
        EXPECT_TRUE(player->IsIn(&HXPlayer::State_Ball));
        EXPECT_NEAR(band->launchMagnitude, thrown, 0.5) << fall;
        StepUntil([&] { return band->TargetPlayer() == nullptr; }, 60);
        EXPECT_NEAR(player->velocity.y, thrown, 0.5);
        EXPECT_NEAR(player->velocity.x, 0, 0.01);
        EXPECT_EQ(band->dismountTimer, 10);
    }
}

TEST_F(TrampolineTest, ARiderTakenAwayLeavesTheBandSlackAndThrowsNobody) {
    const auto band = DropOnBand(8);
    Step(2);
    ASSERT_GT(band->pullDistance, 0);
    // Takes the hero out of the ride without telling the band, which has to notice by itself on
    // the next tick.
    player->ReturnToGeneralState(false);
    player->velocity = {3, 0};
    Step();
    EXPECT_EQ(band->pullDistance, 0);
    EXPECT_EQ(band->pullSpeed, 0);
    Step(30);
    EXPECT_LE(player->velocity.y, 0);
}

TEST_F(TrampolineTest, ItCatchesNeitherAWalkerNorOneFromBelow) {
    Play(HXCharacterID::DADAZ, "- {template: Trampoline, at: [1300, -760]}");
    const auto band = AngledTrampoline::Active().First();
    Hold(kRight);
    Step(60);
    EXPECT_FALSE(band->TargetPlayer());
    ReleaseAll();
    // Rising into it from below, overlapping it but not yet above it.
    band->position.y = -700;
    player->position = {1300, -728};
    player->velocity = {0, 3};
    player->onGround = false;
    player->state = &HXPlayer::State_InAir;
    Step(2);
    // Proves that the boxes do overlap, so the missing catch comes from the direction and not from
    // a miss.
    EXPECT_TRUE(HXCollision::CheckOOBB(*player, player->hbTouch, *band, band->hbBar));
    EXPECT_FALSE(band->TargetPlayer());
}

}  // namespace
}  // namespace headlong
