/*
 * Catches a hero on a swinging bar and checks when it lets him go and how fast. The angle 270 is
 * the bottom of the swing, and the sign of accel tells which way the bar moves. A bar at 270 with
 * accel 0 hangs still, while one at 270 with accel left goes on swinging. The plain bar holds its
 * rider until he jumps; the one that swings once throws him on its way back.
 */
#include "game/stage_objects/ph/ph_trapeze.hpp"

#include "support/player_test.hpp"

namespace headlong {
namespace {

class PHTrapezeTest : public PlayerTest {
protected:
    /// Its bar hangs at the hero's height, 144 below its pivot.
    Ref<PHTrapeze> PlayWithTrapeze(std::string_view templateName, float x = 1000) {
        Play(HXCharacterID::ZERIV,
             fmt::format("- {{template: {}, name: Bar, at: [{}, -624]}}", templateName, x));
        return FindObject<PHTrapeze>("Bar", Inactive::Include);
    }
};

TEST_F(PHTrapezeTest, AHeroCaughtStandingHangsStillAndAJumpThrowsItRight) {
    const auto bar = PlayWithTrapeze("Trapeze", 1200);
    // -624 - 144 = -768, so he is put at the bar without any speed to pass on to it.
    player->position = {1200, -768};
    StepUntil([&] { return bar->TargetPlayer() != nullptr; }, 30);
    EXPECT_EQ(bar->accel, 0);
    EXPECT_EQ(player->currentAnimation, "Rolling");
    Step(10);
    EXPECT_EQ(bar->ang, 270);
    EXPECT_EQ(player->position, bar->position);
    Tap(kJump);
    Step();
    EXPECT_FALSE(bar->TargetPlayer());
    EXPECT_NEAR(player->velocity.x, 8, 0.01f);
    EXPECT_NEAR(player->velocity.y, 0, 0.01f);
    EXPECT_TRUE(bar->cooldown);
    Step(5);
    // The cooldown set by the jump is what keeps the bar from taking him again at once.
    EXPECT_FALSE(bar->TargetPlayer()) << "not caught again while still touching";
}

TEST_F(PHTrapezeTest, ARiddenBarAtTheBottomExactlyStillMovingSwingsOn) {
    const auto bar = PlayWithTrapeze("Trapeze", 1200);
    player->position = {1200, -768};
    StepUntil([&] { return bar->TargetPlayer() != nullptr; }, 30);
    // Sets the bar exactly at the bottom with speed left, where a test of the angle alone would
    // take it for stopped.
    bar->ang = 270;
    bar->accel = 2.5f;
    Step();
    EXPECT_GT(bar->ang, 270);
    Step(200);
    EXPECT_TRUE(bar->TargetPlayer()) << "it swings on until its rider jumps";
}

TEST_F(PHTrapezeTest, ABarThatSwingsOnceThrowsItsRiderBackThroughTheBottomAndAnEmptyOneStopsDead) {
    const auto bar = PlayWithTrapeze("Trapeze Once", 1200);
    Hold(kRight);
    StepUntil([&] { return bar->TargetPlayer() != nullptr; }, 120);
    Release(kRight);
    EXPECT_GT(bar->accel, 0);
    float accelBefore = 0;
    StepUntil(
        [&] {
            // Sampled while the rider is still on, because the empty bar's accel is already 0 when
            // the wait ends.
            if (bar->TargetPlayer()) accelBefore = bar->accel;
            return !bar->TargetPlayer();
        },
        600);
    EXPECT_LT(accelBefore, 0) << "on the way back";
    EXPECT_EQ(bar->ang, 270);
    EXPECT_EQ(bar->accel, 0);
    EXPECT_LT(player->velocity.x, -7);
    EXPECT_FALSE(player->IsIn(&HXPlayer::State_Ball));
}

}  // namespace
}  // namespace headlong
