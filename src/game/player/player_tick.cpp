/*
 * Runs the hero's main step: input, the current state, then what follows from it, and last the
 * damage gathered. The state goes first because the later steps read the ground contact, speed and
 * state that it leaves. They recover energy, fix the landing clip, refill air moves and guide the
 * camera, which obeys only the hero it follows.
 */
#include "game/items/effects/scatter.hpp"
#include "game/items/effects/sparkle.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/runtime/stage_player.hpp"
#include "game/save/hx_character_id.hpp"
#include "game/save/settings.hpp"

namespace headlong {

using enum HXCharacterID;
using enum HXPlayerKOStatus;

void HXPlayer::Tick() {
    if (!HXStage::objectsRegistered) return;
    RepairAnimation();
    inputMethod.Run(*this);
    // Cleared each frame, so a warp stays open only while something keeps setting this.
    canWarp = false;
    if (!onGrindRail) wasGrinding = false;
    if (guardTime <= 0) cancellableGuard = false;

    state.Run(*this);

    if (koStatus == RECOVERING && state != &HXPlayer::State_KO_Recover) koStatus = ALIVE;
    if (state != &HXPlayer::State_Dadaz_ShieldRelease) directionLockScriptside = false;
    // The flutter settings go back to their defaults after the state has run, so a change made
    // before the next run holds for that run only.
    noFlutter = false;
    flutterStartVelocity = 0;
    flutterVelocityCap = 3.5f;
    inputLock = Max(inputLock - HXStage::deltaTime, 0);

    // A stunned hero neither recovers energy nor gets its movement step, and this includes the
    // frame in which the stun runs out.
    if (hitStun > 0) {
        hitStun -= HXStage::deltaTime;
    } else {
        RecoverEnergy();
        Process360Movement();
    }
    ShowLanding();
    if (IsVadod(characterID) && IsIn(&HXPlayer::State_InAir, &HXPlayer::State_Swimming)) GrabWalls();
    RefillLifts();
    TrailSparkles();
    const bool setsOwnAttack =
        IsIn(&HXPlayer::State_Ball, &HXPlayer::State_Ball_Inert, &HXPlayer::State_Ball_Physics);
    // The ball states set their own attack values, which this would overwrite.
    if (!setsOwnAttack) attackStats.Run(*this);
    GuideCamera();
    scale.x = Facing();

    // One outcome a frame, in this order: a fall, then a hit on the body, then a hit on the
    // shield. A shield below 1 no longer takes the hit.
    if ((HasFallenOut() || (fallDamage && health < 0)) && !IsKOd()) {
        KnockOutByFall();
    } else if (healthDamage > 0 && shieldHealth < 1) {
        damageType = -1;
        Action_Hurt();
    } else if (healthDamage > 0) {
        Action_ShieldHurt();
    }
}

void HXPlayer::RecoverEnergy() {
    const float step = energyRecoverRateCurrent * HXStage::deltaTime;
    if (energyRecoverRateCurrent > 0 && energy < kFullEnergy) {
        energy += step;
        const bool isBall = IsIn(&HXPlayer::State_Ball, &HXPlayer::State_Ball_Inert,
                                 &HXPlayer::State_Ball_Physics, &HXPlayer::State_Ball_Vulnerable);
        if (energy >= kFullEnergy && koStatus == ALIVE && !isBall && !IsOnBike() && !Is(DADAZ))
            Effect_Regen_Sparkle();
    } else if (energyRecoverRateCurrent < 0) {
        // A negative rate drains energy, and reaching 0 ends the effect that drains it.
        energy += step;
        if (energy <= 0) Action_RerirEnergyReset(true);
    }
    if (energyRecoverRateCurrent > 0 && energy >= kFullEnergy) {
        energyRecoverRateMultiplier = 1;
        energyRecoverPenaltyScore = 0;
    }
    // A cleared `jumpAbilityFlag` serves here as a request: it is set again and the energy is
    // filled once.
    if (Is(DADAZ) && !jumpAbilityFlag) {
        jumpAbilityFlag = true;
        energy = kFullEnergy;
    }
}

void HXPlayer::ShowLanding() {
    // Only air and water clips are replaced, so a move that plays its own clip on the ground is
    // left alone.
    if (!onGround || koStatus != ALIVE || !Shows({"Jumping", "Swimming"})) return;
    groundVel == 0 ? SetPlayerAnimation("Idle") : ShowMoving();
    LeanWithSlope();
}

void HXPlayer::RefillLifts() {
    const bool isSupported = onGround || IsIn(&HXPlayer::State_Ball, &HXPlayer::State_Ball_Inert,
                                              &HXPlayer::State_Hanging, &HXPlayer::State_Swimming,
                                              &HXPlayer::State_LadderClimb, &HXPlayer::State_Vadod_Wall);
    if (!isSupported) return;
    attackBoost = attackBoostMax;
    vadodUpAttack_VelocityYBoost_Current = SINGLE_VadodUpAttack_VelocityYBoost_InitialValue;
    vadodUpAttack_VelocityYBoost_DecayCurrent = SINGLE_VadodUpAttack_VelocityYBoost_DecayInitialValue;
    rerirAirUpAttack_VelocityYBoost_Current = SINGLE_RerirAirUpAttack_VelocityYBoost_InitialValue;
    atkBoostBool = atkBoostBool2 = true;
}

void HXPlayer::TrailSparkles() {
    if (regenSparkleCount <= 0) return;
    if (regenSparkleTimer <= 0) {
        Sparkle::SpawnSmall(position + Scatter({16, 12}));
        regenSparkleTimer = 1;
        --regenSparkleCount;
    }
    regenSparkleTimer -= HXStage::deltaTime;
}

void HXPlayer::GuideCamera() {
    constexpr float kRestTicks = 30;
    HXCamera* camera = OwnCamera();
    if (!camera) return;
    if (!manualCamera && !onGround) camera->ySlack = 48;
    // The slack shrinks by 4 a frame, so the 48 given in the air is gone after 12 frames on the
    // ground.
    if (!manualCamera && onGround && camera->ySlack > 0) camera->ySlack -= 4;

    float speed = onGround ? Abs(groundVel + (chaseMode ? platformVelocity.x : 0)) + 1 : Length(velocity);
    if (state == &HXPlayer::State_Zeriv_Blink) speed /= 2;

    const int eagerness = Settings::autoZoom;
    // The gap between the two limits keeps the zoom from flickering. An eagerness of 0 zooms out
    // at 32 and back at 13; 2 does so at 18 and 7. Above 2 the view comes back only at rest, in
    // victory or in defeat.
    if (speed >= 32 - 7 * eagerness) zoomOutFlag = true;
    if (eagerness > 2) {
        // A negative idle timer is the fight stance running out. With a `fightStanceTime` of 120,
        // values between -90 and 0 count as rested.
        const bool hasRested =
            idleTimer > kRestTicks || (idleTimer > kRestTicks - fightStanceTime && idleTimer < 0);
        const bool stands = speed <= 1 && state == &HXPlayer::State_Ground && hasRested;
        if (stands || IsIn(&HXPlayer::State_Victory, &HXPlayer::State_Defeat)) zoomOutFlag = false;
    } else if (speed <= 13 - 3 * eagerness) {
        zoomOutFlag = false;
    }
    camera->RequestZoom(zoomOutFlag ? HXCamera::GetStandardZoomIncrementedValue()
                                    : HXCamera::GetStandardZoomDecrementedValue());
}

HXCamera* HXPlayer::OwnCamera() const {
    HXCamera& camera = *HXCamera::stageCamera;
    // Null unless the camera follows this hero, so another player can't move the view.
    return camera.targetPlayer.Get() == this ? &camera : nullptr;
}

void HXPlayer::LookUpWithCamera() {
    if (HXCamera* camera = OwnCamera()) camera->lookOffsetY = camera->lookUpSize;
}

}  // namespace headlong
