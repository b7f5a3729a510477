/*
 * Carries out the attacks: the three-swing combo, the cyclone, the dive kick, the boost and the
 * blink dash. Each state runs once a tick, sets its speeds, lets InteractWithObjects or else
 * Process360Movement finish the tick, and hands over by assigning `state`. The combo is paced by
 * the progress of its clips, the others mostly by `genericTimer`, which has to be 0 when a timed
 * phase begins. The spin and the kick end in State_Idle, and the combo, a spent boost and the
 * blink return to State_Running.
 */
#include <fmt/format.h>

#include "engine/animation/animator.hpp"
#include "engine/math/random.hpp"
#include "game/items/effects/scatter.hpp"
#include "game/items/effects/sparkle.hpp"
#include "game/player/moves/zeriv/boost_attacks.hpp"
#include "game/player/moves/zeriv/boost_flame.hpp"
#include "game/rivals/zeriv/player_boss_zeriv.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kComboChains = 0.5f;    ///< Of a swing's clip, from which the next may follow,
constexpr float kComboSwings = 0.95f;   ///< and when it does.
constexpr float kSlowEnoughToWhip = 4;  ///< Slower than this on the ground, the combo is the hair whip.

constexpr float kCycloneTicks = 80;
constexpr float kCycloneLift = 0.225f;  ///< Gravity is this much weaker a tick while it spins.
constexpr float kCycloneSlowest = 0.25f;
constexpr float kFallLimit = -24;

constexpr float kKickWindUp = 25;
constexpr float kKickVoiceFrom = 10;  ///< The shout cuts the wind-up short by `kKickVoiceSkip`.
constexpr float kKickVoiceUntil = 20;
constexpr float kKickVoiceSkip = 10;
constexpr float kKickLeastSpeed = 3;
constexpr float kKickPush = 2;
constexpr float kKickDrop = 5;

constexpr float kBoostCharge = 30;
constexpr float kBoostFlight = 34;
constexpr float kBoostSpeed = 18;
constexpr float kBoostLeastSpeed = 15;  ///< Along the ground, rebounds too.
constexpr float kBoostBurn = 3.4f;      ///< Energy a tick of flight.
constexpr float kBoostDrift = 0.125f;   ///< An airborne charge comes to rest by this a tick.
constexpr float kBoostInvincibility = 15;
constexpr float kTrailSpeed = 9;
constexpr float kBounceHop = 8;

constexpr float kBlinkGuard = 20;
constexpr float kBlinkSpeed = 32;
constexpr float kBlinkTicks = 4;
constexpr float kAfterBlink = -20;  ///< Holds off its next boost 20 ticks, and its next jump 60.
constexpr float kBlinkKept = 0.75f;
constexpr float kBlinkFast = 8;

}  // namespace

// The hair whip: three swings, each chaining into the next from the middle of its clip.
void PlayerBossZeriv::State_HairWhip() {
    if (onGround) {
        ApplyGroundForces(Steering::Obeyed);
        jumpAbilityFlag = false;
        angle = groundAngle;
    } else {
        MoveInAir(Steering::Obeyed);
        RotatePlayerUpright();
        CutJumpOnRelease();
        SinkInWater();
    }
    // `combo` remembers that the clip has passed its middle, and NextSwing clears it, so each
    // swing has to earn the next. At `comboState` 4 no further swing is asked for, and the end of
    // the clip closes the combo.
    if (comboState <= 3 && ClipAt(kComboChains)) combo = true;
    if (combo && ClipAt(kComboSwings)) NextSwing();
    if (comboState > 3 && ClipAt(1)) EndCombo();
    attackStats = &PlayerBoss::AttackStats_HairWhip;
    CheckBoundaries();
    // When InteractWithObjects returns true, the tick's own movement is skipped; the other states
    // here follow the same rule.
    if (!InteractWithObjects()) Process360Movement();
}

// A clip that is playing already is not played again, so the first call of a combo begun in the air only
// counts it on: the swings run "AirAttack", "AirAttack2", "AirAttack3".
void PlayerBossZeriv::NextSwing() {
    combo = false;
    const bool midCombo = comboState == 2 || comboState == 3;
    // Judged afresh at each swing, so a combo begun in the air can go on as the hair whip once the
    // boss has landed slowly enough.
    const bool whips = onGround && Abs(groundVel) < kSlowEnoughToWhip;
    if (whips) {
        // On the ground the first call does start a new clip: a combo that lands during
        // "AirAttack" goes on through "HairWhip1", "HairWhip2" and "HairWhip3".
        SetPlayerAnimation(midCombo ? fmt::format("HairWhip{}", comboState) : "HairWhip1");
    } else {
        SetPlayerAnimation(midCombo ? fmt::format("AirAttack{}", comboState) : "AirAttack");
        SetMoveSpeeds();
    }
    // The count runs 0, 2, 3, 4. It skips 1 so that it doubles as the number in the next clip's
    // name: at 2 the clip is "AirAttack2" or "HairWhip2", and the count moves on to 3.
    comboState = midCombo ? comboState + 1 : 2;
}

void PlayerBossZeriv::EndCombo() {
    if (!onGround) {
        // Read before the clip is replaced, since afterwards "Jumping" would be the one showing.
        const bool fromAirSwing = Shows({"AirAttack", "AirAttack2", "AirAttack3"});
        SetPlayerAnimation("Jumping", {fromAirSwing ? 1.0f : 0.5f, 0.5f});
    }
    state = &PlayerBossZeriv::State_Running;
}

void PlayerBossZeriv::State_Cyclone() {
    if (onGround) {
        ApplyGroundForces(Steering::Obeyed);
        jumpAbilityFlag = false;
        angle = groundAngle;
    } else {
        ApplyAirForces(Steering::Obeyed);
        RotatePlayerUpright();
    }
    if (OnBeat(8)) Sparkle::Spawn(position + Scatter({32, 24}));
    quadrant = QUADRANT_FLOOR;
    // Gravity is added by hand here, which is why the air branch above calls ApplyAirForces and
    // not MoveInAir. Upward is positive: were gravity -0.375, the spin would lose 0.15 a tick,
    // down to a floor of -24.
    velocity.y = Max(velocity.y + (gravityStrength + kCycloneLift) * HXStage::deltaTime, kFallLimit);
    // Time alone ends the spin: touching the ground changes the forces but not the count.
    if (genericTimer < kCycloneTicks) {
        genericTimer += HXStage::deltaTime;
        SetPlayerAnimation("Cyclone");
        // The tail swings evenly from 20 degrees at the start to -20 at tick 80.
        if (tail) tail->object->SetAngle(20 - 0.5f * genericTimer);
        // From a speed of 1 the clip slows for about 75 ticks before it meets the floor of 0.25.
        // The child clip slows half as fast and has no floor of its own; it stops slowing when the
        // main one does.
        if (animator->speed > kCycloneSlowest) {
            animator->speed -= 0.01f * HXStage::deltaTime;
            if (childAnimator) childAnimator->speed -= 0.005f * HXStage::deltaTime;
        }
    } else {
        genericTimer = 0;
        SetPlayerAnimation("Jumping", kFromMiddle);
        nextMotion = 0;
        state = &PlayerBossZeriv::State_Idle;
    }
    CheckBoundaries();
    if (!InteractWithObjects()) Process360Movement();
}

// The wind-up of the kick, under half gravity; the shout on the way cuts it to about 15 ticks.
void PlayerBossZeriv::State_DivekickPt1() {
    ApplyAirForces(Steering::Obeyed);
    quadrant = QUADRANT_FLOOR;
    velocity.y = Max(velocity.y + 0.5f * gravityStrength * HXStage::deltaTime, kFallLimit);
    if (onGround) jumpAbilityFlag = false;
    if (genericTimer < kKickWindUp) {
        genericTimer += HXStage::deltaTime;
        SetPlayerAnimation("Rolling");
        // With whole ticks the timer reaches 10, shouts and jumps to 20, then needs 5 more to
        // launch. Any value within the window lands at 20 or above after the skip, so the shout
        // cannot repeat in one wind-up.
        if (genericTimer >= kKickVoiceFrom && genericTimer < kKickVoiceUntil) {
            Action_PlayVoiceArray("HardAttack");
            genericTimer += kKickVoiceSkip;
        }
    } else {
        // The push adds 2 in the facing direction, then ensures at least 3 that way. Facing right,
        // 4 becomes 6, 0 becomes 3, and -5 becomes 3 as well.
        velocity.x = direction == FACING_RIGHT ? Max(velocity.x + kKickPush, kKickLeastSpeed)
                                               : Min(velocity.x - kKickPush, -kKickLeastSpeed);
        genericTimer = 0;
        // Taken off after the clamp above, so a boss already falling at -24 starts the kick at
        // -29.
        velocity.y -= kKickDrop;
        SetPlayerAnimation("Divekick");
        state = &PlayerBossZeriv::State_DivekickPt2;
        Action_PlaySoundUninterruptable(sfxDivekick2);
    }
    attackStats = &PlayerBoss::AttackStats_Idle;
    CheckBoundaries();
    if (!InteractWithObjects()) Process360Movement();
}

void PlayerBossZeriv::State_DivekickPt2() {
    MoveInAir(Steering::Obeyed);
    // The kick has no time limit; touching the ground is what ends it. `genericTimer` was zeroed
    // at the launch and is not advanced here, so State_Idle counts from 0.
    if (onGround) {
        nextMotion = 0;
        state = &PlayerBossZeriv::State_Idle;
    }
    if (!InteractWithObjects()) Process360Movement();
}

// The charge: it curls up where it is, and glints.
void PlayerBossZeriv::State_DragonBoostPt1() {
    // Topped up on each tick of the charge and the flight, so it does not fall below 15 here; Max
    // leaves a longer one alone.
    invincibility = Max(invincibility, kBoostInvincibility);
    if (onGround) {
        ApplyGroundForces(Steering::Obeyed);
        angle = 0;
    } else {
        // No gravity is added in this branch, so the boss hangs in the air. Over the 30 ticks each
        // axis loses up to 3.75, so a speed of 6 comes down to 2.25 and not to rest.
        velocity.x = MoveTowards(velocity.x, 0, kBoostDrift * HXStage::deltaTime);
        velocity.y = MoveTowards(velocity.y, 0, kBoostDrift * HXStage::deltaTime);
        if (input.left) {
            direction = FACING_LEFT;
        } else if (input.right) {
            direction = FACING_RIGHT;
        }
    }
    // Returns before the movement below, so the launch tick sets the speed and the flight's first
    // tick uses it.
    if (genericTimer >= kBoostCharge) return LaunchBoost();
    genericTimer += HXStage::deltaTime;
    if (input.left || input.right) specialAttackDirection = 2;
    SetPlayerAnimation("Rolling");
    if (OnBeat(4)) Sparkle::Spawn(position + Scatter(24));
    attackStats = &PlayerBoss::AttackStats_Idle;
    CheckBoundaries();
    if (!InteractWithObjects()) Process360Movement();
}

void PlayerBossZeriv::LaunchBoost() {
    if (onGround) {
        // On the ground a run already faster than 18 keeps its speed. In the air the old velocity
        // is replaced outright, which makes the flight start level.
        groundVel = direction == FACING_RIGHT ? Max(kBoostSpeed, groundVel) : Min(-kBoostSpeed, groundVel);
    } else {
        velocity = {Facing() * kBoostSpeed, 0};
    }
    DragonBoost::Light(*this);
    genericTimer = 0;
    Action_PlaySoundUninterruptable(sfxBoostLaunch);
    state = &PlayerBossZeriv::State_DragonBoostPt2;
    attackStats = &PlayerBoss::AttackStats_Dragonboost;
}

// The flight: 34 ticks ablaze, rebounding from walls and ceilings, until it bursts at the edge of its arena.
void PlayerBossZeriv::State_DragonBoostPt2() {
    invincibility = Max(invincibility, kBoostInvincibility);
    if (genericTimer < kBoostFlight) {
        SetPlayerAnimation("Dragonboost");
        // A flight that lasts its full 34 ticks burns 34 * 3.4 = 115.6 energy.
        energy -= kBoostBurn * HXStage::deltaTime;
        genericTimer += HXStage::deltaTime;
        KeepBoostGoing();
        if (OnBeat(2)) {
            const Ref<BoostFlameTrail> trail = BoostFlameTrail::Spawn(position + Scatter(24));
            if (trail) {
                // The flame trails by 9 along the body's axis. Flying left at -18 with an angle of
                // 0, `Facing()` is -1, so the trail moves at -18 + 9 = -9.
                trail->velocity = velocity - Direction(angle) * (kTrailSpeed * Facing());
                trail->angle = angle;
            }
        }
    } else {
        genericTimer = angle = 0;
        SetPlayerAnimation("Jumping", {0.25f, 0.25f});
        state = &PlayerBossZeriv::State_Running;
    }
    if (LeftItsArena()) BounceOff();
    if (!InteractWithObjects()) Process360Movement();
}

void PlayerBossZeriv::KeepBoostGoing() {
    if (onGround) return ReboundOnTheGround();
    ReboundInTheAir();
}

void PlayerBossZeriv::ReboundOnTheGround() {
    // The product with `Facing()` is the speed in the facing direction, so one test covers both
    // sides: facing left at -10 gives 10, which is under 15, and the speed becomes -15.
    if (groundVel * Facing() < kBoostLeastSpeed) groundVel = Facing() * kBoostLeastSpeed;
    if (colliderWall && onGroundLastFrame) {
        // Uses last frame's speed because the line above may just have overwritten `groundVel`: a
        // boss that met the wall at 18 leaves at -18, not at -15.
        groundVel = -prevGroundVel;
        direction = Opposite(direction);
        Action_PlaySoundUninterruptable(sfxBoostRebound);
    }
    velocity.y = 0;
    angle = groundAngle;
}

void PlayerBossZeriv::ReboundInTheAir() {
    // The wall is tested first, so in a corner that touches both, the sideways speed turns and the
    // upward one is left alone.
    if (colliderWall) {
        velocity.x = -prevVelocity.x;
        direction = Opposite(direction);
        Action_PlaySoundUninterruptable(sfxBoostRebound);
    } else if (colliderRoof) {
        velocity = {prevVelocity.x, -prevVelocity.y};
        Action_PlaySoundUninterruptable(sfxBoostRebound);
    }
    // A left-facing body is mirrored, so its angle is turned by half a circle: a velocity of (-18,
    // 18) points at 135 degrees and gives 315. Without sideways speed the old angle stays.
    if (velocity.x != 0 && state == &PlayerBossZeriv::State_DragonBoostPt2)
        angle = WrapAngle(AngleOf(velocity) + (direction == FACING_LEFT ? 180 : 0));
}

// Whether or not it keeps to its walk range otherwise, its boost does.
bool PlayerBossZeriv::LeftItsArena() const {
    // The edges themselves still count as inside. With `start.x` at 500 and a range of -200 to
    // 200, the boost bursts below 300 or above 700.
    return position.x > start.x + walkRange.right || position.x < start.x + walkRange.left;
}

void PlayerBossZeriv::BounceOff() {
    genericTimer = 0;
    onGround = false;
    angle = 0;
    energy /= 2;
    SetPlayerAnimation("GuardAir");
    Action_Guard();
    velocity.x /= 2;
    // A fall turns into a hop, and a rise is damped: -8 becomes -2 + 8 = 6, while 6 becomes 6 - 4
    // = 2. Sideways the speed is halved but keeps its direction.
    velocity.y = velocity.y <= 0 ? velocity.y / 4 + kBounceHop : velocity.y - kBounceHop / 2;
    DragonBoost::Burst(position);
    Action_PlaySoundUninterruptable(sfxBoostExplosion);
    // The spawn can yield nothing, so the blast is filled in only if it exists. It is an object of
    // its own, so the attack values, the side and the owner have to be handed over.
    if (const Ref<BoostExplosion> blast = BoostExplosion::Spawn(position)) {
        blast->attackKnockback = attackKnockback / 2.0f;
        blast->attackEnemyInvTime = attackEnemyInvTime;
        blast->faction = faction;
        blast->parentObject = this;
    }
    Action_StopVoice();
}

bool PlayerBossZeriv::KeepsBoostFlame() const {
    // Tied to the state, so leaving the flight by any route makes this false without a separate
    // call to put the flame out.
    return state == &PlayerBossZeriv::State_DragonBoostPt2 && activationMode != NEVER_ACTIVE;
}

// The guard, held for 20 ticks, and then the blink: 32 faster for 4 ticks, or until a wall.
void PlayerBossZeriv::State_BlinkDashPt1() {
    input.left = input.right = false;
    if (!onGround) MoveInAir(Steering::Obeyed);
    genericTimer += HXStage::deltaTime;
    if (genericTimer >= kBlinkGuard) {
        // Added to the speed it already has, so on the ground a boss sliding at 5 starts the blink
        // at 37.
        groundVel += Facing() * kBlinkSpeed;
        genericTimer = 0;
        guardTime = kGuardTime;
        state = &PlayerBossZeriv::State_BlinkDashPt2;
        Action_PlaySoundUninterruptable(sfxZerivBlink);
    }
    CheckBoundaries();
    if (!InteractWithObjects()) Process360Movement();
}

void PlayerBossZeriv::State_BlinkDashPt2() {
    SetPlayerAnimation("Blink");
    // Stays set until Action_StopBlink clears it, so a new way out of this state must call that
    // too.
    superArmor = true;
    genericTimer += HXStage::deltaTime;
    if (genericTimer >= kBlinkTicks || colliderWall) {
        genericTimer = kAfterBlink;
        nextMotion = 5;
        state = &PlayerBossZeriv::State_Running;
        Action_StopBlink();
        return;
    }
    velocity.y = 0;
    attackStats = &PlayerBoss::AttackStats_Blink;
    if (!InteractWithObjects()) Process360Movement();
}

void PlayerBossZeriv::Action_StopBlink() {
    // A reference to whichever speed is in use, so both branches below write straight into it.
    float& speed = onGround ? groundVel : velocity.x;
    if (direction == FACING_RIGHT) {
        // The burst is taken back only above 8. A blink at 37 ends at (37 - 32) * 0.75 = 3.75,
        // while one stopped dead by a wall stays at 0 instead of being thrown backwards.
        speed = (speed > kBlinkFast ? speed - kBlinkSpeed : speed) * kBlinkKept;
    } else {
        speed = (speed < -kBlinkFast ? speed + kBlinkSpeed : speed) * kBlinkKept;
    }
    superArmor = false;
}

}  // namespace headlong
