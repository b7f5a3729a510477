/*
 * Turns the input of a tick into ground, air, roll and wall moves of HXPlayer, on foot or on the
 * motorbike. The two Action_ methods pick a move in a fixed order of precedence, and the State_
 * methods carry it on from tick to tick until they hand over to another state. The moves share
 * jumpAbilityFlag, which bars a second air jump, and the lift left to the upward attack. They also
 * share genericTimer, whose meaning depends on the state that runs, so the roll needs it zeroed on
 * entry.
 */
#include "engine/animation/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/casts.hpp"
#include "game/items/effects/dust.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/character_body.hpp"
#include "game/runtime/hx_common.hpp"
#include "game/runtime/hx_player_input.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_character_id.hpp"

namespace headlong {
namespace {

using enum HXCharacterID;

/// Speeds are forward. A drift backwards is cut first; the boost counts in full up to 10, and half up to 16.
float AfterAirPounce(float speed) {
    // With 6, four points of the boost count in full and four by half, which gives 12. From -10
    // the drift is first cut to -6, which gives 2. The outer Max lets a body beyond the limit keep
    // its speed, so 20 stays 20.
    constexpr float kBoost = 8;
    constexpr float kFullUpTo = 10;
    constexpr float kLimit = 16;
    if (speed < 0) speed = Min(0, speed + kBoost / 2);
    const float counted = Clamp(kFullUpTo - speed, 0, kBoost);
    return Max(speed, Min(speed + counted + (kBoost - counted) / 2, kLimit));
}

// Forward speeds again. Anything below 4 first gains up to 6 without passing 4, then 4 is added: 0
// ends at 8, and -10 at 0. Here the limit also cuts faster bodies, so 20 becomes 16.
float AfterDownAttack(float speed) {
    constexpr float kBoost = 4;
    constexpr float kLimit = 16;
    if (speed < kBoost) speed = Min(kBoost, speed + kBoost * 1.5f);
    return Min(speed + kBoost, kLimit);
}

}  // namespace

void HXPlayer::Action_Vadod_GroundMoves() {
    if (TryBikeWarp(false)) return;
    if (Is(VADOD) && state == &HXPlayer::State_Crouching && input.jumpPress) return Pounce();

    // Holding attack repeats it, except with up held, where a fresh press is needed. When a
    // running punch refuses the attack, control drops through to the roll check below.
    if (input.attackPress || (input.attackHold && !input.up)) {
        if (TryVadodGroundAttack()) return;
    } else if (!WantsGuard()) {
        if (TryDiscMove()) return;
    } else if (IsOnBike()) {
        return BoostBike(groundVel, 30);
    } else if (!IsWarpingToDisc()) {
        animator->speed = 1;
        ShowGuard(true);
        HXAudio::PlaySfx(HXAudio::SFX_GUARD);
        return StartGuard();
    }
    // A roll needs more than 3 to start but on the ground lasts down to 2, so it does not flicker
    // at the threshold. The state test matters because State_Vadod_Roll calls this method itself
    // and would otherwise keep resetting its own timer.
    if (Is(VADOD) && input.down && Abs(groundVel) > 3 &&
        !IsIn(&HXPlayer::State_Crouching, &HXPlayer::State_Vadod_Roll)) {
        genericTimer = 0;
        state = &HXPlayer::State_Vadod_Roll;
        Action_PlaySoundUninterruptable(sfxRolling);
    }
}

void HXPlayer::Pounce() {
    constexpr float kLeastSpeed = 12;
    // Measured along her facing, so speed the other way counts as slow: facing left at -5 she
    // leaves at -12, while at -15 she keeps -15. The last term below adds 3 away from the ground.
    const float speed = Facing() * Max(groundVel * Facing(), kLeastSpeed);
    velocity =
        HXCommon::CleanDirection(groundAngle) * speed + HXCommon::CleanDirection(groundAngle + 90) * 3.0f;
    onGround = false;
    SetPlayerAnimation("Pounce");
    state = &HXPlayer::State_InAir;
    jumpAbilityFlag = true;
    Action_PlaySoundUninterruptable(sfxPounce);
}

bool HXPlayer::TryVadodGroundAttack() {
    animator->speed = 1;
    if (IsOnBike() && input.down) {
        ShowHeavyBlow("WildClaw");
    } else if (state == &HXPlayer::State_Vadod_Punch) {
        // The running punch queues its own follow-up in State_Vadod_Punch; starting again here
        // would cut it short.
        return false;
    } else if (state == &HXPlayer::State_Crouching || (onGround && input.down && groundVel == 0)) {
        SetPlayerAnimation("CrouchAttack");
        genericTimer = -20;
    } else if (input.up) {
        ShowHeavyBlow("AttackUp");
        if (Is(VADOD)) {
            EqualizeAirVelocityToGroundVelocity();
            onGround = false;
            velocity +=
                HXCommon::CleanDirection(groundAngle + 90) * SINGLE_VadodUpAttack_VelocityYBoost_InitialValue;
            TakeUpPlatformVelocity();
            // The launch above took the full lift. One share is spent at once, so an AttackUp
            // later in the same flight begins with less.
            vadodUpAttack_VelocityYBoost_Current = SINGLE_VadodUpAttack_VelocityYBoost_InitialValue;
            vadodUpAttack_VelocityYBoost_DecayCurrent = SINGLE_VadodUpAttack_VelocityYBoost_DecayInitialValue;
            SpendUpAttackLift();
        }
    } else {
        ShowNextComboStep("Punch1", "Punch2", "Punch3");
    }
    StartAttack(&HXPlayer::State_Vadod_Punch);
    return true;
}

void HXPlayer::ShowHeavyBlow(std::string_view aniName) {
    SetPlayerAnimation(aniName);
    nextAttack = 1;
}

// Wears the lift down by a shrinking step that stays at 1.5 or more, so repeated attacks do run
// out. With 8 left and a decay of 4, the lift goes to 4, 1.5 and 0, while the decay goes to 2.5,
// 1.5 and 1.5.
void HXPlayer::SpendUpAttackLift() {
    constexpr float kLeastDecay = 1.5f;
    float& decay = vadodUpAttack_VelocityYBoost_DecayCurrent;
    vadodUpAttack_VelocityYBoost_Current = Max(vadodUpAttack_VelocityYBoost_Current - decay, 0);
    decay = Max(decay - 1.5f, kLeastDecay);
}

void HXPlayer::Action_Vadod_AirMoves() {
    const bool attacks = input.attackPress || (input.attackHold && !input.up && !input.down);
    // No return follows: a warp, jump, disc move or guard can still be chosen on the same tick.
    if (attacks && state != &HXPlayer::State_Vadod_Punch) StartVadodAirAttack();
    if (TryBikeWarp(true)) return;

    if (input.jumpPress && !jumpAbilityFlag && !targetWaterSurface) {
        StartVadodAirJump();
    } else if (!WantsGuard()) {
        TryDiscMove();
    } else if (IsWarpingToDisc()) {
        return;
    } else if (IsOnBike()) {
        BoostBike(velocity.x, 25);
    } else {
        ShowGuard(false);
        HXAudio::PlaySfx(HXAudio::SFX_GUARD);
        StartGuard();
    }
}

void HXPlayer::StartVadodAirAttack() {
    constexpr float kLiftLimit = 9;
    if (input.down && IsOnBike()) {
        ShowHeavyBlow("WildClaw");
    } else if (input.down) {
        ShowHeavyBlow("AttackDown");
        // Stops a rise but keeps the speed of a fall.
        velocity = {Facing() * AfterDownAttack(velocity.x * Facing()), Min(velocity.y, 0)};
    } else if (input.up) {
        ShowHeavyBlow("AttackUp");
        if (Is(VADOD)) {
            // A fall is braked with twice the lift, at most to a standstill, before the lift
            // itself is added. With a lift of 5, -12 becomes -2 and then 3; 7 stops at the limit
            // of 9, and 11 is left alone.
            const float lift = vadodUpAttack_VelocityYBoost_Current;
            if (velocity.y < 0) velocity.y = Min(0, velocity.y + 2 * lift);
            if (velocity.y < kLiftLimit) velocity.y = Min(kLiftLimit, velocity.y + lift);
            SpendUpAttackLift();
        }
    } else if (Shows({"Pounce", "Rolling"})) {
        // Striking out of a pounce or roll gives the air jump back.
        ShowHeavyBlow("WildClaw");
        jumpAbilityFlag = false;
    } else {
        ShowNextComboStep("Punch1", "Punch2", "Punch3");
    }
    StartAttack(&HXPlayer::State_Vadod_Punch);
}

void HXPlayer::StartVadodAirJump() {
    if (IsOnBike()) {
        ShowHeavyBlow("AttackUp");
        // The motorbike's jump is an attack that stays in State_InAir, so the punch test in
        // Action_Vadod_AirMoves does not hold back a further attack.
        StartAttack(&HXPlayer::State_InAir);
        velocity.y = Max(velocity.y, 8);
    } else {
        SetPlayerAnimation("Pounce");
        velocity.x = Facing() * AfterAirPounce(velocity.x * Facing());
        state = &HXPlayer::State_InAir;
    }
    jumpAbilityFlag = true;
    Action_PlaySoundUninterruptable(sfxPounce);
}

void HXPlayer::State_Vadod_Punch() {
    SetAnimSpeedToVelocity();
    if (onGround) jumpAbilityFlag = false;
    MoveWhileAttacking();

    // A press is remembered from almost the start of the blow and answered at three quarters;
    // merely holding the button counts from 0.8, so tapping chains faster.
    if ((input.attackPress && HasPlayed(0.01f)) || (input.attackHold && HasPlayed(0.8f))) combo = true;
    if (combo && HasPlayed(0.75f)) {
        combo = false;
        if (onGround && MayCrouch()) {
            SetPlayerAnimation("CrouchAttack", kRestarted);
        } else if (input.up || input.down) {
            ShowHeavyBlow(input.up ? "AttackUp" : "AttackDown");
        } else {
            ShowNextComboStep("Punch1", "Punch2", "Punch3");
        }
    } else if (animator->Finished()) {
        EndAttack();
    }
    // Chosen after the combo step, since that may have changed the animation. CrouchAttack, and
    // WildClaw by anyone but VADOD, use the punch's stats.
    attackStats = currentAnimation == "AttackUp"                ? &HXPlayer::AttackStats_VadodAttackUp
                  : currentAnimation == "AttackDown"            ? &HXPlayer::AttackStats_VadodAttackDown
                  : currentAnimation == "WildClaw" && Is(VADOD) ? &HXPlayer::AttackStats_VadodWildClaw
                                                                : &HXPlayer::AttackStats_VadodPunch;
}

void HXPlayer::Action_PlaySoundVadodAttack() {
    const Clip swipes[] = {sfxVadodAttack1, sfxVadodAttack2, sfxVadodAttack3};
    Action_PlaySound(Random::Pick(swipes));
}

void HXPlayer::State_Vadod_Roll() {
    constexpr float kShortestRoll = 15;
    SetPlayerAnimation("Rolling");
    attackStats = &HXPlayer::AttackStats_VadodRoll;
    genericTimer += HXStage::deltaTime;
    if (onGround) {
        animator->speed = Abs(groundVel) * 0.15f;
        Action_Vadod_GroundMoves();
        // The ground speed no longer drives the animation once she is in the air, so the jump
        // gives it a fixed rate.
        if (input.jumpPress) animator->speed = 2;
        input.jumpPress ? Action_SoftJump() : MoveOnGround(Steering::Obeyed);
    } else {
        MoveInAir(Steering::Obeyed);
        CutJumpOnRelease();
    }
    // Letting go of down, slowing below 2 or starting to fall ends the roll, but not within its
    // first 15 ticks: down released at tick 6 still rolls on to the end of that time.
    const bool isSpent = !input.down || (onGround ? Abs(groundVel) < 2 : velocity.y < 0);
    if (genericTimer > kShortestRoll && isSpent && !IsWarpingToDisc()) {
        state = onGround ? &HXPlayer::State_Ground : &HXPlayer::State_InAir;
    } else if (input.attackPress) {
        ShowHeavyBlow("WildClaw");
        StartAttack(&HXPlayer::State_Vadod_Punch);
    }
}

/// On foot she clings to a wall that she pushes into in the air; on the motorbike she rides up it.
void HXPlayer::GrabWalls() {
    if (!onGround) {
        // Both the previous and the present speed must not lead away from the wall.
        const bool pushes = (input.left && prevVelocity.x <= 0 && velocity.x <= 0) ||
                            (input.right && prevVelocity.x >= 0 && velocity.x >= 0);
        const bool swimsUp = targetWaterSurface && !IsOnBike() && (input.up || input.jumpHold);
        // One missed condition puts the timer back to zero. While inputLock runs the push still
        // counts, so she grabs as soon as the lock ends.
        pushTimer = velocity.y < 4 && pushes && colliderWall && !swimsUp ? pushTimer + HXStage::deltaTime : 0;
        if (pushTimer > 0 && inputLock <= 0) IsOnBike() ? RideOntoWall() : ClingToWall();
    }
    const bool climbs =
        (input.right && quadrant == QUADRANT_LWALL) || (input.left && quadrant == QUADRANT_RWALL);
    if (!onGround) {
        forcefulAccelerationTimer = 0;
    } else if (IsOnBike() && colliderWall && climbs) {
        forcefulAccelerationTimer = 15;
    }
}

void HXPlayer::ClingToWall() {
    SetPlayerAnimation("Wall");
    state = &HXPlayer::State_Vadod_Wall;
    wallClingTimer = WALL_CLING_TIMELIMIT;
    jumpAbilityFlag = false;
    Action_PlaySoundUninterruptable(sfxWallCling);
}

void HXPlayer::State_Vadod_Wall() {
    constexpr float kSlideSpeed = 4;
    // Emptying the timer makes the next test let go on this same tick.
    if (input.down && !HoldsForward()) wallClingTimer = 0;
    airDrag = true;
    if (wallClingTimer <= 0 || !colliderWall) {
        MoveInAir(Steering::Obeyed);
        RotatePlayerUpright();
        genericTimer = wallClingTimer = pushTimer = 0;
        return StartFalling(velocity.y < 0 ? kFromMiddle : kFromStart);
    }

    // She presses against the wall whatever is held.
    const HXPlayerInput held = input;
    input.right = direction == FACING_RIGHT;
    input.left = !input.right;
    MoveInAir(Steering::Obeyed);
    SinkWhileBusy();
    RotatePlayerUpright();
    // The real input must be back before the jump and the timer below read it, or leaning away
    // would go unnoticed.
    input = held;

    genericTimer += HXStage::deltaTime;
    // Comes after the movement, so that whatever fall speed it produced is capped at 4.
    velocity.y = Max(velocity.y, -kSlideSpeed);
    if (Wrap(genericTimer, 3) < 1)
        Dust::Blow({.at = position - Vec2(0, 20), .anchor = this, .offset = {16 * Facing(), 0}});

    if (input.jumpPress) {
        const bool leansAway = direction == FACING_RIGHT ? input.left : input.right;
        Action_Jump();
        // Set after Action_Jump so that the push off the wall stands: 6 when leaning away,
        // otherwise 5.
        velocity.x = -Facing() * (leansAway ? 6 : 5);
        wallClingTimer = 0;
        StartFalling(kFromStart);
        audioChannel[CHANNEL_VOICE]->PlayOneShot(Random::Pick(vaSpecialA));
    } else if (!onGround) {
        // Holding towards the wall refills the timer, so the limit runs down just while she does
        // not.
        wallClingTimer = HoldsForward() ? WALL_CLING_TIMELIMIT : wallClingTimer - HXStage::deltaTime;
        if (input.attackPress || input.guardPress) Action_Vadod_AirMoves();
    } else {
        genericTimer = wallClingTimer = 0;
        state = &HXPlayer::State_Ground;
    }
}

}  // namespace headlong
