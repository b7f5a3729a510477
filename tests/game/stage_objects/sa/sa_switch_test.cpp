/*
 * Pushes switch blocks along their tracks and checks that the linked object moves in proportion.
 * Some tests hold a key and let the hero shove the block; others write position.x themselves and
 * then call UpdateMoveableObject with the x the block had before, which clamps the block to its
 * track and moves the linked object by the distance really covered. The parameterised tests repeat
 * the shove for four heroes and three frame rates.
 */
#include "game/stage_objects/sa/sa_switch.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/scene/world.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

/// A switch 64 wide at rest on the floor, its track 128 long, driving a shutter 192 up over the track.
constexpr std::string_view kSwitchAndGate = R"(
- {template: SA Shutter Gate, name: Gate, at: [1500, -800]}
- template: SASwitch
  name: Switch
  at: [1100, -768]
  SASwitch: {objectToMove: Gate, objectMoveDistance: [0, 192], switchMoveDistance: 128}
)";

class SwitchTest : public PlayerTest {
protected:
    // Looks the block up by name at every call and dereferences it at once, so Play must already
    // have placed a Switch.
    SASwitch& Switch() { return *FindObject<SASwitch>("Switch", Inactive::Include); }
    float GateY() { return FindObject("Gate", Inactive::Include)->Position().y; }
};

TEST_F(SwitchTest, LeaningOnItShovesItAlongItsTrackAndLiftsTheGateInProportion) {
    Play(HXCharacterID::DADAZ, kSwitchAndGate);
    SASwitch& block = Switch();
    Hold(kRight);
    // Ends on the block's first move, which leaves the hero's walk up to it out of the count. That
    // move and the 30 steps after it make the 31 ticks below: 62 pixels, which lifts the gate by
    // 62 / 128 * 192 = 93.
    StepUntil([&] { return block.position.x > 1100; }, 120);
    EXPECT_EQ(player->currentAnimation, "Pushing");
    Step(30);
    const float pushed = block.position.x - 1100;
    EXPECT_NEAR(pushed, 31 * 2, 2.5f) << "2 pixels a tick";
    EXPECT_NEAR(GateY(), -800 + pushed / 128 * 192, 0.01f);
    EXPECT_LT(player->position.x, block.position.x);
    EXPECT_TRUE(block.audioChannel->IsPlaying());

    StepUntil([&] { return block.position.x == 1228; }, 60);
    // The key is still held, so these steps press the block against the end of its track.
    Step(20);
    EXPECT_EQ(block.position.x, 1228) << "held at its far end";
    EXPECT_NEAR(GateY(), -800 + 192, 0.01f);
    EXPECT_FALSE(block.audioChannel->IsPlaying()) << "the grind ends soon after the block stops";
}

TEST_F(SwitchTest, FromTheFarSideItGoesBackButNeverPastItsStart) {
    Play(HXCharacterID::ZERIV, kSwitchAndGate);
    SASwitch& block = Switch();
    block.position.x = 1140;
    // The gate has to be moved along with the block: 40 of 128 lifts it 60, to -740. Otherwise it
    // would not match the block when the push back begins.
    block.UpdateMoveableObject(1100);
    player->position.x = 1220;
    player->direction = FACING_LEFT;
    Step();
    Hold(kLeft);
    StepUntil([&] { return block.position.x == 1100; }, 120);
    // The block is 64 wide, so its right side is 32 from its centre; the hero must not be drawn
    // into it.
    EXPECT_GE(player->position.x, 1100 + 32);
    Step(20);
    EXPECT_EQ(block.position.x, 1100);
    EXPECT_NEAR(GateY(), -800, 0.01f) << "the gate follows back down";
}

TEST_F(SwitchTest, ACallerMovingItPastItsTrackSeesItClampedAndTheLinkedObjectMovedOnlySoFar) {
    // A linked stage object that keeps its own position moves through it; any other through its pose.
    Play(HXCharacterID::RERIR, R"(
- {template: SA Shutter Gate, name: Gate, at: [1500, -800]}
- {name: Lift, at: [1700, -800], HXBaseObject: {activationMode: SKIP}}
- template: SASwitch
  name: Switch
  at: [1100, -700]
  SASwitch: {objectToMove: Gate, objectMoveDistance: [0, 200], switchMoveDistance: 100}
- template: SASwitch
  name: Lift Switch
  at: [1300, -700]
  SASwitch: {objectToMove: Lift, objectMoveDistance: [40, 100], switchMoveDistance: 100}
)");
    SASwitch& gateSwitch = Switch();
    gateSwitch.position.x = 1150;
    gateSwitch.UpdateMoveableObject(1100);
    EXPECT_NEAR(GateY(), -700, 0.01f) << "half the track, half the move";
    gateSwitch.position.x = 1400;
    // Asked for 1400, the block stops at 1200. Only the 50 from 1150 count, which is half the
    // track and 100 more for the gate, from -700 to -600.
    gateSwitch.UpdateMoveableObject(1150);
    EXPECT_EQ(gateSwitch.position.x, 1200);
    EXPECT_NEAR(GateY(), -600, 0.01f);

    SASwitch& liftSwitch = *FindObject<SASwitch>("Lift Switch", Inactive::Include);
    HXBaseObject& lift = *FindObject<HXBaseObject>("Lift", Inactive::Include);
    liftSwitch.position.x = 1250;
    // Clamped back to 1300, the block has covered nothing, so the lift must stay put. The check at
    // the end would show any drift left by this call.
    liftSwitch.UpdateMoveableObject(1300);
    EXPECT_EQ(liftSwitch.position.x, 1300) << "never before its start";
    liftSwitch.position.x = 1325;
    liftSwitch.UpdateMoveableObject(1300);
    // 25 of 100 is a quarter of the move [40, 100], so (10, 25) is added to the lift's (1700,
    // -800).
    EXPECT_EQ(lift.position, Vec2(1710, -775));
}

TEST_F(SwitchTest, ACrusherCreepsBackToItsFarEndWhileNobodyPushesIt) {
    Play(HXCharacterID::VADOD, "- {template: SASwitch Crusher, name: Crusher, at: [1100, -768]}");
    SASwitch& crusher = *FindObject<SASwitch>("Crusher", Inactive::Include);
    // It creeps whenever nobody pushes, so it is put back at its start to make the count exact:
    // 128 pixels in 128 ticks.
    crusher.position.x = 1100;
    EXPECT_EQ(StepUntil([&] { return crusher.position.x == 1228; }, 200), 128) << "1 pixel a tick";
}

class SwitchPushedBy : public SwitchTest, public testing::WithParamInterface<HXCharacterID> {};

TEST_P(SwitchPushedBy, EveryHeroCanShoveASwitchToItsFarEnd) {
    Play(GetParam(), kSwitchAndGate);
    Hold(kRight);
    EXPECT_GE(StepUntil([&] { return Switch().position.x == 1228; }, 240), 0);
}

class SwitchAtFrameRate : public SwitchTest, public testing::WithParamInterface<int> {};

TEST_P(SwitchAtFrameRate, APushMovesItAsFarInASecondAtAnyFrameRate) {
    // Set before Play, so the stage runs at this rate from its first frame.
    framesPerSecond = static_cast<float>(GetParam());
    Play(HXCharacterID::DADAZ, kSwitchAndGate);
    Hold(kRight);
    // Measuring starts only once the block is moving, so the walk up to it does not count.
    StepUntil([&] { return Switch().position.x > 1104; }, 240);
    const float from = Switch().position.x;
    StepSeconds(0.5f);
    // Half a second is 30 ticks, or 60 pixels: 15 frames at 30 a second, 72 at 144. Starting just
    // past 1104, the block stays short of its end at 1228, so the clamp does not cut the distance.
    EXPECT_NEAR(Switch().position.x - from, 60, 3) << "2 pixels a tick";
}

INSTANTIATE_TEST_SUITE_P(FrameRates, SwitchAtFrameRate, testing::Values(30, 60, 144));

INSTANTIATE_TEST_SUITE_P(Heroes, SwitchPushedBy,
                         testing::Values(HXCharacterID::ZERIV, HXCharacterID::DADAZ, HXCharacterID::RERIR,
                                         HXCharacterID::VADOD));

}  // namespace
}  // namespace headlong
