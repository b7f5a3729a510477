#include "engine/animation/animator.hpp"
#include "game/items/effects/white_burst.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/character_body.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

void HXPlayer::Action_Rerir_GroundMoves() {
    if (TryRerirGuard(true)) return;
    if (!input.attackPress) return TryRerirSpecial(true);
    const bool isFree = state != &HXPlayer::State_Rerir_AttackForward;
    if (state == &HXPlayer::State_Crouching && animator->IsPlaying("Crouching_Loop")) {
        StartSwipe("CrouchAttack");
    } else if (input.down && isFree) {
        StartHammer("AttackDown");
    } else if (input.up && isFree) {
        StartRerirMove("AttackUp", &HXPlayer::State_Rerir_AttackForward);
        idleTimer = 0;
    } else {
        StartSwipe("AttackNeutral");
    }
}

void HXPlayer::Action_Rerir_AirMoves() {
    if (input.jumpPress && velocity.y < jumpStrength && !jumpAbilityFlag && !targetWaterSurface)
        return DoubleJump();
    if (TryRerirGuard(false)) return;
    if (!input.attackPress) return TryRerirSpecial(false);
    const bool isFree = state != &HXPlayer::State_Rerir_AttackForward;
    if (input.down && isFree) {
        StartHammer(onGrindRail ? "AttackDown" : "AirAttackDown");
    } else if (input.up && isFree) {
        StartRerirMove("AirAttackUp", &HXPlayer::State_Rerir_AttackForward);
    } else {
        StartSwipe("AirAttackNeutral");
    }
}

void HXPlayer::DoubleJump() {
    jumpAbilityFlag = jumpReleaseFlag = true;
    velocity.y = Max(jumpStrength * jumpMultiplier, velocity.y);
    state = &HXPlayer::State_InAir;
    SetPlayerAnimation("DoubleJump", kRestarted);
    genericTimer = 0;
    Action_PlaySoundUninterruptable(sfxDoubleJump);
    if (const Ref<WhiteBurst> burst = WhiteBurst::Spawn(position - Vec2(0, 24)))
        burst->scale = {1.5f, 0.3f, 1};
}

bool HXPlayer::TryRerirGuard(bool isGroundTable) {
    if (!WantsGuard()) return false;
    ShowGuard(isGroundTable);
    const bool startsFocus = energy >= kFullEnergy && powerupTimer <= 0;
    HXAudio::PlaySfx(startsFocus ? sfxZerivBlink : HXAudio::GetSfx(HXAudio::SFX_GUARD));
    StartGuard();
    return true;
}

void HXPlayer::TryRerirSpecial(bool isGroundTable) {
    if (!input.specialPress || (energy < kFullEnergy && energyRecoverRateCurrent >= 0)) return;
    const bool isFree = state != &HXPlayer::State_Rerir_AttackForward;
    if (input.up && isFree) {
        StartRerirMove(isGroundTable ? "SpecialUp" : "AirSpecialUp", &HXPlayer::State_Rerir_AttackForward);
        if (isGroundTable) idleTimer = 0;
    } else if (input.down && isFree) {
        StartRerirMove(isGroundTable ? "SpecialDown" : "AirSpecialDown",
                       &HXPlayer::State_Rerir_AttackForward);
    } else if (state != &HXPlayer::State_Rerir_Freeze) {
        StartRerirMove(isGroundTable ? "Freeze" : "AirFreeze", &HXPlayer::State_Rerir_Freeze);
        Action_StopSound();
        if (voiceTimer > 0) return;
        voiceTimer = 1200;
        Action_PlayVoiceArray("SpecialA");
    }
}

void HXPlayer::StartRerirMove(std::string_view aniName, State move) {
    SetPlayerAnimation(aniName);
    genericTimer = 0;
    StartAttack(move);
}

void HXPlayer::StartSwipe(std::string_view aniName) {
    if (state == &HXPlayer::State_Rerir_AttackNeutral) return;
    StartRerirMove(aniName, &HXPlayer::State_Rerir_AttackNeutral);
    Action_StopSound();
}

void HXPlayer::StartHammer(std::string_view aniName) {
    StartRerirMove(aniName, &HXPlayer::State_Rerir_AttackForward);
    Action_PlayVoiceArray("HardAttack");
    Action_PlaySound(sfxCyclone);
}

void HXPlayer::StartSpear() {
    StartRerirMove(onGround ? "AttackForward" : "AirAttackForward", &HXPlayer::State_Rerir_AttackForward);
}

void HXPlayer::EndRerirMove(std::string_view airClip) {
    if (Shows({"CrouchAttack", "CrouchAttack_Loop"})) {
        state = &HXPlayer::State_Crouching;
        currentAnimation = "Crouching";
        animator->Play("Crouching_Loop");
    } else if (onGround) {
        StandIn("Idle", state != &HXPlayer::State_Rerir_AttackNeutralPt2);
    } else {
        StartFalling(currentAnimation == airClip ? kFromEnd : kFromMiddle);
    }
}

/// The ground also gives her double jump back.
void HXPlayer::MoveWhileSwinging(Steering onTheGround) {
    if (onGround) jumpAbilityFlag = false;
    onGround&& onGrindRail && !input.jumpPress ? PseudoGrindRail() : MoveWhileAttacking(onTheGround);
}

void HXPlayer::BrakeFall() {
    velocity.y = Min(velocity.y + 0.4f, -1);
}

void HXPlayer::State_Rerir_AttackNeutral() {
    SetAnimSpeedToVelocity();
    genericTimer += HXStage::deltaTime;
    if (HasPlayed(0.35f) && velocity.y < 0) BrakeFall();
    if (genericTimer > 2) ContinueSwipe();
    attackStats = &HXPlayer::AttackStats_RerirNeutral;
    MoveWhileSwinging(Steering::Obeyed);
}

/// Held, the swipe goes on into her shots, or with a direction into the spear.
void HXPlayer::ContinueSwipe() {
    if (!combo) {
        combo = input.attackHold && HasPlayed(0.5f);
        if (!combo && animator->Finished()) EndRerirMove("AirAttackNeutral");
    } else if (!HasPlayed(0.6f)) {
        return;
    } else if (currentAnimation == "CrouchAttack") {
        SetPlayerAnimation("CrouchAttack_Loop");
        state = &HXPlayer::State_Rerir_AttackNeutralPt2;
    } else if (!input.Sideways()) {
        const bool stands = onGround && Abs(groundVel) < 4;
        SetPlayerAnimation(stands ? "AttackNeutral_Loop" : "AirAttackNeutral_Loop");
        if (!stands) genericTimer = 0;
        state = &HXPlayer::State_Rerir_AttackNeutralPt2;
    } else if (HasPlayed(0.9f)) {
        StartSpear();
    }
}

void HXPlayer::State_Rerir_AttackNeutralPt2() {
    SetAnimSpeedToVelocity();
    const AnimationOptions inStep{animator->NormalizedTime(), 0};
    if (!onGround) {
        SetPlayerAnimation("AirAttackNeutral_Loop", inStep);
    } else if (!input.jumpPress && currentAnimation != "CrouchAttack_Loop") {
        SetPlayerAnimation("AttackNeutral_Loop", inStep);
    }
    MoveWhileSwinging(Steering::Ignored);
    if (!input.attackHold && animator->Finished()) EndRerirMove({});
}

void HXPlayer::State_Rerir_AttackForward() {
    if (Shows({"SpecialUp", "AirSpecialUp"})) {
        LookUpWithCamera();
        animator->speed = 1;
    } else {
        SetAnimSpeedToVelocity();
    }
    MoveWhileSwinging(Steering::Obeyed);
    if (animator->Finished()) {
        EndRerirMove("AirAttackForward");
    } else if (currentAnimation == "AirAttackForward" && velocity.y < -1) {
        BrakeFall();
    }
    attackStats = Shows({"AttackUp", "AirAttackUp"})       ? &HXPlayer::AttackStats_RerirUp
                  : Shows({"AttackDown", "AirAttackDown"}) ? &HXPlayer::AttackStats_RerirDown
                                                           : &HXPlayer::AttackStats_RerirForward;
}

void HXPlayer::State_Rerir_Freeze() {
    animator->speed = 1;
    genericTimer += HXStage::deltaTime;
    if (velocity.y > 2) {
        velocity.y -= 0.15f * HXStage::deltaTime;
    } else {
        velocity.y += 0.65f * HXStage::deltaTime;
        ApplyAirForces(Steering::Obeyed);
        RotatePlayerUpright();
    }
    if (genericTimer > 2 && combo && HasPlayed(0.9f)) {
        StartSpear();
    } else if (genericTimer > 2 && animator->Finished()) {
        combo = false;
        EndRerirMove("AirFreeze");
    } else if (genericTimer > 2 && input.attackHold && HasPlayed(0.5f)) {
        combo = true;
    }
    attackStats = &HXPlayer::AttackStats_RerirNeutral;
    MoveWhileAttacking(Steering::Ignored);
}

void HXPlayer::ReceiveHitEnemyFeedback(const HXBaseEnemy& hitEnemy) {
    constexpr float kDoubleLiftBelow = -3;
    const auto earn = [&](float amount) {
        if (!hitEnemy.isHarmless) Energy_Restore(amount);
    };
    if (state == &HXPlayer::State_Rerir_AttackNeutral) earn(10);
    if (state != &HXPlayer::State_Rerir_AttackForward) return;

    if (currentAnimation == "AirAttackForward" && velocity.y < 0 && !animator->Finished()) {
        if (Abs(velocity.x) < 6) velocity.y += 0.5f;
        earn(5);
    } else if (Shows({"AttackUp", "AirAttackUp"})) {
        if (!onGround) {
            float& lift = rerirAirUpAttack_VelocityYBoost_Current;
            if (velocity.y < kDoubleLiftBelow) velocity.y = Min(kDoubleLiftBelow, velocity.y + lift);
            velocity.y += lift;
            lift = Max(lift - 0.0625f, 0);
        }
        earn(5);
    } else if (Shows({"AttackDown", "AirAttackDown"})) {
        earn(25);
    }
}

}  // namespace headlong
