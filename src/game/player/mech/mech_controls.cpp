/*
 * Turns the rider's input into the mech's steering, jumps, dashes and shots. ReadControls runs the
 * steps in a fixed order: steering comes first so that a dash starts in the new direction, and the
 * dash comes before the shot so that an attack press in the launching frame is ignored. Dash and
 * shot both charge through Charged while their button is held and act on its release.
 */
#include "engine/animation/animator.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/mech/player_zev2000.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_common.hpp"
#include "game/runtime/stage/stage_time.hpp"

namespace headlong {
namespace {

constexpr float kFullCharge = 2;
constexpr float kLockOnSeconds = 1;
constexpr float kQuickRepeatSeconds = 0.5f;

/// Frame times add up to a hair beside a whole second, which must not cost an extra frame.
float Charged(float charge) {
    // Sixty frames may add up to 0.99998, which is rounded to 1. The cap returns exactly
    // kFullCharge, so ControlDash can compare with ==.
    return Min(HXCommon::RoundToQuantumWithinErrorThreshold(charge + StageTime::frameTime, 1, 1e-4f),
               kFullCharge);
}

float Axis(bool first, float firstValue, bool second) {
    return first ? firstValue : second ? -firstValue : 0;
}

}  // namespace

void PlayerZEV2000::ReadControls() {
    Steer();
    if (targetPlayer->input.jumpPress && bottomProxy->onGround) Jump();
    ControlDash();
    ControlShot();
}

void PlayerZEV2000::Steer() {
    const HXPlayerInput& input = targetPlayer->input;
    lookVector = {Axis(input.left, -1, input.right), Axis(input.up, 1, input.down)};
    // lookVector is updated in any case, but the mech keeps its facing while it dashes or shoots.
    if (lookVector.x == 0 || dashing || shooting || anim->IsPlaying("ShootFast")) return;
    direction = lookVector.x < 0 ? FACING_LEFT : FACING_RIGHT;
    Object& picture = *object->Child(0);
    picture.SetLocalScale(lookVector.x, picture.LocalScale().y);
}

void PlayerZEV2000::Jump() {
    velocity.y = jumpSpeed;
    if (dashing) Stop_Dashing();
    if (!anim->IsPlaying("ShootFast")) anim->Play("LiftAir");
    jumping = true;
    bottomProxy->onGround = false;
    HXAudio::PlaySfx(sfxJump);
}

void PlayerZEV2000::ControlDash() {
    if (dashing) return;
    if (targetPlayer->input.specialHold) {
        // Remembers the press even without full energy, so the release still gives an uncharged
        // dash. A release during a shot or the cooldown is kept and launches afterwards.
        dashReady = true;
        if (targetPlayer->energy < HXPlayer::kFullEnergy) return;
        chargingDash = true;
        chargeDashMod = Charged(chargeDashMod);
    } else if (dashReady && !shooting && dashCoolTimer <= 0) {
        // The charge rests at 1, so one second of holding brings it to the 2 that the fly-by
        // needs.
        useFlyBy&& chargeDashMod == kFullCharge ? LaunchFlyBy() : LaunchDash();
    }
}

void PlayerZEV2000::ControlShot() {
    const HXPlayerInput& input = targetPlayer->input;
    if (input.attackHold && chargingShot) chargeTime = Charged(chargeTime);
    // The first frame past the lock-on time starts the targeting wave, and later frames refresh
    // the list of enemies.
    if (chargeTime >= kLockOnSeconds && swappedShot) {
        UpdateTargetingCircleEnemiesList();
    } else if (chargeTime >= kLockOnSeconds) {
        anim->SetTrigger("swapShot");
        Action_TargetingWave();
        swappedShot = true;
    }

    if (input.attackPress && !dashing) {
        anim->Play("ShootFast");
        anim->ResetTrigger("endShot");
        anim->ResetTrigger("swapShot");
        // Only a press soon after the last shot fires from here; a slower one just starts the
        // animation and the charge.
        if (timeSinceLastFired < kQuickRepeatSeconds && canFire) Action_Projectile();
        chargingShot = true;
        swappedShot = false;
        chargeTime = 0;
    }

    if (!input.attackHold && chargingShot) {
        if (chargeTime >= kLockOnSeconds) Action_SpawnMissiles();
        anim->SetTrigger("endShot");
        chargingShot = false;
        chargeTime = 0;
    }
}

}  // namespace headlong
