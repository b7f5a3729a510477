/*
 * Checks the bit's cycle, its hurt delay and its spin by setting its counters by hand and stepping
 * a known number of ticks. The offset runs from the full distance, drawn back, to 0, fully out,
 * and the cycle timer returns to 0 once the bit is back. A test that needs the bit to hold still
 * gives it a delay far longer than the test.
 */
#include "game/stage_objects/ph/ph_drillbit.hpp"

#include "support/player_test.hpp"

namespace headlong {
namespace {

class PHDrillbitTest : public PlayerTest {
protected:
    Ref<PHDrillbit> PlayWithBit(std::string_view yaml) {
        Play(HXCharacterID::ZERIV, yaml);
        return FindObject<PHDrillbit>("Bit", Inactive::Include);
    }
};

TEST_F(PHDrillbitTest, ItCreepsOutAsAWarningShootsOutHoldsAndDrawsBack) {
    const auto bit = PlayWithBit(
        "- {template: Drill Bit, name: Bit, at: [1500, -760], PHDrillbit: {delay: 20, holdLength: 60, "
        "distance: -300, delayOffset: 0, soundRange: 1000}}");
    // Puts the bit at the start of its cycle, fully drawn back and silent, so the ticks below
    // count from zero.
    bit->genericTimer = 0;
    bit->offset = bit->distance;
    bit->soundPlayed = false;
    soundsPlayed.clear();
    Step(20);
    EXPECT_EQ(bit->offset, -300) << "waiting";
    Step(29);
    // 49 ticks in all: 20 of delay, then 29 of one pixel each, so -300 + 29 = -271.
    EXPECT_NEAR(bit->offset, -271, 0.01f) << "the warning creeps out a pixel a tick";
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Bit Grind"), 1);
    StepUntil([&] { return bit->offset == 0; }, 40);
    EXPECT_EQ(bit->position, Vec2(1500, -760));
    StepUntil([&] { return bit->offset < 0; }, 70);
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Bit Retract"), 1);
    const int back = StepUntil([&] { return bit->offset == -300; }, 60);
    // The step before already drew it back to -8. The other 292 pixels take 36 full moves of 8, to
    // -296, and a shorter 37th that stops at -300.
    EXPECT_EQ(back, 37) << "drawn back at 8 a tick";
    EXPECT_EQ(bit->genericTimer, 0) << "and the next cycle begins";
}

TEST_F(PHDrillbitTest, ABriefTouchDoesNotHurtButStayingOnThePointDoes) {
    const auto bit = PlayWithBit(
        "- {template: Drill Bit, name: Bit, at: [1000, -740], PHDrillbit: {delay: 100000, distance: 0}}");
    bit->damageDelay = 0;
    player->position = {1070, -768};
    Step(2);
    EXPECT_EQ(player->invincibilityTime, 0);
    // Two ticks of touch have begun the count without reaching damageDelayMax, so the hero is
    // unhurt.
    EXPECT_GT(bit->damageDelay, 0);
    player->position = {1400, -768};
    Step();
    EXPECT_EQ(bit->damageDelay, 0) << "leaving the point starts the count again";
    player->position = {1070, -768};
    StepUntil([&] { return player->invincibilityTime > 0; }, 10);
    EXPECT_GE(bit->damageDelay, bit->damageDelayMax);
}

TEST_F(PHDrillbitTest, ItsSpinKeepsTimeAtAnyFrameRate) {
    for (const float fps : {60.0f, 144.0f}) {
        framesPerSecond = fps;
        const auto bit =
            PlayWithBit("- {template: Drill Bit, name: Bit, at: [1500, -760], PHDrillbit: {delay: 100000}}");
        bit->turnSpeed = 0.01f;
        bit->turnOffset = 0;
        StepSeconds(1);
        // 0.01 a tick over 60 ticks is 0.6 at both rates; counted by frames, 144 a second would
        // give 1.44.
        EXPECT_NEAR(bit->turnOffset, 0.6f, 0.02f) << fps << " frames a second";
    }
}

}  // namespace
}  // namespace headlong
