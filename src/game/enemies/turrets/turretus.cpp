/*
 * Runs the mortar as two states on one clock, `shootTimer`: the default state turns to the player
 * and counts up to a volley, and the shooting state fires one shell, then hands back with the
 * clock at 0. Both leave contact handling for last, so a state set there is not overwritten. In
 * tutorial mode each tick ends by setting the health again, until the lesson lets go.
 */
#include "game/enemies/turrets/turretus.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/story/tutorial/tutorial_manager.hpp"
#include "game/story/tutorial/tutorial_turrets.hpp"

namespace headlong {
namespace {

constexpr float kViewMargin = 32;  ///< Pixels beyond each edge of the view that still count as in it.
constexpr float kFaceRange = 10000;
constexpr Vec2 kMuzzle{32, 16};  ///< From its middle, the way it faces.

bool AnyTurretFrozen() {
    for (const Turretus& turret : Turretus::Active()) {
        if (turret.state == HXObjectState(&EnemyBase::State_Frozen)) return true;
    }
    return false;
}

// The comma operator runs the assignment while statics are initialized, so the hook is set without
// a call from elsewhere.
[[maybe_unused]] const bool kTeachesFreezing = (TutorialTurrets::anyFrozen = &AnyTurretFrozen, true);

}  // namespace

DESCRIBE_CLASS(Turretus, EnemyBase) {
    FIELDS(startDelay, shotVelocityX, shotVelocityY, shotType, projectileAnimator, sfxShoot, sfxProjectileHit,
           tutorialMode, tutorialManager, tutorialFlag);
}

void Turretus::CheckContent(const Node& where) const {
    RegularEnemy::CheckContent(where);
    // The flag later indexes `barrierFlags`, so a value out of range has to be caught here.
    if (tutorialFlag < -1 || tutorialFlag >= TutorialManager::kFlagCount) {
        const Node* at = where.Find("tutorialFlag");
        (at ? *at : where)
            .Report(fmt::format("`tutorialFlag` is a lesson flag from 0 to {}, or -1",
                                TutorialManager::kFlagCount - 1));
    }
}

void Turretus::Begin() {
    // A `startDelay` of 30 starts the clock at 70; one over 100 starts it below 0.
    shootTimer = kCycleTicks - startDelay;
    if (tutorialMode && !tutorialManager) tutorialManager = TutorialManager::OfScene();
    RegularEnemy::Begin();
}

void Turretus::Tick() {
    RegularEnemy::Tick();
    if (tutorialMode) HoldForTheLesson();
}

// After the state, so that a blow this tick has already been taken: only the flag lets it be beaten.
void Turretus::HoldForTheLesson() {
    // -1 is tested first, so it is never used as an index. While there is no manager, a flag of 0
    // or more keeps it held.
    const bool released =
        tutorialFlag == -1 || (tutorialManager && tutorialManager->barrierFlags[tutorialFlag]);
    if (released) {
        health = 1;
        // Stops the calls from Tick, which would otherwise put the health back to 1 after each
        // blow.
        tutorialMode = false;
    } else {
        health = kHeldHealth;
    }
}

void Turretus::FaceThePlayer() {
    if (const Ref<HXPlayer> player = HXStage::FindNearestPlayer(*this, kFaceRange)) {
        direction = player->position.x < position.x ? FACING_LEFT : FACING_RIGHT;
    }
}

void Turretus::State_Default() {
    FaceThePlayer();
    if (OnScreen(kViewMargin, kViewMargin, kViewMargin, kViewMargin)) {
        shootTimer += HXStage::deltaTime;
    } else {
        // Leaving the view restarts the wait in full; it does not pause it.
        shootTimer = kCycleTicks - startDelay;
    }
    if (shootTimer > kCycleTicks) {
        shootTimer = 0;
        hasShot = false;
        animator->Play("Shooting");
        state = &Turretus::State_Shooting;
    }
    InteractWithObjects();
}

void Turretus::State_Shooting() {
    shootTimer += HXStage::deltaTime;
    // Tested before the end of the volley, so a frame long enough to pass both marks still fires
    // its shell; `hasShot` stops later ticks from firing again.
    if (shootTimer > kShotAt && !hasShot) Shoot();
    if (shootTimer > kShootingTicks) {
        shootTimer = 0;
        animator->Play("Default");
        state = &Turretus::State_Default;
    }
    InteractWithObjects();
}

void Turretus::Shoot() {
    const float facing = SignOf(direction);
    SpawnShot({.at = {position.x + kMuzzle.x * facing, position.y + kMuzzle.y},
               .velocity = {shotVelocityX * facing, shotVelocityY},
               .direction = direction,
               .look = projectileAnimator,
               .ending = shotType,
               .sfxExplode = sfxProjectileHit,
               .owner = this,
               .faction = faction});
    HXAudio::PlaySfx(sfxShoot);
    hasShot = true;
}

}  // namespace headlong
