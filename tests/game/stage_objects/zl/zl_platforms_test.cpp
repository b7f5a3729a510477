/*
 * Measures how three moving platforms travel and what they do to a hero standing on them: the
 * teacup, the scrambler and the turning ring. The teacup and ring tests spawn the object, wait
 * until it is active or in a known phase, and then compare a counted number of ticks with
 * arithmetic done by hand. The scrambler is posed directly from a clock value instead, so its
 * geometry is checked without stepping the game.
 */
#include <fmt/format.h>

#include "engine/physics/collider.hpp"
#include "game/stage_objects/zl/zl_circle_conveyor.hpp"
#include "game/stage_objects/zl/zl_scrambler.hpp"
#include "game/stage_objects/zl/zl_teacup.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

class ZLPlatformsTest : public PlayerTest {};

TEST_F(ZLPlatformsTest, ATeacupGlidesDownOntoItsFloorSlidesToItsEndAndStartsAgainFromAbove) {
    Play(HXCharacterID::ZERIV, R"(- template: Teacup
  name: Cup
  at: [1400, -600]
  ZLTeacup: {floorOffset: [-64, -32], endingPoint: [-400, 0]})");
    const auto cup = FindObject<ZLTeacup>("Cup");
    // The first pass is skipped: a respawn gives the counts below a known starting point.
    StepUntil([&] { return cup->phase == ZLTeacup::RESPAWN; }, 400);
    // One tick after the respawn the cup stands at its upper starting point, 160 right of and 80
    // above `start`.
    Step();
    const Vec2 start = cup->start;
    EXPECT_EQ(start, Vec2(1400, -600));
    EXPECT_EQ(cup->position, start + Vec2(160, 80));
    const int glide = StepUntil([&] { return cup->phase == ZLTeacup::SLIDING; });
    // From 80 above `start` to 32 below it; 112 / 1.5 = 74.7, so the 75th tick arrives.
    EXPECT_EQ(glide, 75);  // 112 pixels down at 1.5 a tick
    EXPECT_EQ(cup->position, start + Vec2(-64, -32));
    const int slide = StepUntil([&] { return cup->phase == ZLTeacup::RESPAWN; }, 200);
    // From -64 to -400 is 336 pixels, at 3 a tick.
    EXPECT_EQ(slide, 112);
    EXPECT_LE(cup->position.x, start.x - 400);
}

TEST_F(ZLPlatformsTest, AHeroStandingInACupGoesWithItAndTakesHalfItsStepForAJump) {
    Play(HXCharacterID::DADAZ, R"(- template: Teacup
  name: Cup
  at: [1000, -640]
  ZLTeacup: {startOffset: [-2, 1], endingPoint: [2000, 0]})");
    const auto cup = FindObject<ZLTeacup>("Cup");
    StepUntil([&] { return cup->object->IsActive() && cup->phase == ZLTeacup::SLIDING; });
    StandOn(cup->position + Vec2(0, 20), cup->object->Get<Collider>());
    const Vec2 before = player->position;
    Step();
    // The cup slides 3 pixels a tick and the hero moves with it, yet the velocity handed over for
    // a jump is half of that, 1.5.
    EXPECT_NEAR(player->position.x - before.x, 3, 1);
    EXPECT_EQ(player->platformVelocity, Vec2(1.5f, 0));
}

TEST_F(ZLPlatformsTest, ScramblerCapsulesStayLevelAtEveryTurnEitherWayRound) {
    Play(HXCharacterID::ZERIV, R"(- {template: Scrambler, name: Clockwise, at: [1400, -500]}
- {template: Scrambler, name: Mirrored, at: [1000, -300], ZLScrambler: {direction: FACING_LEFT}})");
    for (const std::string_view name : {"Clockwise", "Mirrored"}) {
        const auto scrambler = FindObject<ZLScrambler>(name);
        // Remembered from before any posing, to prove below that the capsules really moved.
        const Vec2 first = Vec2(scrambler->capsules[4]->Position());
        for (const float clock : {0.0f, 37.5f, 90.0f, 200.0f, 359.0f}) {
            scrambler->Pose(clock);
            for (const Ref<Object>& capsule : scrambler->capsules) {
                // The half-degree shift keeps a tiny negative tilt small: -0.01 is wrapped as 0.49
                // and comes back as -0.01, rather than as nearly 360.
                const float tilt = WrapAngle(capsule->Angle() + 0.5f) - 0.5f;
                EXPECT_NEAR(tilt, 0, 1e-2f) << name << " at " << clock;
            }
        }
        // Without this, a Pose that did nothing would pass the level check.
        EXPECT_NE(Vec2(scrambler->capsules[4]->Position()), first) << name << " turns";
    }
    const auto right = FindObject<ZLScrambler>("Clockwise");
    const auto left = FindObject<ZLScrambler>("Mirrored");
    right->Pose(30);
    left->Pose(30);
    // At the same clock the mirrored arm has the opposite angle; the negated one is wrapped so
    // that both are compared in the same range.
    EXPECT_NEAR(right->arms[0]->LocalAngle(), WrapAngle(-left->arms[0]->LocalAngle()), 1e-2f) << "mirrored";
}

TEST_F(ZLPlatformsTest, TheTurningRingCarriesAHeroOnItsTopAgainstItsTurnAndNobodyWhenItIsStill) {
    struct Case {
        float speed;
        float way;  ///< Of the hero's drift: -1 left, 0 none, 1 right.
    };
    // A positive speed carries the hero left and a negative one right. At 0.8 the expected drift
    // is 0.8 * 160 * 0.01 = 1.28 pixels a tick, or 12.8 over the ten ticks.
    for (const Case c : {Case{0.8f, -1}, Case{0, 0}, Case{-0.8f, 1}}) {
        SCOPED_TRACE(c.speed);
        Play(HXCharacterID::VADOD, fmt::format(R"(- template: Turning Ring
  name: Ring
  at: [1400, -600]
  ZLCircleConveyor: {{rotationSpeed: {}}})",
                                               c.speed));
        const auto ring = FindObject<ZLCircleConveyor>("Ring");
        StepUntil([&] { return ring->object->IsActive(); });
        // The ring's top is 128 above its centre.
        StandOn({1400, -600 + 128}, ring->object->Get<Collider>());
        const Vec2 was = player->position;
        const float picture = ring->childAngle;
        Step(10);
        const float drift = player->position.x - was.x;
        if (c.way == 0) {
            EXPECT_NEAR(drift, 0, 0.5f);
        } else {
            // 0.8 degrees a tick on a lever of the rim and the hero's half height, at 0.01.
            EXPECT_NEAR(drift, c.way * 10 * 0.8f * (128 + 32) * 0.01f, 2);
        }
        // The picture turns by the full speed each tick, 8 degrees in ten ticks at 0.8, with the
        // sign of the speed itself.
        EXPECT_NEAR(ring->childAngle - picture, 10 * c.speed, 1e-3f);
    }
}

}  // namespace
}  // namespace headlong
