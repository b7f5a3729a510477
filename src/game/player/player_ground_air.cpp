/*
 * Runs the player's ordinary states, from settling in at the start through standing, looking up
 * and crouching to flight, and picks the clip for each. A state hands over by storing another
 * method in `state`; State_Ground and State_InAir also call each other at once when the footing
 * has changed, so that tick is not lost. Both jumps take their velocity from TakeOff before
 * LeaveGround wipes the footing and slope it reads. The character's own moves come through
 * RunGroundMoves and RunAirMoves, after the clip is chosen, so that a move can replace it.
 */
#include <utility>
#include "engine/animation/animator.hpp"
#include "game/items/effects/dust.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/character_body.hpp"
#include "game/runtime/hx_common.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/runtime/stage_player.hpp"
#include "game/save/hx_character_id.hpp"

namespace headlong {
namespace {

using enum HXCharacterID;

constexpr float kLevelAngle = 5;  ///< Ground this close to level counts as level.
constexpr std::string_view kIdlePosePrefix = "IdlePose";

// Angles go round from 0 to 360, so level ground lies at both ends: 3 and 357 are level, 10 and
// 350 are not.
bool IsLevel(float groundAngle) {
    return groundAngle <= kLevelAngle || groundAngle >= 360 - kLevelAngle;
}

}  // namespace

// Holds the first player at the checkpoint while the timer runs to 8, then lets her go into
// State_InAir, which passes on to State_Ground by itself if she already stands.
void HXPlayer::State_Init() {
    constexpr float kSettlingTicks = 8;
    if (object->name == kFirstPlayerName) {
        position = HXStage::checkpointPos;
        if (HXStage::checkpointEnabled && HXStage::checkpointFaceLeft) direction = FACING_LEFT;
    }
    lastLayer = collisionLayer;
    lastGround = HXStage::checkpointPos;
    // Filled to its full length with the checkpoint, so a rollback finds a valid place before she
    // has stood anywhere else.
    lastGroundQueue.assign(lastGroundRollback, {lastGround, lastLayer});
    genericTimer += HXStage::deltaTime;
    if (genericTimer <= kSettlingTicks) return;
    genericTimer = 0;
    state = &HXPlayer::State_InAir;
}

void HXPlayer::State_Ground() {
    if (onGround) {
        MoveAboutOnGround();
        SetChildAnimatorSpeed(animator->speed);
    } else {
        skidTimer = pushTimer = 0;
        state = &HXPlayer::State_InAir;
        State_InAir();
    }
    // A stage's opening holds the idle timer down, and so holds the charm back.
    if (idleTimer >= -30 && !std::exchange(charmActivated, true)) Action_SpawnShieldOrb();
}

void HXPlayer::MoveAboutOnGround() {
    const auto assume = [&](std::string_view aniName, State pose) {
        SetPlayerAnimation(aniName);
        genericTimer = idleTimer = 0;
        state = pose;
    };
    // Counts only while a direction is held and the hero hardly moves, as against a wall. One tick
    // without either starts it over.
    pushTimer = input.Sideways() && Abs(groundVel) < 0.25f ? pushTimer + HXStage::deltaTime : 0;
    ApplyGroundForces(Steering::Obeyed);
    airDrag = true;
    LeanWithSlope();
    jumpReleaseFlag = jumpAbilityFlag = false;

    const bool sits = Shows({"Sit", "Sit_Loop"});
    // A jump goes before looking up and crouching. An early press counts too, while the buffer
    // runs and the button is still held.
    if (input.jumpPress || (jumpBuffer > 0 && input.jumpHold)) {
        SetPlayerAnimation("Jumping");
        Action_Jump();
    } else if (input.up && groundVel == 0 && !sits) {
        assume("LookUp", &HXPlayer::State_LookUp);
    } else if (MayCrouch() && !input.Sideways() && !sits) {
        assume("Crouching", &HXPlayer::State_Crouching);
    } else {
        ShowGroundAnimation();
        // Only this branch reaches the moves: a tick that jumps or takes up a pose starts no
        // attack from here.
        RunGroundMoves();
    }
}

void HXPlayer::LeanWithSlope() {
    angle = IsLevel(groundAngle) ? 0 : groundAngle;
}

// The order ranks the clips: pushing hides a skid, and a skid hides standing and walking.
void HXPlayer::ShowGroundAnimation() {
    if (pushTimer >= 2) {
        SetPlayerAnimation("Pushing");
        idleTimer = 0;
    } else if (skidTimer > 0) {
        skidTimer -= HXStage::deltaTime;
        SetPlayerAnimation("Skidding");
        // Blows dust in bursts, for the part of each 2.5 ticks where the remainder is above 1: a
        // timer of 4 leaves 1.5 and blows, 3 leaves 0.5 and does not.
        if (Wrap(skidTimer, 2.5f) > 1) Dust::Blow({.at = position, .anchor = this, .offset = {0, -32}});
    } else if (groundVel == 0) {
        ShowStanding();
    } else {
        // Drops the time spent waiting but keeps a value below zero, which ShowStanding reads as a
        // fight stance still to be held.
        idleTimer = Min(idleTimer, 0);
        nextIdlePose = 0;
        // A blink that ends in a run keeps its clip up to 60 percent before the running clip may
        // take over.
        if (currentAnimation != "Blink") return ShowMoving();
        animator->speed = 1;
        if (HasPlayed(0.6f)) SetPlayerAnimation("Running");
    }
}

void HXPlayer::ShowMoving() {
    const HXDirection heading = groundVel > 0 ? FACING_RIGHT : FACING_LEFT;
    const bool goesBackwards = direction != heading && input.Sideways() && !HoldsForward();
    if (goesBackwards && Is(ZERIV)) {
        SetPlayerAnimation("Moonwalk");
        // The pace is 1 at top speed and falls by an eighth for each unit below it: with a
        // topSpeed of 10, a speed of 6 gives 0.5. Heading right, it is held at 1 or more.
        const float pace = (Abs(groundVel) - topSpeed) * 0.125f + 1;
        animator->speed = heading == FACING_RIGHT ? Max(pace, 1) : pace;
        runThreshold = topSpeed - 1;
    } else if (goesBackwards) {
        direction = heading;
    } else if (IsOnBike() && input.down) {
        SetPlayerAnimation("Crouching");
    } else {
        ShowStride(!IsOnBike());
    }
}

void HXPlayer::ShowStanding() {
    constexpr float kTicksBeforePose = 600;
    runThreshold = topSpeed;
    if (animator->StateName().starts_with(kIdlePosePrefix)) {
        if (animator->Finished()) {
            SetPlayerAnimation("Idle");
            if (Is(ZERIV) && childAnimator) childAnimator->Play("Idle_Loop", 0);
        }
    } else if (!Shows({"Sit", "Sit_Loop"})) {
        // The sign of idleTimer chooses: below zero it is time left in the fight stance, from zero
        // up it is time spent idle.
        idleTimer < 0 ? ShowFightStance() : ShowIdle();
    }
    if (idleTimer > kTicksBeforePose) StartIdlePose();
    if (!mustRotate && (angle < 3 || angle > 357)) angle = 0;
}

void HXPlayer::ShowFightStance() {
    if (!Shows({"FightStance", "FightStance_In"})) {
        // A stance taken up late still lasts at least half its time: with a fightStanceTime of
        // 120, an idleTimer of -10 goes back to -60.
        idleTimer = Min(idleTimer, -fightStanceTime / 2);
        SetPlayerAnimation(Is(DADAZ) ? "FightStance_In" : "FightStance");
    } else if (currentAnimation == "FightStance_In" && animator->Finished()) {
        SetPlayerAnimation("FightStance");
    }
}

void HXPlayer::ShowIdle() {
    // The stance has to play out first, and DADAZ eases out through a clip of his own. Until Idle
    // shows, the return keeps the wait for an idle pose from counting.
    if (Shows({"FightStance", "FightStance_Out"})) {
        const bool easesOut = Is(DADAZ) && currentAnimation == "FightStance";
        if (animator->Finished()) SetPlayerAnimation(easesOut ? "FightStance_Out" : "Idle");
        return;
    }
    SetPlayerAnimation("Idle");
    idleTimer += HXStage::deltaTime;
    // Sets the child to the parent's place in the loop, a little ahead, so the two do not drift
    // apart.
    if (childAnimator && childAnimator->IsPlaying("Idle_Loop"))
        childAnimator->Play("Idle_Loop", animator->NormalizedTime() + 0.025f);
}

void HXPlayer::StartIdlePose() {
    // Reset even on the bike, so the wait begins again instead of ending here on every tick.
    idleTimer = 0;
    if (IsOnBike()) return;
    int pose = ++nextIdlePose;
    // Once each pose has been shown, 1 and 3 take turns: with 4 poses, the fifth is 1, the sixth 3
    // and the seventh 1. The count itself runs on until the hero moves or leaves the ground.
    if (pose > idlePoses) pose = pose % 2 == 1 ? 1 : 3;
    SetPlayerAnimation(std::string(kIdlePosePrefix) + std::to_string(HXStage::timeEnabled ? pose : 1));
}

void HXPlayer::State_InAir() {
    if (onGround) {
        skidTimer = 0;
        state = &HXPlayer::State_Ground;
        return State_Ground();
    }
    MoveInAir(Steering::Obeyed);
    idleTimer = Min(idleTimer, 0);
    nextIdlePose = 0;
    chaseMode = false;
    TakeUpPlatformVelocity();
    if (IsCurledUp()) {
        attackStats = &HXPlayer::AttackStats_VadodRoll;
    } else {
        airDrag = true;
    }
    // Only a hero sinking faster than 2 starts to swim; a rise through the surface or a gentle
    // drop stays a flight.
    if (currentAnimation != "Spring" && targetWaterSurface && velocity.y < -2) {
        state = &HXPlayer::State_Swimming;
        return;
    }
    ShowAirAnimation();
    CutJumpOnRelease();
    RunAirMoves();
}

void HXPlayer::ShowAirAnimation() {
    if (currentAnimation == "Spring" && velocity.y >= 0) {
        // The spring clip slows as the climb does: 8 upwards plays at 2.25, 11 or more at 3. Once
        // the hero falls, the list below swaps the clip for Jumping.
        animator->speed = Min(velocity.y * 0.25f + 0.25f, 3);
        return;
    }
    // Clips that make no sense without ground or a hold, and so are replaced at once. Those in
    // `isOver` may play to their end first.
    const bool isForbiddenInAir =
        Shows({"Spring", "Walking", "Running", "TopSpeed", "Moonwalk", "Idle", "FightStance", "Hanging",
               "Shimmy", "Skidding", "ClimbingTop", "FightStance_In", "FightStance_Out", "Pushing",
               "AirAttackNeutral_Loop", "Crouching", "Swing"});
    const bool isOver = Shows({"GuardRun", "GuardAir", "GuardAirFast", "Blink"}) && animator->Finished();
    if (isForbiddenInAir || isOver) SetPlayerAnimation("Jumping", kFromMiddle);
}

void HXPlayer::State_LookUp() {
    constexpr float kTicksBeforeLooking = 15;
    ApplyGroundForces(Steering::Ignored);
    if (!onGround) return StartFalling();
    angle = groundAngle;
    if (input.up) {
        if (genericTimer < kTicksBeforeLooking) {
            genericTimer += HXStage::deltaTime;
        } else {
            LookUpWithCamera();
        }
        if (input.jumpPress) Action_Jump();
    } else {
        genericTimer = 0;
        state = &HXPlayer::State_Ground;
    }
    // Runs in each case that still has ground underfoot, so a move can start straight out of the
    // pose.
    RunGroundMoves();
}

void HXPlayer::State_Crouching() {
    constexpr float kTicksBeforeLooking = 60;
    constexpr float kTicksBeforePose = 180;
    ApplyGroundForces(Steering::Ignored);
    if (onGround) angle = groundAngle;
    if (!onGround) {
        StartFalling();
    } else if (input.down) {
        HXCamera* camera = OwnCamera();
        if (camera && genericTimer >= kTicksBeforeLooking) camera->lookOffsetY = camera->lookDownSize;
        // The timer stops at 60, all the camera needs, except for DADAZ, whose pose waits until it
        // is past 180.
        if (genericTimer < kTicksBeforeLooking || Is(DADAZ)) genericTimer += HXStage::deltaTime;
        if (Is(DADAZ) && genericTimer > kTicksBeforePose) SetPlayerAnimation("Crouching_Pose");
        if (input.jumpPress && !Is(VADOD)) Action_Jump();
    } else {
        genericTimer = 0;
        state = &HXPlayer::State_Ground;
    }
    RunGroundMoves();
}

void HXPlayer::StartFalling(const AnimationOptions& from) {
    SetPlayerAnimation("Jumping", from);
    state = &HXPlayer::State_InAir;
}

/// The velocity of a jump from where it stands, which also turns it as the motorbike's assist does.
Vec2 HXPlayer::TakeOff() {
    if (state == &HXPlayer::State_GrindRail) grindrailCooldownTimer = SINGLE_GrindrailCooldownTime;
    // In the air an old slope must not tilt the jump, and on nearly level ground the jump goes
    // straight up.
    if (!onGround || IsLevel(groundAngle)) groundAngle = 0;
    const WallJumpAssist assist = CalculateBikeVadodWallJumpAssist();
    angle += assist.additionalAngle;
    const Vec2 along = HXCommon::CleanDirection(groundAngle + assist.additionalAngle);
    const Vec2 away(-along.y, along.x);
    // Without assist and at a multiplier of 1, a jumpStrength of 8 and a groundVel of 5 give (5,
    // 8) on level ground. On a wall at 90 degrees, `along` points up and `away` to the left, which
    // gives (-8, 5).
    return away * (jumpStrength * jumpMultiplier) + along * (groundVel + assist.additionalGroundVel);
}

void HXPlayer::LeaveGround() {
    TakeUpPlatformVelocity();
    onGround = chaseMode = false;
    groundAngle = 0;
}

void HXPlayer::TakeUpPlatformVelocity() {
    // The exchange empties platformVelocity as it is added, so a second call, such as the one
    // State_InAir makes after a jump, adds nothing.
    velocity += std::exchange(platformVelocity, {});
}

// The full jump: it changes state and clip, and goes straight to swimming if there is a water
// surface to swim at.
void HXPlayer::Action_Jump() {
    velocity = TakeOff();
    LeaveGround();
    if (targetWaterSurface) {
        state = &HXPlayer::State_Swimming;
        SetPlayerAnimation(IsOnBike() ? "Jumping" : "Swimming");
    } else {
        StartFalling(kRestarted);
    }
    skidTimer = pushTimer = genericTimer = 0;
    jumpReleaseFlag = true;
    Action_PlaySoundUninterruptable(sfxJump);
}

// A jump within a move: state and clip stay as they are, so an attack or a guard goes on in the
// air.
void HXPlayer::Action_SoftJump(bool playJumpSound) {
    constexpr float kUppercutLunge = 3;
    const Vec2 jump = TakeOff();
    // Off the ground the sideways speed is kept, and only the upward part is renewed.
    if (onGround) velocity.x = jump.x;
    velocity.y = !onGround && targetWaterSurface ? jumpStrength : jump.y;
    if (currentAnimation == "Uppercut") {
        // Measured along the facing, so it works both ways: facing left at -1, the forward speed
        // is 1, is raised to 3 and becomes -3.
        velocity.x = Facing() * Max(velocity.x * Facing(), kUppercutLunge);
    } else if (playJumpSound) {
        Action_PlaySoundUninterruptable(sfxJump);
    }
    LeaveGround();
    skidTimer = pushTimer = 0;
    // These two states keep their timer through the jump.
    if (!IsIn(&HXPlayer::State_Dadaz_ShieldRelease, &HXPlayer::State_Dadaz_SuperShieldRelease))
        genericTimer = 0;
    jumpReleaseFlag = true;
}

void HXPlayer::Action_ForwardDash(float dashSpeed) {
    // Zero does not mean no change: it brakes the hero to half her speed.
    if (dashSpeed == 0) {
        groundVel /= 2;
        velocity.x /= 2;
        return;
    }
    float& speed = onGround ? groundVel : velocity.x;
    const float forward = speed * Facing();
    // The dash stops at the limit but never slows a hero who is past it: with a limit of 16, 10 +
    // 8 gives 16, while 20 stays 20.
    speed = Facing() * Max(Min(forward + dashSpeed, kSpeedLimit), forward);
}

// Ends a special state. A knock-out goes first, so a hero who is out does not get back to ordinary
// play this way. The argument overrides onGround, for a caller that knows the footing better.
void HXPlayer::ReturnToGeneralState(std::optional<bool> onGroundValue) {
    const bool stands = onGroundValue.value_or(onGround);
    switch (koStatus) {
        case HXPlayerKOStatus::RECOVERING:
            state = &HXPlayer::State_KO_Recover;
            return SetPlayerAnimation(stands ? "KO_Recover" : "GuardAir", kFromStart);
        case HXPlayerKOStatus::KO:
            state = &HXPlayer::State_KO;
            return SetPlayerAnimation(stands ? "KO_Ground" : "KO_Fall", kFromEnd);
        case HXPlayerKOStatus::KO_CRUSH: state = &HXPlayer::State_CrushKO; return SetPlayerAnimation("Hide");
        case HXPlayerKOStatus::KO_FALL:
            state = &HXPlayer::State_FallKO;
            return SetPlayerAnimation("KO_Fall", kFromEnd);
        case HXPlayerKOStatus::ALIVE:
        // Treated like ALIVE: the hero goes on to the ordinary states below.
        case HXPlayerKOStatus::KO_PSEUDOCRUSH: break;
    }
    state = stands               ? &HXPlayer::State_Ground
            : targetWaterSurface ? &HXPlayer::State_Swimming
                                 : &HXPlayer::State_InAir;
}

// Besides the states here, AutoGuard comes through this and RunAirMoves with a faked guard press,
// so the moves must read `input` afresh.
void HXPlayer::RunGroundMoves() {
    switch (characterID) {
        case ZERIV: return Action_Zeriv_GroundMoves();
        case VADOD:
        case DIZIRADAV: return Action_Vadod_GroundMoves();
        case DADAZ: return Action_Dadaz_GroundMoves();
        case RERIR: return Action_Rerir_GroundMoves();
    }
}

void HXPlayer::RunAirMoves() {
    switch (characterID) {
        case ZERIV: return Action_Zeriv_AirMoves();
        case VADOD:
        case DIZIRADAV: return Action_Vadod_AirMoves();
        case DADAZ: return Action_Dadaz_AirMoves();
        case RERIR: return Action_Rerir_AirMoves();
    }
}

}  // namespace headlong
