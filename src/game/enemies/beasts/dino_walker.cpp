/*
 * Runs two loops side by side: a walk paced by the clip and a laser volley paced by genericTimer.
 * Movement, an event of the clip, sets groundVel for State_Default to move by, while RunCharge
 * counts up, shows the glow and fires. walkDirection is where it goes and direction where it
 * looks, kept apart so that it can back away while facing a target. A hit holds up both loops,
 * because Tick then stops the clip and skips the state.
 */
#include "game/enemies/beasts/dino_walker.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kStaggerUntil = 4;  ///< Ticks of invincibility left, after a hit.
constexpr float kPlayerSight = 200;
constexpr float kEnemySight = 360;
constexpr float kFacingSlack = 40;
constexpr float kStepShake = 5;
constexpr float kGravity = 0.5f;
constexpr float kViewMargin = 40;       ///< Beside the view, it still charges.
constexpr float kChargeCarriesOn = 20;  ///< Ticks: past this, a charge finishes out of view.
constexpr float kGlowFrom = 30;         ///< Ticks into the charge; also when it stops turning.
constexpr float kFireAt = 60;
constexpr float kLaserGap = 10;  ///< Ticks between the lasers of a volley.
constexpr int kLastLaser = 4;
constexpr Vec2 kJaw{64, 12};
constexpr float kLaserSpeed = 20;
constexpr float kFirstLaserDip = 55;  ///< Degrees below its heading; each next one 5 less.
constexpr float kLaserStep = 5;

}  // namespace

DESCRIBE_CLASS(DinoWalker, EnemyBase) {
    FIELDS(chargeGlow, projectileAnimator, walkRange, walkSpeed, targetEnemies, sfxStep, sfxShoot,
           sfxExplosions);
    EVENTS(Movement);
}

void DinoWalker::Begin() {
    start = Vec2(object->Position());
    leftBoundary = start.x + walkRange.left;
    rightBoundary = start.x + walkRange.right;
    RegularEnemy::Begin();
}

// Struck, it stands stock-still until its invincibility has nearly run out; its death always runs.
void DinoWalker::Tick() {
    if (HXStage::objectsRegistered && IsStaggered()) {
        // The regular tick is skipped here, so the countdown has to happen in this branch or the
        // stagger would never end. State_Default sets the animator's speed back to 1 afterwards.
        invincibility -= HXStage::deltaTime;
        animator->speed = 0;
        scale.x = Facing();
        return;
    }
    RegularEnemy::Tick();
}

bool DinoWalker::IsStaggered() const {
    // Looks ahead to the value left after this tick's countdown. With a deltaTime of 1, an
    // invincibility of 6 still staggers and drops to 5; at 5 the regular tick takes over.
    return invincibility - HXStage::deltaTime > kStaggerUntil && flash.time <= kStaggerUntil &&
           state != &EnemyBase::State_Death;
}

void DinoWalker::State_Default() {
    FindTarget();
    animator->Play("Walking");
    Process360Movement();
    FeelForWalls();
    // Walking right while facing a player on the left gives the animator -walkSpeed, so the gait
    // matches the way it travels.
    const bool backwards =
        (direction == FACING_LEFT && walkDirection > 0) || (direction == FACING_RIGHT && walkDirection < 0);
    animator->SetFloat("AnimationSpeed", backwards ? -walkSpeed : walkSpeed);
    if (onGround) {
        velocity.y = 0;
    } else {
        position.y += velocity.y * HXStage::deltaTime;
        velocity.y -= kGravity * HXStage::deltaTime;
    }
    RunCharge();
    animator->speed = 1;
    InteractWithObjects();
}

void DinoWalker::FindTarget() {
    targetPlayer = HXStage::FindNearestPlayer(*this, kPlayerSight);
    if (!targetEnemies) return;
    targetEnemy = HXStage::FindNearestEnemy(*this, kEnemySight, faction);
    // At most one target is kept, and an enemy wins over a player. FaceTarget looks at
    // targetPlayer first, so leaving it set would hide the enemy.
    if (targetEnemy) targetPlayer = nullptr;
}

// Once for each wall it meets.
void DinoWalker::FeelForWalls() {
    // wallCollision stays set until contact ends; without it walkDirection would flip on every
    // tick against the wall. Only the walk turns here, and groundVel follows at the next Movement
    // event.
    if (colliderWall && !wallCollision) {
        wallCollision = true;
        walkDirection = -walkDirection;
    } else if (!colliderWall && wallCollision) {
        wallCollision = false;
    }
}

void DinoWalker::RunCharge() {
    // Out of view at 20 or less, the timer holds its value instead of resetting, so the charge
    // resumes where it stopped.
    if (OnScreen(0, 0, kViewMargin, -kViewMargin) || genericTimer > kChargeCarriesOn) {
        genericTimer += HXStage::deltaTime;
    }
    if (genericTimer > kFireAt) {
        FireLaser();
        if (lasersFired < kLastLaser) {
            ++lasersFired;
            // Stepping back by 10 rather than setting a value keeps any overshoot, so the beat
            // stays even. At one tick a frame the first laser leaves at 61, the timer drops to 51,
            // and the next leaves ten ticks later, until the fifth resets it to 0.
            genericTimer -= kLaserGap;
        } else {
            lasersFired = 0;
            genericTimer = 0;
        }
    } else if (genericTimer > kGlowFrom) {
        ShowCharge();
        activationMode = ALWAYS_ACTIVE;
    } else {
        activationMode = XY_RANGE;
    }
}

void DinoWalker::ShowCharge() {
    if (!chargeGlow) return;
    // The glow shrinks as it brightens: size 2 and clear at 30, size 1 and half opaque at 45, size
    // 0 and fully opaque at 60. Each step back between lasers makes it flare again.
    const float size = 4 - genericTimer / 15;
    chargeGlow->object->SetLocalScale({size, size, 1});
    chargeGlow->color = kWhite.WithAlpha((genericTimer - kGlowFrom) / kGlowFrom);
}

// Forward and down from its jaw, steeper first.
void DinoWalker::FireLaser() {
    const float theta = angle;
    // On level ground the volley runs from -55 to -35 degrees. Facing right, the first laser moves
    // about 11.5 across and 16.4 down per tick, the fifth 16.4 across and 11.5 down.
    const float a = theta - kFirstLaserDip + kLaserStep * static_cast<float>(lasersFired);
    const float c = CosDeg(theta);
    const float s = SinDeg(theta);
    const float facing = Facing();
    const Vec2 jaw{position.x + facing * kJaw.x * c + kJaw.y * s,
                   position.y + kJaw.y * c + facing * kJaw.x * s};
    SpawnShot({.at = jaw,
               .velocity = {facing * kLaserSpeed * CosDeg(a), kLaserSpeed * SinDeg(a)},
               .direction = direction,
               .angle = facing * a,
               .look = projectileAnimator,
               .ending = HXExplodeType::WHITEBURST,
               .owner = this,
               .faction = faction});
    HXAudio::PlaySfx(sfxShoot);
}

void DinoWalker::Movement(float distance) {
    if (genericTimer < 0) return;
    const bool hasTarget = targetPlayer || targetEnemy;
    // A footfall counts only if it was moving. The bounds are checked here alone, so it can
    // overshoot one by part of a stride before it turns.
    if (distance == 0 && groundVel != 0) {
        HXAudio::PlaySfx(sfxStep);
        HXCamera::Shake(kStepShake);
        if (position.x < leftBoundary) {
            walkDirection = 1;
            if (!hasTarget) direction = FACING_RIGHT;
        }
        if (position.x > rightBoundary) {
            walkDirection = -1;
            if (!hasTarget) direction = FACING_LEFT;
        }
    }
    groundVel = walkDirection * distance * walkSpeed;
    // From 30 on, a target that runs past can no longer swing it round in the middle of a volley.
    if (genericTimer < kGlowFrom) FaceTarget();
}

void DinoWalker::FaceTarget() {
    const HXBaseObject* target = targetPlayer ? static_cast<const HXBaseObject*>(targetPlayer.Get())
                                              : static_cast<const HXBaseObject*>(targetEnemy.Get());
    if (!target) return;
    // The slack keeps it from flickering between sides when the target is close. For a target at
    // 500 it turns left beyond 540 and right below 460, and in between it keeps its facing.
    if (position.x > target->position.x + kFacingSlack) {
        direction = FACING_LEFT;
    } else if (position.x < target->position.x - kFacingSlack) {
        direction = FACING_RIGHT;
    }
}

void DinoWalker::OnHit(DamageResult result) {
    // ShowCharge no longer runs once it is dying, so a glow left part way would stay lit.
    if (result == KILLED && chargeGlow) chargeGlow->color = kWhite.WithAlpha(0);
}

Asset<AudioClip> DinoWalker::BlastSound() {
    // A draw of exactly 2 would pass the end of the list.
    const int pick = static_cast<int>(Random::Float(0, 2));
    return sfxExplosions.empty() ? Asset<AudioClip>() : sfxExplosions[Min(pick, sfxExplosions.Count() - 1)];
}

}  // namespace headlong
