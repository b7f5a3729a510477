/*
 * Places one laser emitter in a test stage and checks its firing cycle, its burning of the hero,
 * its pause out of view and the reports on bad settings. PlaceEmitter starts the stage and hands
 * back the live emitter. The tests then run ticks with Step or StepUntil and read the bolt slots
 * and timers straight from its fields.
 */
#include "game/stage_objects/bf/bf_laser_reflector.hpp"

#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include "game/hud/notices/warning.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

using testing::HasSubstr;

class ReflectorTest : public PlayerTest {
protected:
    // Fires to the right along the floor, well ahead of the hero.
    BFLaserReflector& PlaceEmitter(std::string_view fields = "", float x = 1300) {
        Play(HXCharacterID::ZERIV);
        // The extra fields are pasted right after fireOffset, so a caller's text has to open with
        // a comma, as in ", fireSpeed: 200"; empty text leaves the block valid.
        BFLaserReflector& emitter = *Place<BFLaserReflector>(fmt::format(
            "{{template: Laser Reflector, at: [{}, -750], BFLaserReflector: {{fireOffset: 0{}}}}}", x,
            fields));
        Step();
        return emitter;
    }
};

TEST_F(ReflectorTest, ABoltGrowsForSixteenTicksSlidesTwentyFourAndShrinksSixteenAfterItsWarning) {
    BFLaserReflector& emitter = PlaceEmitter();
    player->position.x = 900;
    const int toWarning = StepUntil([&] { return emitter.warned; }, 60);
    EXPECT_TRUE(FindFirst<Warning>()) << "a warning box before the shot";
    const int toShot = StepUntil([&] { return emitter.laserState[0] != BFLaserReflector::IDLE; }, 60);
    EXPECT_EQ(toShot, 30) << "30 ticks after its warning (reached at " << toWarning << ")";
    // The wait above ends on the tick the slot leaves IDLE, which is the first of the sixteen
    // growing ticks, so 15 remain.
    EXPECT_EQ(StepUntil([&] { return emitter.laserState[0] == BFLaserReflector::SLIDING; }, 60), 15);
    EXPECT_FLOAT_EQ(emitter.BoltLength(0), 128);
    EXPECT_EQ(StepUntil([&] { return emitter.laserState[0] == BFLaserReflector::SHRINKING; }, 60), 24);
    // Growing 128 in 16 ticks is 8 a tick, and 24 ticks of sliding at 8 give 192, hence 1492.
    EXPECT_NEAR(emitter.lasers[0]->object->Position().x, 1300 + 320 - 128, 0.01f);
    EXPECT_EQ(StepUntil([&] { return emitter.laserState[0] == BFLaserReflector::IDLE; }, 60), 16);
    EXPECT_TRUE(emitter.laserState[1] != BFLaserReflector::IDLE) << "the next shot in the next slot";
    EXPECT_TRUE(emitter.laserState[2] == BFLaserReflector::IDLE) << "at most two slots busy at once";
}

TEST_F(ReflectorTest, ABoltBurnsAHeroOnEveryTickItTouchesButNotWhileTheHeroIsInvincible) {
    BFLaserReflector& emitter = PlaceEmitter(", fireSpeed: 200");
    player->position = {1300 + 200, -768};
    StepUntil([&] { return emitter.laserState[0] == BFLaserReflector::SLIDING; }, 300);
    int burnt = 0;
    for (int tick = 0; tick < 24; ++tick) {
        // Place, speed, invincibility and damage are all put back before each check, so a hit on
        // one tick can neither push the hero away nor shield it on the next.
        player->position = {1300 + 200, -768};
        player->velocity = {};
        player->invincibilityTime = 0;
        player->healthDamage = 0;
        emitter.CollisionCheck(0);
        burnt += player->healthDamage >= 1;
        Step();
    }
    EXPECT_GE(burnt, 10) << "while the bolt slides over it";
    player->invincibilityTime = 30;
    player->healthDamage = 0;
    emitter.CollisionCheck(0);
    EXPECT_EQ(player->healthDamage, 0);
}

TEST_F(ReflectorTest, WatchingTheViewItsBeatPausesOffScreenAndResumesWhereItStopped) {
    BFLaserReflector& emitter = PlaceEmitter(", camCheck: true, fireSpeed: 400", 1200);
    Step(10);
    const float inView = emitter.laserTimer;
    EXPECT_GT(inView, 0);
    emitter.object->SetPosition(Vec2(9000, -750));
    emitter.position = {9000, -750};
    // Kept active, the distant emitter still runs, so a timer that stands still is the work of
    // camCheck.
    emitter.activationMode = ALWAYS_ACTIVE;
    Step(20);
    EXPECT_FLOAT_EQ(emitter.laserTimer, inView) << "out of view, it stops counting";
    emitter.object->SetPosition(Vec2(1200, -750));
    emitter.position = {1200, -750};
    Step(5);
    EXPECT_FLOAT_EQ(emitter.laserTimer, inView + 5) << "and goes on where it stopped";
}

TEST_F(ReflectorTest, AnEmitterWithoutBoltsOrWithAPathShorterThanABoltIsReported) {
    const std::vector<std::string> mistakes = MistakesIn(
        "templates:\n"
        "  Empty Emitter: {template: Laser Reflector, BFLaserReflector: {maxLasers: 0}}\n"
        "  Short Emitter: {template: Laser Reflector, BFLaserReflector: {laserDistance: 64}}\n");
    EXPECT_THAT(mistakes, testing::Contains(HasSubstr("test:2:")));
    EXPECT_THAT(mistakes, testing::Contains(HasSubstr("test:3:")));
    EXPECT_EQ(mistakes.size(), 2u) << fmt::format("{}", fmt::join(mistakes, "\n"));
}

}  // namespace
}  // namespace headlong
