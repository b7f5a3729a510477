/*
 * Meets a flamingo with a hero standing ready, and checks how it paces, turns, shoots and dies.
 * `Meet` sets up the scene and leaves the walker and the striker in the fixture, so every test
 * begins with it. The walker alternates strides, seen as changes of `targetStep`, with stands in
 * which it may turn or shoot.
 */
#include "game/enemies/walkers/flamingo.hpp"

#include "engine/render/sprite_renderer.hpp"
#include "game/items/pickups/item_core.hpp"
#include "game/items/pickups/item_crystal.hpp"
#include "game/items/projectiles/charge_beam.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "support/player_test.hpp"
#include "support/test_striker.hpp"

namespace headlong {
namespace {

class FlamingoTest : public PlayerTest {
protected:
    /// Once the hero stands ready, as a placed one would be met, and switched on by the view.
    void Meet(Vec2 at, std::string_view fields = "") {
        Play(HXCharacterID::ZERIV, "- {name: Striker, TestStriker: {}, at: [0, -200]}");
        HXStage::timeEnabled = true;
        striker = FindObject<TestStriker>("Striker");
        // `fields` goes inside the walker's own `Flamingo` block here, so it takes no leading
        // comma.
        const Ref<Flamingo> placed = Place<Flamingo>(
            fmt::format("{{template: Flamingo, at: [{}, {}], Flamingo: {{{}}}}}", at.x, at.y, fields));
        Step();
        // Placed while the stage runs, only its pool's copy is switched on by the view.
        walker = HXStage::CreateStageObject(placed->objectID, at.x, at.y).As<Flamingo>();
        ASSERT_TRUE(walker);
        Step();
    }

    int Beams() const { return CountActive<ChargeBeam>(); }

    Ref<Flamingo> walker;
    Ref<TestStriker> striker;
};

TEST_F(FlamingoTest, ShootsAtAHeroInItsBandAtMostOnceInThreeStridesAndWaitsFortyTicksLongerAfterAShot) {
    Meet(kStart + Vec2(200, -2));
    StepUntil([&] { return walker->hasShot; });
    EXPECT_EQ(Beams(), 1);
    EXPECT_EQ(walker->weaponCountdown, 3);
    const float stand = walker->targetStep;
    // A new `targetStep` marks the start of the next stride, so this wait measures what remains of
    // the stand after the shot: 40 + 40 + 1 = 81 ticks.
    const int wait = StepUntil([&] { return walker->targetStep != stand; });
    EXPECT_EQ(wait, 40 + 40 + 1) << "its stand lasts 40 ticks longer after a shot";
    // The stride that ended the wait above is already the first of the three.
    int strides = 1;
    float last = walker->targetStep;
    StepUntil(
        [&] {
            // The condition counts strides as it is polled, and does so before it looks at
            // `hasShot`, so a stride that begins on the tick of the shot is not lost.
            if (walker->targetStep != last) {
                ++strides;
                last = walker->targetStep;
            }
            return walker->hasShot;
        },
        1200);
    EXPECT_EQ(strides, 3);
    // Steps are measured leftward from `initX` and divided by 2.5, so a step of 50 would stand 20
    // to its left; the larger step therefore gives the lower bound.
    EXPECT_LE(walker->position.x, walker->initX - walker->minStep / 2.5f);
    EXPECT_GE(walker->position.x, walker->initX - walker->maxStep / 2.5f);
}

TEST_F(FlamingoTest, TurnsOnceAtAStandToFaceAHeroBehindItAndWaitsTwoTicksBeforeShooting) {
    // The hero is on its left, so facing right it must turn before it can shoot.
    Meet(kStart + Vec2(200, -2), "direction: FACING_RIGHT");
    StepUntil([&] { return walker->turning; });
    EXPECT_FALSE(walker->shoulderSprite->childSprite->IsEnabled()) << "its shoulder turns away";
    StepUntil([&] { return !walker->turning; });
    EXPECT_EQ(walker->direction, FACING_LEFT);
    EXPECT_TRUE(walker->hasTurned);
    EXPECT_FALSE(walker->hasShot);
    EXPECT_GE(StepUntil([&] { return walker->hasShot; }), 2);
    // Still facing left at the shot, it has not turned a second time in the same stand.
    EXPECT_EQ(walker->direction, FACING_LEFT);
}

TEST_F(FlamingoTest, FrozenItStopsTurningItsArtAndBeatenItBurstsIntoThreeCrystalsAndACore) {
    Meet(kStart + Vec2(400, -2));
    // Its body is well above its position, so the freeze and the blow are both aimed 80 higher.
    striker->Freeze(walker->position + Vec2(0, 80));
    StepUntil([&] { return walker->state == &EnemyBase::State_Frozen; });
    Step();
    // `useScaling` goes off in the ice, which is how the stop of its turning art is seen.
    EXPECT_FALSE(walker->useScaling);
    striker->Strike(walker->position + Vec2(0, 80), Hit{.damage = 100, .knockback = {2, 4}});
    StepUntil([&] { return walker->state == &EnemyBase::State_Death; });
    EXPECT_EQ(walker->invincibility, 0) << "no invincibility from the kill";
    const int ticks = StepUntil([&] { return !walker->object->IsActive(); });
    EXPECT_LE(ticks, 12) << "a short string of blasts";
    EXPECT_EQ(CountActive<ItemCrystal>(), 3);
    EXPECT_EQ(CountActive<ItemCore>(), 1);
    EXPECT_FALSE(walker->frontLegSpriteD) << "its legs go with it";
}

}  // namespace
}  // namespace headlong
