/*
 * Spins a ring of arms about a drifting centre and fires from them on one shared timer. Each tick
 * State_Default runs the view delay, turns the ring and lets Drift place the body, then sets the
 * arms' angles and calls Volley for each once shootTimer passes kVolleyEvery. Drift has to come
 * first, because dust and shots start from the position it sets. Volley reads shootDelay to decide
 * whether an arm gives dust alone or a shot as well.
 */
#include "game/enemies/creatures/flash_mouth.hpp"

#include "engine/content/description.hpp"
#include "engine/physics/collider.hpp"
#include "game/items/effects/dust.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kNearView = 64;  ///< Pixels beyond the view, within which its delay runs.
constexpr float kDustOut = 45;   ///< Pixels from its middle.
constexpr float kMuzzle = 50;
constexpr float kDustShare = 0.5f;  ///< Of the shots' speed.
constexpr float kOffscreenLife = 50;
constexpr float kBlindTicks = 100;  ///< Of a shot that ignores the terrain.

}  // namespace

DESCRIBE_CLASS(FlashMouth, EnemyBase) {
    FIELDS(arms, rotationSpeed, targetAngle, moveRange, moveSpeed, moveOffset, shootDelayMax, shotVelocity,
           shotExplodeType, shotDamageElementType, disableOffscreenDelay, ignoreTerrain, projectileAnimator,
           sfxShoot);
}

void FlashMouth::Begin() {
    ChildSpritesOf(arms, *this);
    start = Vec2(object->Position());
    colliderB = object->Get<Collider>();
    RegularEnemy::Begin();
}

void FlashMouth::State_Default() {
    const float t = HXStage::deltaTime;
    if (OnScreen(kNearView, -kNearView, kNearView, -kNearView)) {
        shootDelay += t;
    } else {
        // Leaving the margin loses the whole wait: with shootDelayMax at 50 it must spend 50 more
        // ticks near the view.
        shootDelay = 0;
    }
    targetAngle = WrapAngle(targetAngle + rotationSpeed * t);
    Drift();
    shootTimer += t;
    const int n = arms.Count();
    for (int i = 0; i < n; ++i) {
        // The arms share the circle evenly: four of them stand at targetAngle plus 0, 90, 180 and
        // 270.
        const float armAngle = targetAngle + static_cast<float>(i) * 360 / static_cast<float>(n);
        if (arms[i]) arms[i]->angle = armAngle;
        if (shootTimer > kVolleyEvery) Volley(armAngle);
    }
    // Cleared after the loop, not inside it, or only the first arm would fire.
    if (shootTimer > kVolleyEvery) shootTimer = 0;
    InteractWithObjects();
}

void FlashMouth::Drift() {
    const float t = HXStage::deltaTime;
    for (int axis = 0; axis < 2; ++axis) {
        moveOffset[axis] += moveSpeed[axis] * t;
        if (moveOffset[axis] >= 360) moveOffset[axis] -= 360;
    }
    // Worked out afresh from start, so no error builds up. Equal speeds with phases of 90 and 0
    // trace an ellipse, beginning at its right end.
    position = {start.x + SinDeg(moveOffset.x) * moveRange.x, start.y + SinDeg(moveOffset.y) * moveRange.y};
}

// Out of the mouth end of each arm, away from where the arm points.
void FlashMouth::Volley(float armAngle) {
    const float a = armAngle + 180;
    const Vec2 way = Direction(a);
    Dust::Blow({.at = position + way * kDustOut, .velocity = way * (kDustShare * shotVelocity)});
    if (shootDelay < shootDelayMax && !disableOffscreenDelay) return;
    // With a delay of 50, the first arm to fire at 52 plays the sound and lifts shootDelay to 55,
    // which keeps the other arms silent.
    if (shootDelay < shootDelayMax + 5 && !disableOffscreenDelay) HXAudio::PlaySfx(sfxShoot);
    shootDelay = shootDelayMax + 5;
    const Ref<ProjectileBasic> shot = SpawnShot({.at = position + way * kMuzzle,
                                                 .velocity = way * shotVelocity,
                                                 .direction = direction,
                                                 .angle = a + 180,
                                                 .look = projectileAnimator,
                                                 .ending = shotExplodeType,
                                                 .owner = this,
                                                 .faction = faction,
                                                 .element = shotDamageElementType});
    if (!shot) return;
    shot->destroyWhenOffscreenFor = kOffscreenLife;
    if (ignoreTerrain) shot->timeBeforeCollisions = kBlindTicks;
}

void FlashMouth::OnHit(DamageResult result) {
    if (result == KILLED && colliderB) colliderB->SetEnabled(false);
}

}  // namespace headlong
