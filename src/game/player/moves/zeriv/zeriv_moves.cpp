/*
 * Chooses and runs this character's moves: whip, uppercut, divekick, cyclone, blink dash and
 * glide. Two choosers, one for the ground and one for the air, test the input in a fixed order,
 * and the first branch that fits wins. Several move states call a chooser again while they run, so
 * one move can cut into another, and such a state must check whether it is still current before it
 * touches the clip or the clock. `genericTimer` is shared by the moves and set anew by most of
 * them, and `jumpAbilityFlag` limits the uppercut and cyclone in the air until the player has
 * landed.
 */
#include <utility>
#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "game/items/effects/scatter.hpp"
#include "game/items/effects/sparkle.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/character_body.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kCycloneTicks = 80;
constexpr float kStandingSpeed = 4;  ///< Faster than this, she whips as in the air.

}  // namespace

void HXPlayer::Action_Zeriv_GroundMoves() {
    const bool spins = state == &HXPlayer::State_Zeriv_Cyclone;
    boostCount = 0;
    if (WantsBoost()) {
        StartCharge(groundVel);
    } else if (input.attackPress && input.up && !input.jumpPress) {
        genericTimer = 0;
        TakeFightStance();
        Action_StopSound();
        StartUppercut();
    } else if (!input.down && !input.jumpPress && state != &HXPlayer::State_Zeriv_HairWhip &&
               (input.attackPress || (RepeatsAttack() && !spins))) {
        genericTimer = 0;
        ShowNextWhip(Abs(groundVel) < kStandingSpeed);
        StartAttack(&HXPlayer::State_Zeriv_HairWhip);
        Action_StopSound();
    } else if (input.down && input.attackPress) {
        // Without enough ground speed the press does nothing here. A crouching player who keeps
        // holding the button gets the crouch attack from the next branch, once the press itself is
        // over.
        if (Abs(groundVel) > 1 && !spins) StartCyclone();
    } else if (input.down && input.attackHold && state == &HXPlayer::State_Crouching) {
        SetPlayerAnimation("CrouchAttack");
        StartAttack(&HXPlayer::State_Zeriv_HairWhip);
        genericTimer = -20;
        Action_PlayVoiceArray("Attack");
    } else if (TryBlink()) {
        // This puts `guardTime` above the window that TryBlink accepts.
        guardTime = 30;
        groundVel += SINGLE_ZerivBlinkDash_Velocity * Facing();
    } else if (WantsGuard()) {
        ShowGuard(true);
        StartGuard();
        Action_StopSound();
        HXAudio::PlaySfx(HXAudio::SFX_GUARD);
    }
    // It runs after the choice, so that a clip which has just replaced the cyclone's gets its
    // child sprite reset in the same tick.
    Action_Zeriv_ResetChildSpriteOutOfCyclone();
}

void HXPlayer::Action_Zeriv_AirMoves() {
    const bool spins = state == &HXPlayer::State_Zeriv_Cyclone;
    const bool dives = state == &HXPlayer::State_Zeriv_DivekickPt2;
    const bool rises = state == &HXPlayer::State_Zeriv_Uppercut;
    // While diving this stays false, so down and attack cannot restart the dive. A fresh press is
    // picked up by the whip branch further down instead.
    const bool attacks = !dives && (input.attackPress || (RepeatsAttack() && !spins));

    if (input.down && attacks) {
        genericTimer = 0;
        state = &HXPlayer::State_Zeriv_DivekickPt1;
        Action_StopSound();
        Action_PlaySoundUninterruptable(sfxDivekick1);
    } else if (input.jumpPress && !spins && TryAirCyclone()) {
        jumpAbilityFlag = true;
    } else if (WantsBoost()) {
        // The speed is cut before StartCharge stores it: at 16 sideways, the boost remembers 8.
        velocity *= Vec2(0.5f, 0.25f);
        ++boostCount;
        StartCharge(velocity.x);
    } else if (input.attackPress && input.up && !rises && !jumpAbilityFlag) {
        angle = 0;
        jumpAbilityFlag = true;
        Action_StopSound();
        StartUppercut();
    } else if ((attacks || input.attackPress) && !rises && state != &HXPlayer::State_Zeriv_HairWhip) {
        genericTimer = 0;
        if (dives) nextAttack = 3;
        ShowNextWhip(false);
        StartAttack(&HXPlayer::State_Zeriv_HairWhip);
        Action_StopSound();
    } else if (TryBlink()) {
        // Dropping the vertical speed makes the dash level.
        velocity = {velocity.x + SINGLE_ZerivBlinkDash_Velocity * Facing(), 0};
    } else if (WantsGuard()) {
        SetPlayerAnimation(Abs(velocity.x) > 12 ? "GuardAirFast" : "GuardAir", kFromStart);
        SetAnimatorSpeeds(RunningPace());
        StartGuard();
        Action_StopSound();
        HXAudio::PlaySfx(HXAudio::SFX_GUARD);
    } else {
        Action_Zeriv_ResetChildSpriteOutOfCyclone();
    }
}

void HXPlayer::ShowNextWhip(bool isStanding) {
    if (isStanding) return ShowNextComboStep("HairWhip1", "HairWhip2", "HairWhip3");
    ShowNextComboStep("AirAttack", "AirAttack2", "AirAttack3");
    SetAnimatorSpeeds(RunningPace());
}

void HXPlayer::State_Zeriv_HairWhip() {
    SetAnimSpeedToVelocity();
    if (onGround) jumpAbilityFlag = false;
    MoveWhileAttacking();
    attackStats = &HXPlayer::AttackStats_HairWhip;

    // A press in the second half of the clip is remembered and used at 95 percent. The next whip
    // thus starts before the clip ends, and the code for its end is not reached.
    if ((input.attackPress || RepeatsAttack()) && HasPlayed(0.5f)) combo = true;
    if (combo && currentAnimation != "CrouchAttack" && HasPlayed(0.95f)) {
        combo = false;
        // With up held on the ground, the chain turns into an uppercut instead of the next whip.
        onGround&& input.up ? StartUppercut() : ShowNextWhip(onGround && Abs(groundVel) < kStandingSpeed);
    } else if (!animator->Finished()) {
        return;
    } else if (!onGround) {
        StartFalling(currentAnimation.starts_with("AirAttack") ? kFromEnd : kFromMiddle);
    } else if (MayCrouch()) {
        state = &HXPlayer::State_Crouching;
        SetPlayerAnimation("Crouching", {1, 0, true});
    } else {
        state = &HXPlayer::State_Ground;
    }
}

void HXPlayer::StartUppercut() {
    SetPlayerAnimation("Uppercut");
    state = &HXPlayer::State_Zeriv_Uppercut;
    Action_PlayVoiceArray("HardAttack");
}

/// Its lift comes from the clip, which calls `Action_SoftJump`.
void HXPlayer::State_Zeriv_Uppercut() {
    if (onGround) {
        MoveOnGround(Steering::Obeyed);
    } else {
        MoveInAir(Steering::Obeyed);
        RotatePlayerUpright();
        // This may start another move, which is why the state is compared again below.
        Action_Zeriv_AirMoves();
        groundAngle = 0;
        SinkWhileBusy(0.1f);
    }
    // A move out of the uppercut has its own clip and blow, which the uppercut's end must not take back.
    if (state != &HXPlayer::State_Zeriv_Uppercut) return;
    attackStats = &HXPlayer::AttackStats_HairWhip;
    if (!animator->Finished()) return;
    if (!onGround) return StartFalling(kFromEnd);
    state = &HXPlayer::State_Ground;
}

void HXPlayer::State_Zeriv_DivekickPt1() {
    constexpr float kShoutAt = 10;
    constexpr float kDiveAt = 25;
    ApplyAirForces(Steering::Obeyed);
    quadrant = QUADRANT_FLOOR;
    velocity.y = Max(velocity.y + gravityStrength / 2 * HXStage::deltaTime, -kSpeedLimit);
    if (onGround) jumpAbilityFlag = false;

    if (genericTimer < kDiveAt) {
        genericTimer += HXStage::deltaTime;
        SetPlayerAnimation("Rolling");
        // The clock jumps by 10 as the shout plays, so the shout is heard once. At one tick per
        // frame it goes from 10 to 20, and the wind-up takes 15 ticks instead of 25, with the dive
        // on the one after.
        if (genericTimer >= kShoutAt && genericTimer < kShoutAt + 10) {
            Action_PlayVoiceArray("HardAttack");
            genericTimer += 10;
        }
        attackStats = &HXPlayer::AttackStats_Idle;
        return;
    }
    // The dive gains 2 forward but goes forward at 3 at least. A forward speed of 6 becomes 8, and
    // a backward one of 4 becomes 3 forward.
    velocity = {Facing() * Max(velocity.x * Facing() + 2, 3), velocity.y - 5};
    genericTimer = 0;
    SetPlayerAnimation("Divekick");
    state = &HXPlayer::State_Zeriv_DivekickPt2;
    attackStats = &HXPlayer::AttackStats_Divekick;
    Action_PlaySoundUninterruptable(sfxDivekick2);
}

void HXPlayer::State_Zeriv_DivekickPt2() {
    MoveInAir(Steering::Obeyed);
    if (onGround) {
        state = &HXPlayer::State_Ground;
        // Running the ground state right away lets the landing be handled in this same tick.
        return State_Ground();
    }
    // The hit clip is held through the hit stun and for two ticks more, which `genericTimer`
    // counts down before the dive clip returns.
    if (hitStun > 0) {
        SetPlayerAnimation("Divekick2");
        genericTimer = 2;
        TakeFightStance();
    } else if (genericTimer > 0) {
        genericTimer -= HXStage::deltaTime;
    } else {
        SetPlayerAnimation("Divekick");
    }
    if (targetWaterSurface) {
        ApplyWaterForces();
        // Water ends the dive once it has slowed the fall to 1 or less.
        if (velocity.y >= -1) state = &HXPlayer::State_InAir;
    }
    Action_Zeriv_AirMoves();
}

bool HXPlayer::TryAirCyclone() {
    // Out of the water the spin needs `jumpAbilityFlag` to be down. At a water surface the flag is
    // ignored, but down must be held.
    if (targetWaterSurface ? !input.down : jumpAbilityFlag) return false;
    if (input.down) {
        velocity.y = 0;
    } else {
        // The exchange spends the release flag, so a rise is trimmed only once. Out of an uppercut
        // the limit is `jumpStrength` less 2 instead of `jumpRelease`.
        if (std::exchange(jumpReleaseFlag, false) && velocity.y > jumpRelease)
            velocity.y =
                state == &HXPlayer::State_Zeriv_Uppercut ? Min(velocity.y, jumpStrength - 2) : jumpRelease;
        // The spin lifts at 5 or more, so a fall of -7 becomes a rise of 5.
        velocity.y = Max(velocity.y, 5);
    }
    SetPlayerAnimation("Jumping");  // So that the spin starts over.
    StartCyclone();
    return true;
}

void HXPlayer::StartCyclone() {
    genericTimer = 0;
    SetPlayerAnimation("Cyclone");
    state = &HXPlayer::State_Zeriv_Cyclone;
    attackStats = &HXPlayer::AttackStats_Cyclone;
    Action_PlaySound(sfxCyclone);
    // The shout is left out while `voiceTimer` is still running, so spins in quick succession do
    // not repeat it.
    if (voiceTimer > 0) return;
    voiceTimer = 900;
    Action_PlayVoiceArray("SpecialA");
}

void HXPlayer::State_Zeriv_Cyclone() {
    constexpr float kSpinLift = 0.225f;
    constexpr float kFloatingFall = 3;
    if (onGround) {
        input.jumpPress ? Action_CycloneJump() : MoveOnGround(Steering::Obeyed);
        // The chooser runs after the movement and may end the spin. The state test at the end of
        // this method depends on that.
        Action_Zeriv_GroundMoves();
        jumpAbilityFlag = false;
    } else {
        ApplyAirForces(Steering::Obeyed);
        if (targetWaterSurface) ApplyWaterForces();
        RotatePlayerUpright();
        Action_Zeriv_AirMoves();
    }
    if (Wrap(genericTimer, 8) < 1) Sparkle::Spawn(position + Scatter({32, 24}));

    // The lift works against gravity and makes the spin float. Holding down takes it away, except
    // at a water surface.
    const float lift = input.down && !targetWaterSurface ? 0 : kSpinLift;
    velocity.y = Max(velocity.y + (gravityStrength + lift) * HXStage::deltaTime, -kSpeedLimit);
    quadrant = QUADRANT_FLOOR;
    // Holding up limits the fall to 3 a tick.
    if (!onGround && input.up) velocity.y = Max(velocity.y, -kFloatingFall);
    // If a chooser has started another move, winding down would put the cyclone's clip back and
    // advance a clock that now belongs to that move.
    if (state == &HXPlayer::State_Zeriv_Cyclone) WindCycloneDown();
}

void HXPlayer::WindCycloneDown() {
    if (genericTimer >= kCycloneTicks) {
        genericTimer = 0;
        return StartFalling();
    }
    genericTimer += HXStage::deltaTime;
    SetPlayerAnimation("Cyclone");
    // The spin slows by 0.01 a tick and stops slowing at 0.25. From a speed of 1 that would take
    // 75 of its 80 ticks.
    if (animator->speed <= 0.25f) return;
    animator->speed -= 0.01f * HXStage::deltaTime;
    SetChildAnimatorSpeed(animator->speed - 0.005f * HXStage::deltaTime);
}

void HXPlayer::Action_CycloneJump() {
    constexpr float kShareOfJump = 0.7f;
    // With the flag cleared, TryAirCyclone has no release to apply and does not trim this jump.
    jumpReleaseFlag = false;
    const bool isLevel = !onGround || groundAngle <= 5 || groundAngle >= 355;
    const Vec2 along = Direction(isLevel ? 0 : groundAngle);
    // The jump pushes away from the slope, with its upright part cut to 0.7, and keeps the ground
    // speed along the slope. For a `jumpStrength` of 10 and a ground speed of 6, level ground
    // gives (6, 7), and a slope of 30 degrees gives about (0.2, 9.1).
    velocity = Vec2(-along.y, kShareOfJump * along.x) * jumpStrength + along * groundVel;
    LeaveGround();
    Action_PlaySoundUninterruptable(sfxJump);
}

bool HXPlayer::Action_Zeriv_ResetChildSpriteOutOfCyclone() {
    if (currentAnimation == "Cyclone") return false;
    // The cyclone's clip is the one case in which the child sprite keeps its offsets. With any
    // other clip they would leave it out of place.
    if (childSprite) childSprite->angle = childSprite->xOffset = childSprite->yOffset = 0;
    return true;
}

/// A guard that is still held 20 to 30 ticks after it began turns into a dash.
bool HXPlayer::TryBlink() {
    // `guardTime` must be above 10 and at most 20, so 20 passes and 10 does not. The flag is spent
    // by the dash, so holding the guard does not trigger a second one.
    if (!blinkDashFlag || !input.guardHold || guardTime <= 10 || guardTime > 20) return false;
    blinkDashFlag = false;
    genericTimer = 0;
    state = &HXPlayer::State_Zeriv_Blink;
    Action_PlaySoundUninterruptable(sfxZerivBlink);
    return true;
}

void HXPlayer::State_Zeriv_Blink() {
    constexpr float kDashTicks = 5;
    SetPlayerAnimation("Blink");
    superArmor = true;
    genericTimer += HXStage::deltaTime;
    // A wall ends the dash early. Otherwise it ends on the fifth tick, and the state is chosen
    // before Action_StopBlink lifts the armor and trims the speed.
    if (genericTimer >= kDashTicks || colliderWall) {
        genericTimer = 0;
        state = onGround         ? &HXPlayer::State_Ground
                : hasSpecialItem ? &HXPlayer::State_Zeriv_Glide
                                 : &HXPlayer::State_InAir;
        return Action_StopBlink();
    }
    const Vec2 lead = (onGround ? Direction(groundAngle) * Facing() : Normalized(velocity)) *
                      SINGLE_ZerivBlinkDash_Velocity;
    // The camera gets slack along the dash: along the slope on the ground, along the flight in the
    // air.
    HXCamera::stageCamera->AddSlack(lead.x, lead.y);
    attackStats = &HXPlayer::AttackStats_Blink;
}

void HXPlayer::Action_StopBlink() {
    constexpr float kGlideSpeed = 10;
    const auto takeOff = [&](float& speed, float dash) {
        // Takes the dash's speed off again, but only above 8 in the facing direction, and never
        // past a standstill. Facing right at 20, a dash of 14 leaves 6, and a dash of 25 leaves 0.
        if (speed * Facing() > 8) speed = Facing() * Max((speed - dash) * Facing(), 0);
    };
    if (onGround) {
        takeOff(groundVel, SINGLE_ZerivBlinkDash_Velocity * Facing());
    } else {
        const Vec2 heading = Normalized(velocity);
        takeOff(velocity.x, SINGLE_ZerivBlinkDash_Velocity * heading.x);
        takeOff(velocity.y, SINGLE_ZerivBlinkDash_Velocity * heading.y);
        // A player who can glide leaves the dash at 10 or more. The heading was taken before the
        // speed was cut, so the direction survives even if nothing is left of the speed, and one
        // who had no heading goes level in the facing direction.
        if (hasSpecialItem && Length(velocity) < kGlideSpeed)
            velocity = (heading == Vec2() ? Vec2(Facing(), 0) : heading) * kGlideSpeed;
    }
    DropGroundFallbackTimer();
    superArmor = false;
}

void HXPlayer::State_Zeriv_Glide() {
    constexpr float kGlidingFall = 4;
    MoveInAir(Steering::Obeyed);
    airDrag = false;
    if (onGround) {
        skidTimer = 0;
        state = &HXPlayer::State_Ground;
        return;
    }
    idleTimer = Min(idleTimer, 0);
    nextIdlePose = 0;
    chaseMode = false;
    // A fast fall is eased by 0.5 a tick and held at 4: from -10 that takes 12 ticks. Holding down
    // leaves the fall alone.
    if (!input.down && velocity.y < -kGlidingFall)
        velocity.y = Min(velocity.y + 0.5f * HXStage::deltaTime, -kGlidingFall);
    TakeUpPlatformVelocity();
    // Coming out of a blink, its clip plays at least halfway before the glide's clip replaces it.
    if (currentAnimation != "Blink" || HasPlayed(0.5f)) SetPlayerAnimation("Glide");
    Action_Zeriv_AirMoves();
    if (colliderWall) StartFalling();
}

void HXPlayer::Action_ZerivProjectile(Asset<AnimatorController> projectileAnimator) {
    // Without time left on the powerup the call does nothing.
    if (powerupTimer > 0) ShootAhead(projectileAnimator, 16, currentAnimation == "CrouchAttack");
}

}  // namespace headlong
