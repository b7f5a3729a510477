/*
 * Paces back and forth through two states that hand over to each other. State_Default walks and,
 * on reaching the bound ahead, shows the warning and enters State_Turn, which brakes, fires the
 * volley when its clip has ended and goes back. Both count down the shared genericTimer, refilled
 * at each handover. Neither state flips the facing: Action_Turn does, and it is exposed as an
 * event.
 */
#include "game/enemies/first/beartle.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "game/items/effects/white_burst.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr Vec2 kMuzzle{44, 16};
constexpr float kBraking = 0.05f;    ///< Of its pacing speed, each tick of the turn.
constexpr float kAboveTheView = 64;  ///< Higher than this over the view, it waits.
constexpr float kWarningTicks = 90;
constexpr Vec2 kWarningBox{64, 64};
constexpr float kBurstBelowMuzzle = 16;

}  // namespace

DESCRIBE_CLASS(Beartle, EnemyBase) {
    FIELDS(moveSpeed, walkRange, projectileAnimator, shotVelocity, shotSpread, sfxShoot, sfxProjectileHit);
    EVENTS(Action_Turn);
}

void Beartle::Begin() {
    startX = Vec2(object->Position()).x;
    RegularEnemy::Begin();
}

void Beartle::State_Default() {
    animator->Play("Default");
    // The rest after a volley holds it in place, but InteractWithObjects below still runs, so it
    // can be hit meanwhile.
    if (genericTimer > 0) {
        genericTimer -= HXStage::deltaTime;
    } else if (!IsFarAboveTheView()) {
        const bool right = direction == FACING_RIGHT;
        velocity.x = right ? moveSpeed : -moveSpeed;
        // Only the bound ahead counts. It coasts past a bound while braking, and testing both
        // would start another turn as soon as it set off back.
        const bool atTheEnd =
            right ? position.x >= startX + walkRange.right : position.x <= startX + walkRange.left;
        if (atTheEnd) {
            state = &Beartle::State_Turn;
            genericTimer = kTurnDelay;
            WarnOfTheTurn();
        }
        position.x += velocity.x * HXStage::deltaTime;
    }
    InteractWithObjects();
}

bool Beartle::IsFarAboveTheView() const {
    return position.y >= HXCamera::stageCamera->View().max.y + kAboveTheView;
}

void Beartle::WarnOfTheTurn() {
    AttackWarning{.parent = object, .size = kWarningBox, .ticks = kWarningTicks, .left = true, .right = true}
        .Show();
}

void Beartle::State_Turn() {
    animator->Play("Turn");
    if (genericTimer > 0) {
        genericTimer -= HXStage::deltaTime;
    } else if (animator->Finished()) {
        FireVolley();
        HXAudio::PlaySfx(sfxShoot);
        state = &Beartle::State_Default;
        genericTimer = kRestTicks;
    }
    // Braking takes 20 ticks at a deltaTime of 1. From a speed of 2 it sheds 0.1 a tick and slides
    // 19 pixels further.
    velocity.x = MoveTowards(velocity.x, 0, moveSpeed * kBraking * HXStage::deltaTime);
    position.x += velocity.x * HXStage::deltaTime;
    InteractWithObjects();
}

void Beartle::FireVolley() {
    const float facing = SignOf(direction);
    const Vec2 muzzle = position + Vec2(kMuzzle.x * facing, kMuzzle.y);
    for (int i = 0; i < 3; ++i) {
        // With the default spread of 30 the three tilts are -30, 0 and 30 degrees.
        const float tilt = -shotSpread + shotSpread * static_cast<float>(i);
        const Vec2 heading = Direction(tilt) * shotVelocity;
        // Facing mirrors both the sideways speed and the drawn angle, so each shot still points
        // along its path when fired to the other side.
        SpawnShot({.at = muzzle,
                   .velocity = {heading.x * facing, heading.y},
                   .direction = direction,
                   .angle = tilt * facing,
                   .look = projectileAnimator,
                   .ending = HXExplodeType::METALBURST,
                   .sfxExplode = sfxProjectileHit,
                   .owner = this,
                   .faction = faction});
        WhiteBurst::Spawn(muzzle - Vec2(0, kBurstBelowMuzzle));
    }
}

}  // namespace headlong
