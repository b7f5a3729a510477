/*
 * Meets four kinds of enemy one at a time and drives each to a chosen moment by writing its
 * timers, position, health or state, then steps the game and reads back what it did. Shots,
 * blasts, notices and dropped cores are counted through their pools of active objects. Where an
 * enemy stands relative to the camera matters throughout, since several of them hold their timers
 * while out of view.
 */
#include "engine/animation/animator.hpp"
#include "engine/render/renderer.hpp"
#include "game/enemies/beasts/crustaceon.hpp"
#include "game/enemies/beasts/dart_hog.hpp"
#include "game/enemies/beasts/dino_walker.hpp"
#include "game/enemies/beasts/drake_fly.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/effects/sparkle.hpp"
#include "game/items/pickups/item_core.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "support/enemy_test.hpp"

namespace headlong {
namespace {

class BeastsTest : public EnemyTest {};

// Struck down in the middle of its shooting state, the crab must still end up in its second form:
// full health again, a short invincibility and no core. The core comes with the second death, so a
// count of 0 here and 1 at the end shows that it is paid once.
TEST_F(BeastsTest, TheCrabsFirstDeathOnlyBreaksItsShellEvenAsItSpits) {
    const auto crab = Meet<Crustaceon>("Crustaceon", {300, 0});
    const float startHealth = crab->startHealth;
    StepUntil([&] { return crab->state == &Crustaceon::State_Shooting; }, 400);
    Kill(*crab);
    Step();
    EXPECT_EQ(crab->state, &Crustaceon::State_Teeth);
    EXPECT_TRUE(crab->pinchMode);
    EXPECT_EQ(crab->health, startHealth);
    EXPECT_NEAR(crab->invincibility, 10, 1);
    Step();
    EXPECT_EQ(crab->animator->StateName(), "Teeth") << "nothing of the shell's state replaces the jaws' clip";
    EXPECT_EQ(CountActive<ItemCore>(), 0);

    EXPECT_LT(StepUntil([&] { return crab->animator->StateName() == "Teeth_Jump"; }, 200), 200)
        << "the jaws hop";
    EXPECT_LT(crab->velocity.x, 0) << "towards the hero";
    // The breaking shell left about 10 ticks of invincibility; they run out before the second
    // death is tried.
    StepUntil([&] { return crab->invincibility <= 0; });
    Kill(*crab);
    Step();
    EXPECT_EQ(crab->state, &EnemyBase::State_Death);
    StepUntil([&] { return !crab->object->IsActive(); }, 300);
    EXPECT_EQ(CountActive<ItemCore>(), 1);
}

// Freezing sets the animator's speed to 0, so the change to jaws has to restore it as well as drop
// the ice; otherwise the jaws would stay stuck on one picture.
TEST_F(BeastsTest, AFrozenCrabThatIsBeatenBreaksOutOfItsShellAsJaws) {
    const auto crab = Meet<Crustaceon>("Crustaceon", {300, 0});
    striker->Freeze(crab->position);
    Step();
    ASSERT_EQ(crab->state, &EnemyBase::State_Frozen);
    Step();
    EXPECT_EQ(crab->animator->speed, 0);
    Kill(*crab);
    Step();
    EXPECT_EQ(crab->state, &Crustaceon::State_Teeth);
    EXPECT_EQ(crab->health, crab->startHealth);
    EXPECT_EQ(crab->animator->speed, 1) << "the jaws move again";
    EXPECT_FALSE(crab->iceBlock);
    EXPECT_EQ(CountActive<ItemCore>(), 0);
}

TEST_F(BeastsTest, OutOfViewTheCrabHoldsItsShotAndItsJawsTheirHop) {
    const auto crab = Meet<Crustaceon>("Crustaceon", {450, 0});
    Step(5);
    EXPECT_EQ(crab->shootTimer, crab->shootFrequency - 20) << "it spits 20 ticks after it comes into view";
    crab->pinchMode = true;
    crab->state = &Crustaceon::State_Teeth;
    crab->position.x = HXCamera::stageCamera->right + 140;  // more than 100 pixels beyond the view
    Step(5);
    ASSERT_TRUE(crab->onGround);
    // Each tick out of view the timer is held to -5 and then gains 1 for standing on the ground,
    // so five ticks still end at -4 instead of climbing. The check for ground above is needed for
    // that 1.
    EXPECT_EQ(crab->shootTimer, -5 + 1)
        << "held at -5 and counted on the ground: once near, it hops 35 ticks on";
}

TEST_F(BeastsTest, TheHogLoosesItsDartsAsItDiesOnlyWhileLoaded) {
    for (const bool loaded : {true, false}) {
        SCOPED_TRACE(loaded);
        const auto hog = Meet<DartHog>("DartHog", {450, 0});  // out of view: it has not fired
        // A set flag means the darts are spent, so the loaded hog is the one with it cleared.
        hog->hasShot = !loaded;
        Kill(*hog);
        StepUntil([&] { return !hog->object->IsActive(); }, 300);
        EXPECT_EQ(CountActive<ProjectileBasic>(), loaded ? 7 : 0);
    }
}

TEST_F(BeastsTest, TheHogFansSevenDartsOverItsBackThenReloadsShielded) {
    const auto hog = Meet<DartHog>("DartHog", {450, 0});
    // Brought into view with its timer well advanced, it begins to shoot within 10 ticks instead
    // of after a full wait.
    hog->position.x = kStart.x + 200;
    hog->shootTimer = 150;
    StepUntil([&] { return hog->state == &DartHog::State_Shooting; }, 10);
    ASSERT_EQ(CountActive<Sparkle>(), 1);
    for (Sparkle& sparkle : Sparkle::Active()) {
        EXPECT_EQ(sparkle.object->LocalScale(), Vec3(2, 2, 1)) << "a big sparkle as it starts to shake";
    }
    ASSERT_EQ(CountActive<Warning>(), 1);
    for (Warning& warning : Warning::Active()) {
        EXPECT_TRUE(warning.left && warning.right && !warning.top && !warning.bottom);
        EXPECT_EQ(warning.parentObject, hog->object);
    }

    StepUntil([&] { return hog->hasShot; }, 200);
    std::vector<const ProjectileBasic*> darts;
    for (ProjectileBasic& dart : ProjectileBasic::Active()) darts.push_back(&dart);
    std::sort(darts.begin(), darts.end(), [](auto* a, auto* b) { return a->angle < b->angle; });
    ASSERT_EQ(darts.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        // The two axes have different speeds, so the fan is an oval: dart 1, at 30 degrees, flies
        // at about (6.93, 5), dart 3 straight up at (0, 10) and dart 6 at (-8, 0).
        const float a = 30.0f * static_cast<float>(i);
        EXPECT_NEAR(darts[i]->angle, a, 1e-3);
        EXPECT_NEAR(darts[i]->velocity.x, 8 * CosDeg(a), 1e-3);
        EXPECT_NEAR(darts[i]->velocity.y, 10 * SinDeg(a), 1e-3);
        EXPECT_EQ(darts[i]->direction, FACING_RIGHT) << "whichever way the hog faces";
    }
    StepUntil([&] { return hog->state == &DartHog::State_Reload; }, 300);
    StepUntil([&] { return !hog->hasShot; }, 60);
    EXPECT_GE(hog->invincibility, 19);
}

TEST_F(BeastsTest, TheWalkerMovesOnlyByItsClipsStepsBackwardsToo) {
    const auto walker = Meet<DinoWalker>("DinoWalker", {450, 0});
    walker->animator->SetEnabled(false);
    // Clears the speed its last step left behind; with the animator off, no clip can set a new
    // one.
    walker->groundVel = 0;
    const float x = walker->position.x;
    Step(60);
    EXPECT_FLOAT_EQ(walker->position.x, x) << "no step, no stride";

    walker->animator->SetEnabled(true);
    walker->direction = FACING_RIGHT;
    walker->walkDirection = -1;  // against its facing: the gait plays backwards
    // Facing right and walking backwards it moves left, so the left boundary is pushed far away
    // lest it turn there before the 180 ticks are over.
    walker->leftBoundary = -1e6f;
    bool stood = false;
    Step(120);
    EXPECT_LT(walker->animator->GetFloat("AnimationSpeed"), 0);
    EXPECT_LT(walker->position.x, x - 20);
    for (int i = 0; i < 60; ++i) {
        Step();
        stood = stood || walker->groundVel == 0;
    }
    EXPECT_TRUE(stood) << "each footfall stops it";
}

// The position and flash time are taken just after the blow and must not change while
// invincibility is above 4. From 20 down to 4 is 16 ticks, of which the steps before the loop may
// use two, hence at least 14 still ones. The cap of 30 ends the loop should the invincibility
// never run down.
TEST_F(BeastsTest, AStruckWalkerStandsStillInItsFlashUntilItsInvincibilityIsNearlyGone) {
    const auto walker = Meet<DinoWalker>("DinoWalker", {200, 0});
    Step(30);
    striker->Strike(walker->position, Hit{.damage = 1, .invincibility = 20});
    Step();
    ASSERT_EQ(striker->lastResult, DAMAGED);
    const Vec2 at = walker->position;
    const float flash = walker->flash.time;
    Step();
    int still = 0;
    while (walker->invincibility > 4 && still < 30) {
        EXPECT_EQ(walker->position, at);
        EXPECT_EQ(walker->animator->speed, 0);
        EXPECT_TRUE(walker->flash.on);
        EXPECT_EQ(walker->flash.time, flash) << "its flash waits too";
        Step();
        ++still;
    }
    EXPECT_GE(still, 14);
    Step(40);
    EXPECT_FALSE(walker->flash.on);
    EXPECT_NE(walker->position.x, at.x) << "it walks on";
}

TEST_F(BeastsTest, ABeatenWalkerShuddersWithBlastsWhereItStandsThenFallsApartAndLeavesACore) {
    const auto walker = Meet<DinoWalker>("DinoWalker", {200, 0});
    Step(30);
    Kill(*walker);
    Step();
    ASSERT_EQ(walker->state, &EnemyBase::State_Death);
    const Vec2 at = walker->position;
    int blasts = 0;
    const int frames = StepUntil(
        [&] {
            // Keeps the most blasts alive at one time, since early ones may be over before the
            // last appears.
            blasts = Max(blasts, CountActive<Explosion>());
            // Checked before the position, which has to hold only as long as the walker is there.
            if (!walker->object->IsActive()) return true;
            EXPECT_EQ(walker->position, at);
            return false;
        },
        60);
    EXPECT_NEAR(frames, 38, 1);
    EXPECT_GE(blasts, 4);
    ASSERT_FALSE(walker->parts.empty());
    for (const Ref<Renderer>& part : walker->parts)
        EXPECT_FALSE(part->IsEnabled()) << "its pictures fell apart";
    EXPECT_EQ(CountActive<ItemCore>(), 1);
}

TEST_F(BeastsTest, TheFlysBodySlidesRoundWhenItTurnsAndItsBurstWaits) {
    const auto fly = Meet<DrakeFly>("DrakeFly", {500, 100});
    fly->activationMode = ALWAYS_ACTIVE;
    fly->object->SetActive(true);
    Step();
    ASSERT_EQ(fly->body.Count(), 5);
    const float before = fly->targetXOffset[0];
    // The left end of its flight now lies at kStart.x + 100, and the fly is put 1 beyond it, so
    // the very next tick has to turn it round.
    fly->start = kStart + Vec2(fly->flyRange + 100, 100);  // in view
    fly->position.x = fly->start.x - fly->flyRange - 1;
    fly->direction = FACING_LEFT;
    Step();
    EXPECT_EQ(fly->direction, FACING_RIGHT);
    EXPECT_FLOAT_EQ(fly->targetXOffset[0], -before);
    EXPECT_LT(fly->shootTimer, -18);
    // The target has changed sign at once while the segment has barely begun to follow, so it
    // still lies to the right of it.
    EXPECT_GT(fly->body[0]->xOffset, fly->targetXOffset[0]) << "it slides over, not at once";
}

}  // namespace
}  // namespace headlong
