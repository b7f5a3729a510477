#include <fmt/format.h>

#include "game/items/projectiles/projectile_basic.hpp"
#include "game/rivals/zuvuv/racer_zuvuv.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

/// Racing Zuvuv at the start of a long floor that ends in a wall, with a leap marker and a leap-and-dash
/// marker along it.
class RacerZuvuvTest : public PlayerTest {
protected:
    Ref<RacerZuvuv> Line() {
        Play(
            HXCharacterID::ZERIV,
            fmt::format(
                "- {{template: RacerZuvuv, name: Racer, at: [{}, {}], RacerZuvuv: "
                "{{jumpLocations: [{}], jumpDashLocations: [{}]}}}}\n"
                "- {{template: Metal Terrain, at: [{}, -400], PathTerrain: {{path: 'by 200 0, fill -400'}}}}",
                kStart.x - 200, kStart.y, kStart.x + 200, kStart.x + 900, kStart.x + 2400));
        HXStage::timeEnabled = false;
        const Ref<RacerZuvuv> racer = FindObject<RacerZuvuv>("Racer", Inactive::Include);
        StepUntil(
            [&] { return racer->object->IsActiveInScene() && racer->state == &RacerZuvuv::State_Default; },
            60);
        return racer;
    }

    /// Steps until he has set off on his next leap, and returns where he left the ground.
    float NextLeap(RacerZuvuv& racer) {
        bool wasOnGround = racer.onGround;
        float from = 0;
        StepUntil(
            [&] {
                const bool leaps = wasOnGround && !racer.onGround && racer.velocity.y > 0;
                wasOnGround = racer.onGround;
                from = racer.position.x;
                return leaps;
            },
            900);
        return from;
    }
};

// In the air he takes a step by his vertical speed on top of the terrain's: his leaps rise twice their speed
// a tick.
TEST_F(RacerZuvuvTest, HisLeapsRiseTwiceTheirSpeedATick) {
    const Ref<RacerZuvuv> racer = Line();
    HXStage::timeEnabled = true;
    NextLeap(*racer);
    ASSERT_FALSE(racer->onGround);
    const float from = racer->position.y, speed = racer->velocity.y;
    Step();
    EXPECT_NEAR(racer->position.y - from, 2 * speed, 0.5f);
}

// He waits for the start; once the clock has run he keeps racing through any stop of it.
TEST_F(RacerZuvuvTest, HeStandsUntilTheStartThenRunsThroughAnyStopOfTheClock) {
    const Ref<RacerZuvuv> racer = Line();
    const float startX = racer->position.x;
    Step(60);
    EXPECT_FLOAT_EQ(racer->position.x, startX);
    EXPECT_EQ(racer->currentAnimation, "Idle");
    HXStage::timeEnabled = true;
    Step(2);
    HXStage::timeEnabled = false;
    Step(60);
    EXPECT_GT(racer->position.x, startX + 100);
    EXPECT_EQ(racer->currentAnimation, "Running");
}

// He leaps at a marker; at the other he leaps and dashes from the top, leaving standing gusts; at the wall he
// leaps it after 5 ticks pressed against it.
TEST_F(RacerZuvuvTest, HeLeapsAtMarkersDashesFromTheTopAndLeapsAtAWall) {
    const Ref<RacerZuvuv> racer = Line();
    HXStage::timeEnabled = true;
    EXPECT_NEAR(NextLeap(*racer), kStart.x + 200, 24);
    EXPECT_NEAR(NextLeap(*racer), kStart.x + 900, 24);
    int gusts = 0;
    StepUntil(
        [&] {
            for (ProjectileBasic& shot : ProjectileBasic::Active()) {
                if (shot.parentObject == racer) ++gusts;
            }
            return racer->state == &RacerZuvuv::State_Dash && racer->statePhase == 2;
        },
        300);
    EXPECT_GT(gusts, 0);
    StepUntil([&] { return racer->state == &RacerZuvuv::State_Default; }, 120);
    EXPECT_NEAR(racer->lastJumpLocation, racer->position.x, 24);

    racer->input.right = true;
    StepUntil([&] { return racer->onGround && racer->colliderWall; }, 900);
    const int pressed = StepUntil([&] { return !racer->onGround; }, 30);
    EXPECT_GE(pressed, 5);
    EXPECT_LE(pressed, 8);
}

// Put back near his start, as the looping track does at each lap, his markers fire again.
TEST_F(RacerZuvuvTest, HisMarkersFireAgainOnEachLap) {
    const Ref<RacerZuvuv> racer = Line();
    HXStage::timeEnabled = true;
    EXPECT_NEAR(NextLeap(*racer), kStart.x + 200, 24);
    StepUntil([&] { return racer->onGround && racer->position.x > kStart.x + 400; }, 300);
    racer->position.x = racer->start.x + 20;
    EXPECT_NEAR(NextLeap(*racer), kStart.x + 200, 24);
}

}  // namespace
}  // namespace headlong
