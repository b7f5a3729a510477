/*
 * Drives the player's side of the shield: raising it, holding it, letting it burst and recovering.
 * Holding special keeps a plain shield up, which guard can turn into a super shield by spending a
 * cube; release then moves her into a matching recovery state. During recovery, presses are stored
 * in FollowUp pairs, one timer for how long the press is remembered and one for how long its move
 * must wait. TryFollowUp, reached through the ground and air moves, reads those pairs, so they
 * have to be updated earlier in the same tick.
 */
#include "game/player/hx_player.hpp"
#include "game/player/moves/dadaz/dadaz_cubes.hpp"
#include "game/player/moves/dadaz/dadaz_shield.hpp"
#include "game/player/moves/move_owner.hpp"
#include "game/runtime/character_body.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

/// Ticks for which a press is remembered, and for which its move must wait after a burst.
struct FollowUpTiming {
    float buffer;
    float cancel;
};

constexpr FollowUpTiming kAttackPress{5, 10};
// Here the buffer is a goal to reach and not a time to run out: the button must be held for 5
// ticks.
constexpr FollowUpTiming kAttackHold{5, 10};
constexpr FollowUpTiming kSpecialHold{6, 7};
constexpr FollowUpTiming kGuardPress{6, 5};
constexpr FollowUpTiming kSuperAttackPress{6, 12};
constexpr FollowUpTiming kSuperGuardPress{3, 2};

std::string_view AirPose(int aim, bool movesBackwards) {
    switch (aim) {
        case 90: return "AirShield_Up90";
        case 45: return movesBackwards ? "AirShield_UpBack45" : "AirShield_Up45";
        case -45: return movesBackwards ? "AirShield_DownBack45" : "AirShield_Down45";
        case -90: return "AirShield_Down90";
        default: return movesBackwards ? "AirShield_Back" : "AirShield_Straight";
    }
}

std::string_view GroundPose(int aim) {
    // Whatever is not 90, 45 or 0 gets the low pose; the caller raises -90 to -45 first.
    return aim == 90   ? "Shield_Up90"
           : aim == 45 ? "Shield_Up45"
           : aim == 0  ? "Shield_Straight"
                       : "Shield_Down45";
}

// Accepts a null owner, which is how a missing shadow double is passed over.
void Burst(const MoveOwner* owner) {
    if (!owner || !owner->dadazShieldCurrent || !owner->dadazShieldCurrent->object->IsActive()) return;
    owner->dadazShieldCurrent->SetAngleAndPosition();
    owner->dadazShieldCurrent->RequestBurst();
}

}  // namespace

void HXPlayer::FollowUp::CountDown() {
    bufferTimer = Max(bufferTimer - HXStage::deltaTime, 0);
    cancelTimer = Max(cancelTimer - HXStage::deltaTime, 0);
}

// The release states count as well, so the shield outlives the change of state when it is let go.
// Leaving for another state while it is deployed, such as a guard, makes the shield's tick remove
// it.
bool HXPlayer::KeepsShieldUp(bool isSuperShield) const {
    return isSuperShield ? IsIn(&HXPlayer::State_Dadaz_SuperShield, &HXPlayer::State_Dadaz_SuperShieldRelease)
                         : IsIn(&HXPlayer::State_Dadaz_Shield, &HXPlayer::State_Dadaz_ShieldRelease);
}

void HXPlayer::SetAnimationDadazShield() {
    if (!onGround) {
        // A press of jump on the ground skips both branches, so aim, pose and facing stay as they
        // were for that tick.
        specialAttackDirection = input.Aim();
        SetPlayerAnimation(AirPose(specialAttackDirection, velocity.x * Facing() < 0));
    } else if (!input.jumpPress) {
        specialAttackDirection = Max(input.Aim(), -45);
        SetPlayerAnimation(GroundPose(specialAttackDirection), {1, 1});
        FaceHeldDirection();
    }
}

/// Her own, and a black one for her shadow double.
void HXPlayer::RaiseShields(std::optional<float> charge) {
    genericTimer = 0;
    // Updates specialAttackDirection and her facing before the shields are raised, because Raise
    // aims them at once.
    SetAnimationDadazShield();
    DadazShield::Raise(*this, faction, charge);
    if (!playerShadowCurrent) return;
    const Ref<DadazShield> copy = DadazShield::Raise(*playerShadowCurrent, faction, charge);
    // These follow Raise because spawning resets depth to 0 and turns the shadow colors off.
    copy->object->SetPosition(Vec3(copy->position, 2));
    copy->EnableShadowColors();
}

void HXPlayer::Action_DadazShieldSpawn() {
    RaiseShields(std::nullopt);
    // A shield raised again out of a recovery is silent, so repeated fire does not repeat the
    // summoning sound.
    if (state != &HXPlayer::State_Dadaz_ShieldRelease) Action_PlaySoundUninterruptable(sfxDadazShieldSummon);
    useSpecialItem = false;
    state = &HXPlayer::State_Dadaz_Shield;
}

void HXPlayer::Action_DadazSuperShieldSpawn(bool burstImmediately, bool spawnEvenWithNoCubes) {
    const Ref<DadazMasterCube> cube = GetDadazCubeCurrent();
    // Returns with the state unchanged, which State_Dadaz_Shield relies on to tell whether a super
    // shield came up.
    if (!spawnEvenWithNoCubes && (!cube || !cube->object->IsActive())) return;
    // The energy is read before the cube is removed. The whole cube is spent, whatever it held,
    // and without a cube the charge is a full one.
    RaiseShields(cube ? cube->GetEnergy() : kFullEnergy);
    RemoveDadazCube(cube);
    state = burstImmediately ? &HXPlayer::State_Dadaz_SuperShieldRelease : &HXPlayer::State_Dadaz_SuperShield;
    if (!burstImmediately) return;
    RequestDadazShieldBurst();
    // The buffers start at 0 so that the press that fired this burst is not remembered as the next
    // one; another burst has to wait 12 ticks and a guard 2.
    dadazSuperShieldRelease_InputAttackPress = {0, kSuperAttackPress.cancel};
    dadazSuperShieldRelease_InputGuardPress = {0, kSuperGuardPress.cancel};
}

void HXPlayer::RequestDadazShieldBurst() {
    if (!dadazShieldCurrent || !dadazShieldCurrent->object->IsActive()) return;
    if (dadazShieldCurrent->IsSuperShield()) {
        // Deceleration stays 0 until RecoverFromBurst ends or HoldShield runs, and both restore
        // the default.
        skidTimer = deceleration = 0;  // The recoil slides unbraked.
        airDrag = false;
        Action_PlayVoiceArray("Attack");
        guardTime = Max(guardTime, 2);
        useSpecialItem = true;
    }
    Burst(this);
    Burst(MoveOwner::Of(playerShadowCurrent));
}

void HXPlayer::HoldShield() {
    if (onGround && input.jumpPress) Action_SoftJump();
    // Tested afresh, since the jump above may have taken her off the ground.
    if (onGround) {
        deceleration = DefaultStats(characterID).deceleration;
        MoveOnGround(Steering::Ignored);
    } else {
        MoveInAir(Steering::Obeyed);
        CutJumpOnRelease();
        SinkWhileBusy();
    }
    // Comes after the movement, so that the pose matches whether she has just landed or left the
    // ground.
    SetAnimationDadazShield();
}

void HXPlayer::ReleaseShield(State release) {
    if (onGround) SetPlayerAnimation(std::string(currentAnimation), kRestarted);
    RequestDadazShieldBurst();
    // Stays locked until RecoverFromBurst runs out.
    directionLockScriptside = true;
    state = release;
    TakeFightStance();
}

void HXPlayer::State_Dadaz_Shield() {
    HoldShield();
    if (!input.specialHold || input.attackHold) {
        ReleaseShield(&HXPlayer::State_Dadaz_ShieldRelease);
        // An attack press while special is held fired this shield, so it is not stored as a
        // follow-up. Special is stored instead, which brings the shield back up after 7 ticks and
        // makes repeated fire possible.
        const bool attacks = input.attackPress && !input.specialHold;
        dadazShieldRelease_InputAttackPress = {attacks ? kAttackPress.buffer : 0, kAttackPress.cancel};
        dadazShieldRelease_InputAttackHold = {0, kAttackHold.cancel};
        dadazShieldRelease_InputSpecialHold = {input.specialHold ? kSpecialHold.buffer : 0,
                                               kSpecialHold.cancel};
        dadazShieldRelease_InputGuardPress = {input.guardPress ? kGuardPress.buffer : 0, kGuardPress.cancel};
        Action_PlaySoundUninterruptable(sfxDadazShieldFire);
    } else if (input.guardPress) {
        Action_DadazSuperShieldSpawn(false);
        if (state == &HXPlayer::State_Dadaz_SuperShield)
            Action_PlaySoundUninterruptable(sfxDadazShieldSummon);
    }
}

void HXPlayer::State_Dadaz_SuperShield() {
    HoldShield();
    // A fresh press of attack is needed here, whereas the plain shield also fires on a held
    // button.
    if (input.specialHold && !input.attackPress) return;
    ReleaseShield(&HXPlayer::State_Dadaz_SuperShieldRelease);
    dadazSuperShieldRelease_InputAttackPress = {input.attackPress ? kSuperAttackPress.buffer : 0,
                                                kSuperAttackPress.cancel};
    dadazSuperShieldRelease_InputGuardPress = {input.guardPress ? kSuperGuardPress.buffer : 0,
                                               kSuperGuardPress.cancel};
}

void HXPlayer::State_Dadaz_ShieldRelease() {
    FollowUp& attackHold = dadazShieldRelease_InputAttackHold;
    // Worked out before CountDown, which would lower the same timer. It counts up while attack
    // alone is held and returns to 0 on release, then is written back below.
    const float heldFor =
        input.attackHold && !input.specialHold ? attackHold.bufferTimer + HXStage::deltaTime : 0;
    for (FollowUp* move : {&dadazShieldRelease_InputAttackPress, &attackHold,
                           &dadazShieldRelease_InputSpecialHold, &dadazShieldRelease_InputGuardPress})
        move->CountDown();
    attackHold.bufferTimer = heldFor;
    if (input.specialHold) {
        // Holding special takes over from a stored attack, so the shield is raised again and the
        // cube is kept.
        dadazShieldRelease_InputAttackPress.bufferTimer = 0;
        dadazShieldRelease_InputSpecialHold.bufferTimer = kSpecialHold.buffer;
    } else if (input.attackPress) {
        dadazShieldRelease_InputAttackPress.bufferTimer = kAttackPress.buffer;
    }
    if (input.guardPress) dadazShieldRelease_InputGuardPress.bufferTimer = kGuardPress.buffer;
    RecoverFromBurst();
}

void HXPlayer::State_Dadaz_SuperShieldRelease() {
    dadazSuperShieldRelease_InputAttackPress.CountDown();
    dadazSuperShieldRelease_InputGuardPress.CountDown();
    if (input.attackPress) dadazSuperShieldRelease_InputAttackPress.bufferTimer = kSuperAttackPress.buffer;
    if (input.guardPress) dadazSuperShieldRelease_InputGuardPress.bufferTimer = kSuperGuardPress.buffer;
    RecoverFromBurst();
}

void HXPlayer::RecoverFromBurst() {
    constexpr float kRecoveryTicks = 15;
    directionLockScriptside = true;
    if (onGround && input.jumpPress) Action_SoftJump();
    if (onGround) {
        // The follow-ups are tried in here, after the calling state has refreshed its timers.
        Action_Dadaz_GroundMoves();
        MoveOnGround(Steering::Ignored);
    } else {
        Action_Dadaz_AirMoves();
        MoveInAir(Steering::Obeyed);
        CutJumpOnRelease();
        SinkWhileBusy();
    }
    genericTimer += HXStage::deltaTime;
    // At a deltaTime of 1 recovery ends on the 16th tick, later than the longest wait of 12. A new
    // shield sets genericTimer back to 0, so its own state is not overwritten below.
    if (genericTimer <= kRecoveryTicks) return;
    directionLockScriptside = false;
    deceleration = DefaultStats(characterID).deceleration;
    if (!onGround) return StartFalling();
    state = &HXPlayer::State_Ground;
}

/// After a burst only these moves can start. False when she is not recovering from one.
bool HXPlayer::TryFollowUp(bool isGroundTable) {
    const bool wasSuper = state == &HXPlayer::State_Dadaz_SuperShieldRelease;
    if (!wasSuper && state != &HXPlayer::State_Dadaz_ShieldRelease) return false;

    const FollowUp& guard =
        wasSuper ? dadazSuperShieldRelease_InputGuardPress : dadazShieldRelease_InputGuardPress;
    const FollowUp& attackHold = dadazShieldRelease_InputAttackHold;
    // A hold counts once its 10 ticks of waiting are over and it has lasted at least 5.
    const bool bursts =
        wasSuper ? dadazSuperShieldRelease_InputAttackPress.IsDue(input.attackPress)
                 : dadazShieldRelease_InputAttackPress.IsDue(input.attackPress && !input.specialHold) ||
                       (attackHold.cancelTimer <= 0 && attackHold.bufferTimer >= kAttackHold.buffer);
    if (guard.IsDue(input.guardPress) && guardTime <= 0) {
        FaceHeldDirection();
        // A guard out of a super burst is the weak kind, so a newly made cube starts with 50
        // energy instead of 100.
        GuardWithCube(isGroundTable, wasSuper);
    } else if (!wasSuper && dadazShieldRelease_InputSpecialHold.IsDue(input.specialHold)) {
        FaceHeldDirection();
        Action_DadazShieldSpawn();
    } else if (bursts && GetDadazCubeCurrentEnergy() > 0) {
        FaceHeldDirection();
        Action_DadazSuperShieldSpawn(true);
    }
    return true;
}

}  // namespace headlong
