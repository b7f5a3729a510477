/*
 * Sends a hero through curved pipes and checks the path inside, the shot out of the far end, and
 * which approaches an opening accepts. The pipe moves through its states in order, from default
 * through the straight way in, the curve and the straight way out, and the tests wait on those
 * changes. Once the rider is out, it is the player's own inert ball state that shows the shot has
 * happened.
 */
#include "game/gimmicks/rides/pipe_tunnel.hpp"

#include <fmt/format.h>

#include "engine/render/sprite_renderer.hpp"
#include "game/items/effects/explosion.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class PipeTunnelTest : public PlayerTest {
protected:
    Ref<PipeTunnel> PlacePipe(std::string_view templateName, Vec2 at, std::string_view fields = "{}") {
        return Place<PipeTunnel>(
            fmt::format("{{template: {}, at: [{}, {}], PipeTunnel: {}}}", templateName, at.x, at.y, fields));
    }
};

TEST_F(PipeTunnelTest, AUTurnTakesARunnerRoundIn12TicksAndShootsItBackAsADamagingBall) {
    Play(HXCharacterID::ZERIV);
    const auto pipe = PlacePipe("Pipe Tunnel", {1400, -672});
    Hold(kRight);
    StepUntil([&] { return pipe->state == &PipeTunnel::State_TravelStraight; }, 120);
    EXPECT_TRUE(player->IsIn(&HXPlayer::State_Ball));
    // The rider is put on the middle line of the opening, 96 below the pipe's origin at -672,
    // whatever height it ran in at.
    EXPECT_EQ(player->position.y, -768);
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Pipe Enter"), 1);

    StepUntil([&] { return pipe->state == &PipeTunnel::State_TravelCurve; }, 60);
    EXPECT_EQ(StepUntil([&] { return pipe->state == &PipeTunnel::State_ExitStraight; }, 60), 12);
    // The way out lies at -568, 200 above the way in, which is the full width of the U-turn.
    EXPECT_NEAR(player->position.y, -568, 0.01);

    StepUntil([&] { return player->IsIn(&HXPlayer::State_Ball_Inert); }, 60);
    EXPECT_EQ(player->velocity, Vec2(-18, 0));
    EXPECT_EQ(player->direction, FACING_LEFT);
    EXPECT_TRUE(player->inertBallDealsDamage);
    EXPECT_EQ(player->genericTimer, 11);  // Its own tick has passed.
    Step();
    EXPECT_GT(player->attackPower, 3) << "it strikes as a ball";
    Step(2);
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Pipe Exit"), 1);
    EXPECT_GT(CountActive<SmokeBlast>(), 0);

    // Back in the opening at once, it is not taken for ten ticks.
    Release(kRight);
    StepUntil([&] { return !player->IsIn(&HXPlayer::State_Ball_Inert); }, 60);
    for (int tick = 0; tick < 20; ++tick) {
        // Put back in the opening before every tick, so the time until the pipe takes it again
        // depends on the pipe's delay alone. The loop ends at the first tick that does.
        player->position = {1264, -768};
        Step();
        if (pipe->state != &PipeTunnel::State_Default) break;
    }
    EXPECT_EQ(pipe->state, &PipeTunnel::State_TravelStraight);
    EXPECT_GE(pipe->timeSinceExit, PipeTunnel::kReentryDelay);
}

TEST_F(PipeTunnelTest, AnElbowShootsItsRiderStraightUpAndAnUpwardOpeningTakesOnlyWhatRises) {
    Play(HXCharacterID::VADOD);
    PlacePipe("Pipe Elbow", {1400, -672});
    Hold(kRight);
    StepUntil([&] { return player->IsIn(&HXPlayer::State_Ball_Inert); }, 240);
    EXPECT_EQ(player->velocity, Vec2(0, 18));
    EXPECT_EQ(player->currentAnimation, "Spring");
    // The elbow's way out is 100 right of its origin at 1400, and a shot straight up must not
    // drift from it.
    EXPECT_EQ(player->position.x, 1500);
    EXPECT_EQ(player->genericTimer, 23);
    Release(kRight);

    const auto upward =
        PlacePipe("Pipe Elbow", {3000, -472}, "{hbPipeEntry: [-20, -60, 20, -100], entryAngle: 90}");
    Step(80);
    // The pipe must still be empty here, or the two approaches below would not start from the same
    // state.
    ASSERT_EQ(upward->state, &PipeTunnel::State_Default);
    player->state = &HXPlayer::State_InAir;
    player->onGround = false;
    // The entry box reaches from 60 to 100 below the origin at -472, that is from -532 to -572, so
    // -560 is inside it and only the direction of movement is left to decide.
    player->position = {3000, -560};
    player->velocity = {0, -4};
    Step();
    EXPECT_EQ(upward->state, &PipeTunnel::State_Default) << "one falling onto it";
    // Set again because the tick before let the hero fall. The two tries differ only in the sign
    // of the speed.
    player->position = {3000, -560};
    player->velocity = {0, 4};
    Step();
    EXPECT_EQ(upward->state, &PipeTunnel::State_TravelStraight);
    EXPECT_EQ(player->position.x, 3000);
}

TEST_F(PipeTunnelTest, APipeCanMoveItsRiderToTheBackPlaneAndDrawItBehind) {
    Play(HXCharacterID::DADAZ);
    const auto pipe = PlacePipe("Plane Pipe", {1400, -672});
    Hold(kRight);
    StepUntil([&] { return pipe->state == &PipeTunnel::State_TravelCurve; }, 120);
    EXPECT_EQ(player->collisionLayer, MaskOf(PlaneLayerIDs::FG_PLANE_B));
    // Drawn at 1 while in the pipe and at 2 after leaving it, whereas the change of plane stays.
    EXPECT_EQ(player->object->Get<SpriteRenderer>()->sortingOrder, 1);
    StepUntil([&] { return player->IsIn(&HXPlayer::State_Ball_Inert); }, 120);
    EXPECT_EQ(player->collisionLayer, MaskOf(PlaneLayerIDs::FG_PLANE_B));
    EXPECT_EQ(player->object->Get<SpriteRenderer>()->sortingOrder, 2);
}

TEST_F(PipeTunnelTest, OpeningsThatFaceNoStraightWayAreRefused) {
    LoadStage();
    // An angle of 45 is not a quarter turn, so the pipe must report it as a fault when it is
    // placed. No hero is needed for that.
    Place("{template: Pipe Tunnel, PipeTunnel: {exitAngle: 45}}");
    EXPECT_THAT(TakeFaults(), ElementsAre(HasSubstr("0, 90, 180 or 270")));
}

}  // namespace
}  // namespace headlong
