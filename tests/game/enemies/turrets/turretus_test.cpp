/*
 * Checks the common turret's timing, its behaviour out of view and its part in the tutorial. The
 * turret counts up to a volley, fires one shell toward the hero and starts counting again; leaving
 * the view resets the count but does not stop a volley. In tutorial mode its health is held, so
 * blows cannot beat it until the matching flag of the `TutorialManager` is raised.
 */
#include "game/enemies/turrets/turretus.hpp"
#include "engine/animation/animator.hpp"
#include "game/items/pickups/item_core.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/story/tutorial/tutorial_manager.hpp"
#include "game/story/tutorial/tutorial_turrets.hpp"
#include "support/player_test.hpp"
#include "support/test_striker.hpp"

namespace headlong {
namespace {

// `PlaceTurret` sets a turret at a signed distance from the hero, and `ShotOf` returns the first
// live shot that has it as parent, or an empty `Ref`.
class TurretusTest : public PlayerTest {
protected:
    /// A turret `ahead` of the hero, who stands still, placed once the hero is ready.
    Ref<Turretus> PlaceTurret(float ahead, std::string_view fields = "") {
        return Place<Turretus>(
            fmt::format("{{template: Turretus, at: [{}, -776]{}}}", kStart.x + ahead, fields));
    }
    Ref<ProjectileBasic> ShotOf(const Turretus& turret) {
        for (ProjectileBasic& shot : ProjectileBasic::Active()) {
            if (shot.parentObject.Get() == &turret) return Ref<ProjectileBasic>(&shot);
        }
        return {};
    }
};

// Runs once with the turret on either side, as everything about the shell is mirrored. At 200
// ahead `toward` is -1, so the shell starts 32 to the left and flies at (-7, 6); at -200 it starts
// 32 to the right and flies at (7, 6).
TEST_F(TurretusTest, FiresOneShellTowardTheHeroAHundredTicksAfterComingIntoView) {
    for (const float ahead : {200.0f, -200.0f}) {
        SCOPED_TRACE(ahead);
        Play(HXCharacterID::ZERIV);
        const Ref<Turretus> turret = PlaceTurret(ahead);
        const int ticks = StepUntil([&] { return turret->state == &Turretus::State_Shooting; }, 300);
        EXPECT_EQ(ticks, 101);
        EXPECT_TRUE(turret->animator->IsPlaying("Shooting"));
        EXPECT_EQ(StepUntil([&] { return bool(ShotOf(*turret)); }, 60), 23);
        const Ref<ProjectileBasic> shot = ShotOf(*turret);
        ASSERT_TRUE(shot);
        const float toward = ahead > 0 ? -1.0f : 1.0f;
        EXPECT_EQ(Vec2(shot->position), turret->position + Vec2(32 * toward, 16));
        EXPECT_EQ(shot->velocity, Vec2(7 * toward, 6));
        EXPECT_EQ(shot->faction, turret->faction);
        // One shell a volley, and back to waiting after 45 ticks.
        StepUntil([&] { return turret->state == &Turretus::State_Default; }, 60);
        int shells = 0;
        for (const ProjectileBasic& each : ProjectileBasic::Active())
            shells += each.parentObject.Get() == turret.Get();
        // None is allowed as well as one, since the shell may already be gone when the volley
        // ends.
        EXPECT_LE(shells, 1);
        EXPECT_EQ(turret->shootTimer, 0);
    }
}

TEST_F(TurretusTest, OutOfViewItStartsItsCountAgainButFinishesAVolley) {
    Play(HXCharacterID::ZERIV);
    const Ref<Turretus> turret = PlaceTurret(200, ", Turretus: {startDelay: 40}");
    Step(10);
    // The start delay of 40 begins the count at 100 - 40 = 60, so ten ticks in view bring it above
    // that.
    EXPECT_GT(turret->shootTimer, 60);
    turret->position.x = kStart.x + 1200;
    Step();
    // Out of view the count goes back to 60, its starting value with this delay, and not to zero.
    EXPECT_EQ(turret->shootTimer, 60);
    turret->position.x = kStart.x + 200;
    StepUntil([&] { return turret->state == &Turretus::State_Shooting; }, 100);
    turret->position.x = kStart.x + 1200;
    // A result below the limit of 40 means that the shell did appear, even with the turret 1200
    // away.
    EXPECT_LT(StepUntil([&] { return bool(ShotOf(*turret)); }, 40), 40) << "a volley begun is finished";
}

TEST_F(TurretusTest, InTutorialModeOnlyAFreezeHoldsItUntilTheFlagIsRaised) {
    // Placed with the scene, as the tutorial's is, so that the tutorial's zone finds it among the turrets.
    Play(HXCharacterID::ZERIV,
         "- {template: Tutorial Manager}\n- {name: Striker, TestStriker: {}}\n"
         "- {template: Turretus, name: Turret, at: [1300, -776],"
         " Turretus: {tutorialMode: true, tutorialManager: Tutorial Manager, tutorialFlag: 2}}");
    const Ref<Turretus> turret = FindObject<Turretus>("Turret");
    const Ref<TestStriker> striker = FindObject<TestStriker>("Striker");
    const Ref<TutorialManager> manager = TutorialManager::OfScene();
    for (int blow = 0; blow < 3; ++blow) {
        // Invincibility left from the last blow would make the next one pass for a held turret, so
        // it is cleared before every strike.
        turret->invincibility = 0;
        striker->Strike(turret->position, 99);
        Step(2);
        EXPECT_EQ(turret->health, Turretus::kHeldHealth);
        EXPECT_NE(turret->state, &EnemyBase::State_Death);
    }
    // Three blows have landed and none counts as a freeze, so the tutorial still sees no frozen
    // turret.
    EXPECT_FALSE(TutorialTurrets::AnyFrozen());
    turret->invincibility = 0;
    striker->Freeze(turret->position);
    Step(2);
    EXPECT_EQ(turret->state, &EnemyBase::State_Frozen);
    EXPECT_TRUE(TutorialTurrets::AnyFrozen());
    turret->invincibility = 0;
    striker->Strike(turret->position, 5);
    Step(2);
    EXPECT_EQ(turret->state, &EnemyBase::State_Frozen) << "frozen, it still holds before the flag";
    // Index 2 is the `tutorialFlag` the turret was given; raising it ends tutorial mode on the
    // next tick and leaves 1 health.
    manager->barrierFlags[2] = true;
    Step();
    EXPECT_EQ(turret->health, 1);
    EXPECT_FALSE(turret->tutorialMode);
    turret->invincibility = 0;
    striker->Strike(turret->position, 1);
    // With its health down to 1, the weakest blow now beats it, and the core it drops is the sign
    // of its death.
    EXPECT_LT(StepUntil([&] { return CountActive<ItemCore>() > 0; }, 300), 300);
}

// With -1 there is no flag to wait for, so the first tick ends tutorial mode and leaves the usual
// health of 1.
TEST_F(TurretusTest, ATutorialTurretWithoutAFlagIsAnOrdinaryOneAtOnce) {
    Play(HXCharacterID::ZERIV);
    const Ref<Turretus> turret = PlaceTurret(300, ", Turretus: {tutorialMode: true, tutorialFlag: -1}");
    Step();
    EXPECT_FALSE(turret->tutorialMode);
    EXPECT_EQ(turret->health, 1);
}

}  // namespace
}  // namespace headlong
