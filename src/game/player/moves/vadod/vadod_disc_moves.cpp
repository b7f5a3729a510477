#include <utility>
#include "engine/animation/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/math/random.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/moves/vadod/vadod_jump_disc.hpp"
#include "game/player/moves/vadod/warp_effects.hpp"
#include "game/runtime/character_body.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_powerup.hpp"

namespace headlong {
namespace {

constexpr float kEnergyCost = 50;

}  // namespace

bool HXPlayer::TryBikeWarp(bool needsRange) {
    if (!hasSpecialItem || !vadodJumpDisc || !vadodJumpDisc->AwaitsWarp()) return false;
    if (needsRange && !vadodJumpDisc->IsInRangeOf(*this)) return false;
    canWarp = true;
    if (!input.guardHold || !Action_Vadod_JumpDiscWarp(vadodJumpDisc)) return false;
    useSpecialItem = true;
    audioChannel[CHANNEL_VOICE]->PlayOneShot(Random::Pick(vaSpecialB));
    return true;
}

/// Special throws the disc, or warps to the one that is out.
bool HXPlayer::TryDiscMove() {
    if (!vadodJumpDisc) {
        if (!input.specialHold || energy < kFullEnergy || state == &HXPlayer::State_Vadod_JumpDiscThrow)
            return false;
        StartThrow();
        return true;
    }
    if (!vadodJumpDisc->AwaitsWarp() || !vadodJumpDisc->IsInRangeOf(*this)) return false;
    canWarp = true;
    if (!input.specialHold || !Action_Vadod_JumpDiscWarp(vadodJumpDisc)) return false;
    useSpecialItem = false;
    Action_PlaySoundUninterruptable(sfxPounce);
    audioChannel[CHANNEL_VOICE]->PlayOneShot(Random::Pick(vaSpecialB));
    return true;
}

void HXPlayer::StartThrow() {
    specialAttackDirection = input.Aim();
    genericTimer = 0;
    SetPlayerAnimation("Throw");
    if (IsOnBike()) Action_PlaySoundUninterruptable(sfxBoostCharge);
    StartAttack(&HXPlayer::State_Vadod_JumpDiscThrow);
}

void HXPlayer::State_Vadod_JumpDiscThrow() {
    constexpr float kHang = 0.125f;
    if (onGround) {
        MoveWhileAttacking();
    } else {
        const float risingPull = targetWaterSurface ? -0.3f : Min(gravityStrength, -kHang);
        if (velocity.y != 0) velocity.y += (velocity.y > 0 ? risingPull : kHang) * HXStage::deltaTime;
        ApplyAirForces(Steering::Obeyed);
        RotatePlayerUpright();
        CutJumpOnRelease();
        SinkWhileBusy();
    }
    if (HasPlayed(0.3f) && !combo && !IsOnBike() && !Shows({"FromBike", "FromBikeAir"})) {
        combo = true;
        vadodJumpDisc = SpawnDisc();
        vadodJumpDisc->Throw(specialAttackDirection, direction, {velocity.x, onGround ? velocity.y : 0});
        energy = Max(energy - kEnergyCost, 0);
        Action_PlaySoundUninterruptable(sfxBoostRebound);
    }
    if (!animator->Finished()) return;
    combo = false;
    EndAttack();
    Action_Vadod_RemoveBike(true);
}

Ref<VadodJumpDisc> HXPlayer::SpawnDisc() {
    const Ref<VadodJumpDisc> disc = VadodJumpDisc::SpawnFrom(*this, faction);
    disc->longSpecials = IsPowerupActive(HXPowerup::LONG_SPECIALS);
    return disc;
}

Ref<VadodJumpDisc> HXPlayer::SendBikeOff(float hangTime) {
    const Ref<VadodJumpDisc> bike = SpawnDisc();
    bike->animator->Play("Bike");
    bike->hangTime = hangTime;
    energy = 0;
    StopEngine();
    return bike;
}

Ref<VadodJumpDisc> HXPlayer::StepOffTheBike(float hangTime) {
    if (!IsOnBike()) return nullptr;
    const Ref<VadodJumpDisc> bike = SendBikeOff(hangTime);
    Action_PlaySoundUninterruptable(sfxBoostCharge);
    Action_Vadod_RemoveBike(true);
    return bike;
}

void HXPlayer::Action_Vadod_BikeThrow() {
    vadodJumpDisc = SendBikeOff(50);
    vadodJumpDisc->Throw(specialAttackDirection, direction, {});
    Action_PlaySoundUninterruptable(sfxRolling);
    if (!IsOnBike()) return;
    Action_Vadod_RemoveBike(true);
    forcefulAccelerationTimer = 0;
    SetPlayerAnimation(onGround ? "FromBike" : "FromBikeAir");
}

bool HXPlayer::Action_Vadod_JumpDiscWarp(Ref<VadodJumpDisc> disc) {
    if (!disc || disc->parentObject.Get() != this || !disc->AwaitsWarp()) return false;
    storedVelocity = disc->BeginWarp();
    SetPlayerAnimation("Rolling");
    genericTimer = VadodJumpDisc::SINGLE_VadodDiscWarp_TimeLimit;
    energy = Max(energy - kEnergyCost, 0);
    state = &HXPlayer::State_Vadod_JumpDiscWarp;
    return true;
}

void HXPlayer::State_Vadod_JumpDiscWarp() {
    attackStats = &HXPlayer::AttackStats_VadodRoll;
    hbAttack.enabled = onGround = false;
    invincibilityTime = Max(invincibilityTime, 2);
    if (genericTimer >= VadodJumpDisc::SINGLE_VadodDiscWarp_TimeLimit) {
        velocity = {};
        groundVel = 0;
    }
    if (!vadodJumpDisc) genericTimer = 0;
    if (genericTimer <= 0 || (hitStun <= 0 && vadodJumpDisc->PullIn(*this, genericTimer))) ArriveAtDisc();
}

void HXPlayer::ArriveAtDisc() {
    constexpr float kSafeTicks = 50;
    animator->speed = 2;
    BurstOutOfWarp(*this, faction, std::exchange(storedVelocity, 0.0f), vadodJumpDisc);
    if (const Ref<VadodJumpDisc> disc = vadodJumpDisc) {
        hitStun = 10;
        invincibilityTime = Max(invincibilityTime, kSafeTicks);
        flash.AtLeast(kSafeTicks);
        if (useSpecialItem) disc->Remove();
    }
    if (std::exchange(useSpecialItem, false)) {
        if (hasSwapCharacter) SwapMode();
        SetPlayerAnimation("Rolling");
        animator->Play("Rolling", 0);
    }
    airDrag = false;
    state = &HXPlayer::State_InAir;
    Action_PlaySoundUninterruptable(sfxBoostExplosion);
}

/// A warp that has already arrived, and ends on the motorbike.
void HXPlayer::Action_Vadod_AddBike() {
    SetPlayerAnimation("Idle");
    state = &HXPlayer::State_Vadod_JumpDiscWarp;
    genericTimer = 0;
    directionLock = directionLockScriptside = false;
    energy = Max(energy - kEnergyCost, 0);
    useSpecialItem = true;
}

bool HXPlayer::KeepsSpin() const {
    return IsCurledUp() && activationMode != NEVER_ACTIVE && state != &HXPlayer::State_CrushKO;
}

}  // namespace headlong
