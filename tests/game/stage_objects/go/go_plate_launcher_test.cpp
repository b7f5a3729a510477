/*
 * Steps a placed plate launcher through its launches, counting the ticks between changes of state.
 * The first test watches a plate fly on the stage's timer with no rider; the second sends the hero
 * onto a tilted resting plate, which launches at once, and has it jump off in mid-flight. Both
 * find the plate by type, so each scene places a single one.
 */
#include "game/stage_objects/go/go_plate_launcher.hpp"

#include "game/player/hx_player.hpp"
#include "game/runtime/hx_stage.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

using PlateLauncherTest = PlayerTest;

TEST_F(PlateLauncherTest, ClimbsItsHeightInHalfItsFlightAndComesBackToRestOnTheSharedBeat) {
    Play(HXCharacterID::ZERIV, "- {template: GOPlateLauncher, at: [1300, -800]}");
    GOPlateLauncher& plate = *FindFirst<GOPlateLauncher>();
    StepUntil([&] { return plate.state == &GOPlateLauncher::State_Launch; }, 400);
    const int launchedAt = static_cast<int>(HXStage::platformTimer);
    EXPECT_EQ(StepUntil([&] { return plate.speed <= 0; }), 32);
    EXPECT_NEAR(plate.offset, 192, 8) << "at the top";
    EXPECT_EQ(StepUntil([&] { return plate.state == &GOPlateLauncher::State_Default; }), 31)
        << "back after 64";
    EXPECT_EQ(plate.position, plate.start);
    StepUntil([&] { return plate.state == &GOPlateLauncher::State_Launch; }, 400);
    // Adding 360 gives 180 whether the timer ran on or wrapped at 360 between the launches: 180 +
    // 360 and -180 + 360 both leave 180.
    EXPECT_EQ(Remainder(HXStage::platformTimer - launchedAt + 360, 360), 180) << "every 180 ticks";
}

TEST_F(PlateLauncherTest, RollsAHeroUpAndLetsItGoAlongItsUpAtAPress) {
    Play(HXCharacterID::ZERIV, "- {template: GOPlateLauncher, at: [1100, -800], angle: 30}");
    GOPlateLauncher& plate = *FindFirst<GOPlateLauncher>();
    Hold(kRight);
    StepUntil([&] { return plate.Rider() != nullptr; }, 120);
    ReleaseAll();
    EXPECT_TRUE(plate.state == &GOPlateLauncher::State_Launch) << "a catch launches a resting plate";
    Step(10);
    EXPECT_EQ(player->position, plate.position);
    Press(kJump);
    EXPECT_EQ(plate.Rider(), nullptr);
    // At 30 degrees the up direction is (-0.5, 0.866), so a release speed of 12 gives (-6,
    // 10.392).
    EXPECT_NEAR(player->velocity.x, -6, 0.01f);
    EXPECT_NEAR(player->velocity.y, 10.392f, 0.5f) << "less this tick's fall";
}

}  // namespace
}  // namespace headlong
