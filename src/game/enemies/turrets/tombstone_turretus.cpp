/*
 * Cycles the gun through three states: sunk, risen with a rise at its start, and sinking.
 * `movementTimer` measures a trip as a fraction, and whoever ends or begins a trip sets it back to
 * 0 for the next. `shootTimer` serves as the wait underground and then as the clock of the risen
 * phase. The facing is chosen on waking and kept until the gun is down again, so it rises from and
 * sinks to the same point.
 */
#include "game/enemies/turrets/tombstone_turretus.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr Vec2 kMuzzle{-8, 20};  ///< From its middle, the way it faces: the shell leaves over its shoulder.

}  // namespace

DESCRIBE_CLASS(TombstoneTurretus, EnemyBase) {
    FIELDS(groundOffset, riseSpeed, riseDelay, dustOffset, shootTimer, projectileAnimator, shotVelocityX,
           shotVelocityY, sfxEmerge, sfxHide, sfxShoot, sfxProjectileHit);
}

void TombstoneTurretus::Begin() {
    start = Vec2(object->Position());
    RegularEnemy::Begin();
}

Vec2 TombstoneTurretus::SunkPoint() const {
    return {start.x + groundOffset.x * SignOf(direction), start.y + groundOffset.y};
}

// A zero offset is crossed in one frame.
float TombstoneTurretus::Travel() {
    const float length = Distance(SunkPoint(), start);
    // The step is a share of the path: over 64 pixels at speed 2 it is 1/32, so the trip takes 32
    // ticks. Clamping makes it end exactly on its goal.
    movementTimer = length > 0 ? Clamp01(movementTimer + riseSpeed / length * HXStage::deltaTime) : 1;
    return movementTimer;
}

void TombstoneTurretus::RaiseDust() {
    dustTimer += HXStage::deltaTime;
    if (dustTimer < kDustEvery) return;
    // The count carries over from one trip to the next, so the first puff of a trip may come
    // early.
    dustTimer = 0;
    SmokeBlast::Spawn({start.x + Random::Float(-kDustSpread, kDustSpread), start.y + dustOffset});
}

// Sunk, it takes no hits and waits to be woken.
void TombstoneTurretus::State_Default() {
    hbWeakpoint.enabled = false;
    // Lying still, it uses just the y of `groundOffset`; the x depends on the facing, which is
    // settled on waking.
    position = start + Vec2(0, groundOffset.y);
    animator->Play("Hide");
    // Once the delay is reached, the view is no longer tested and the gun waits for a player in
    // reach. After a sink the timer runs from -30 to 20, some 50 ticks.
    if (shootTimer >= riseDelay) {
        if (const Ref<HXPlayer> player = HXStage::FindNearestPlayer(*this, kReach)) {
            shootTimer = 0;
            hasShot = false;
            direction = player->position.x < position.x ? FACING_LEFT : FACING_RIGHT;
            animator->Play("Show");
            state = &TombstoneTurretus::State_Shooting;
            HXAudio::PlaySfx(sfxEmerge);
        }
    } else {
        const HXCamera& view = *HXCamera::stageCamera;
        const bool inView = position.y < view.top && position.x > view.left && position.x < view.right;
        // Leaving the view drops the count to 0, which also cancels what is left of the negative
        // rest.
        shootTimer = inView ? shootTimer + HXStage::deltaTime : 0;
    }
}

void TombstoneTurretus::State_Shooting() {
    // It can be hit from the first tick of the rise. State_Hide leaves this on, so the sinking gun
    // can be hit too, until State_Default turns it off.
    hbWeakpoint.enabled = true;
    if (movementTimer < 1) {
        const float m = Travel();
        position = start * m + SunkPoint() * (1 - m);
        RaiseDust();
    } else {
        // Counting starts once the rise is done, so the shot and the sink are timed from standing,
        // however long the way up was.
        shootTimer += HXStage::deltaTime;
        if (shootTimer > kShotAt && !hasShot) Shoot();
        if (shootTimer > kSinkAt) {
            movementTimer = 0;
            shootTimer = kSunkRest;
            state = &TombstoneTurretus::State_Hide;
            HXAudio::PlaySfx(sfxHide);
        }
    }
    InteractWithObjects();
}

void TombstoneTurretus::State_Hide() {
    const float m = Travel();
    position = SunkPoint() * m + start * (1 - m);
    RaiseDust();
    if (movementTimer >= 1) {
        movementTimer = 0;
        state = &TombstoneTurretus::State_Default;
    }
    InteractWithObjects();
}

void TombstoneTurretus::Shoot() {
    const float facing = SignOf(direction);
    SpawnShot({.at = {position.x + kMuzzle.x * facing, position.y + kMuzzle.y},
               .velocity = {shotVelocityX * facing, shotVelocityY},
               .direction = direction,
               .look = projectileAnimator,
               .ending = HXExplodeType::EXPLOSION,
               .sfxExplode = sfxProjectileHit,
               .owner = this,
               .faction = faction});
    HXAudio::PlaySfx(sfxShoot);
    hasShot = true;
}

}  // namespace headlong
