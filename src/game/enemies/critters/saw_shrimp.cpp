/*
 * Drives an enemy through a loop of wind-up, charge and stop, each a state method that
 * RegularEnemy::Tick is expected to run once per tick. The states share `genericTimer`, which is
 * zeroed as the loop passes from one to the next, and `groundVel`, which the charge builds up and
 * the stop wears down. The wind-up leaves through SetOff, which swaps the activation mode for the
 * length of the charge and stop; State_Stop or RespawnCheck puts it back. Falling is done here by
 * hand, in Fall, while Process360Movement handles the rest of the motion.
 */
#include "game/enemies/critters/saw_shrimp.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "game/items/effects/dust.hpp"
#include "game/items/effects/sparkle.hpp"
#include "game/lighting/water/hx_water_surface.hpp"
#include "game/player/hazard_hit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kWindUpAtLeast = 3;  ///< Ticks of a wind-up or a stop, however short its clip.
constexpr float kGlintAt = 0.4f;     ///< Of the wind-up's clip.
constexpr float kGlintAbove = 48;    ///< Pixels.
constexpr float kGlintScale = 2;
constexpr Vec2 kWarningBox{64, 64};
constexpr float kWarningTicks = 120;
constexpr float kAcceleration = 0.2f;  ///< Pixels per tick per tick, along the ground.
constexpr float kSkid = 0.3f;
constexpr float kGravity = 0.375f;
constexpr float kWaterGravity = 0.1875f;
constexpr float kKnockbackShare = 0.7f;  ///< Of its speed, that a sawn hero is thrown along.
constexpr float kKnockbackUp = 5;
constexpr float kDustEvery = 3;  ///< Ticks.
constexpr float kDustBelow = 16;
constexpr Vec2 kDustThrow{5, 2};  ///< Backwards and up.
constexpr float kTurnSight = 5000;

}  // namespace

DESCRIBE_CLASS(SawShrimp, EnemyBase) {
    FIELDS(chargeSpeed, chargeTime, hbAttack, respawnEnabled, targetWaterSurface, sfxRev, sfxCharge);
    EVENTS(Action_ChangeDirection);
}

void SawShrimp::Begin() {
    // Taken down before the base class begins, so they hold the placed values; RespawnCheck writes
    // them back later.
    start = Vec2(object->Position());
    startDirection = direction;
    originalActivationMode = activationMode;
    RegularEnemy::Begin();
}

void SawShrimp::Tick() {
    RegularEnemy::Tick();
    // Crossings are not looked for during the wind-up, so `inWater` keeps its last value until a
    // charge. Entering water zeroes the fall, and the sinking then builds up from rest under the
    // weaker pull.
    if (!HXStage::objectsRegistered || state == &SawShrimp::State_Default) return;
    if (CrossWater(*this, targetWaterSurface.Get(), inWater) == WaterCrossing::Entered) velocity.y = 0;
}

// Turns the facing only. `groundVel` keeps its sign, so a caller in motion has to reverse that
// itself, as State_Active does at a wall.
void SawShrimp::Action_ChangeDirection() {
    direction = direction == FACING_RIGHT ? FACING_LEFT : FACING_RIGHT;
}

// It revs on the spot, and glints with a warning on the screen's edge halfway through.
void SawShrimp::State_Default() {
    animator->Play("Default");
    hbAttack.enabled = false;
    genericTimer += HXStage::deltaTime;
    if (onGround) groundVel = 0;
    // The glint is tested before the set-off because SetOff zeroes the timer: in this order, a
    // long tick that passes both marks still shows the warning.
    if (genericTimer > kWindUpAtLeast && animator->NormalizedTime() >= kGlintAt && !sparkled) Glint();
    if (genericTimer > kWindUpAtLeast && animator->NormalizedTime() >= 1) SetOff();
    if (InteractWithObjects()) return;
    Process360Movement();
    angle = groundAngle;
}

void SawShrimp::Glint() {
    if (const Ref<Sparkle> glint = Sparkle::Spawn(position + Vec2(0, kGlintAbove)))
        glint->object->SetLocalScale({kGlintScale, kGlintScale, 1});
    // Set even when no sparkle could be spawned, so a wind-up tries once and shows its warning
    // once.
    sparkled = true;
    AttackWarning{.parent = object,
                  .size = kWarningBox,
                  .ticks = kWarningTicks,
                  .left = true,
                  .right = true,
                  .bottom = true}
        .Show();
}

// Wherever the view goes, a charge runs its course.
void SawShrimp::SetOff() {
    state = &SawShrimp::State_Active;
    genericTimer = 0;
    sparkled = false;
    // Saved afresh at each charge, so whatever ends a charge must restore the mode before the next
    // one. Otherwise this line would store ALWAYS_ACTIVE as the original and the placed mode would
    // be lost.
    originalActivationMode = activationMode;
    activationMode = ALWAYS_ACTIVE;
    HXAudio::PlaySfx(sfxCharge);
}

void SawShrimp::State_Active() {
    // When this returns true the tick ends here, with no move, no sawing and no time counted, so
    // `chargeTime` measures only the ticks that run in full.
    if (InteractWithObjects()) return;
    animator->Play("Move");
    hbAttack.enabled = true;
    const float t = HXStage::deltaTime;
    if (onGround) {
        // From rest, 0.2 a tick reaches the default top speed of 6 in 30 ticks; Min and Max hold
        // it there, either way.
        groundVel = direction == FACING_RIGHT ? Min(groundVel + kAcceleration * t, chargeSpeed)
                                              : Max(groundVel - kAcceleration * t, -chargeSpeed);
    }
    Process360Movement();
    angle = groundAngle;
    if (colliderWall) {
        // Speed and facing flip together. Hitting a wall with `prevGroundVel` at 6 gives -6,
        // already full speed to the left, so the bounce costs no new run-up.
        groundVel = -prevGroundVel;
        Action_ChangeDirection();
    }
    if (onGround) {
        velocity.y = 0;
    } else {
        Fall();
    }
    Saw();
    // At one tick per frame the timer reads 0, 3, 6 and so on here, giving a puff as the charge
    // starts and on every third tick after.
    if (Remainder(genericTimer, kDustEvery) < 1) {
        Dust::Blow(
            {.at = position - Vec2(0, kDustBelow), .velocity = {-kDustThrow.x * Facing(), kDustThrow.y}});
    }
    genericTimer += t;
    // The timer runs on in the air, so a charge whose time is up during a fall stops once it has
    // landed.
    if (onGround && genericTimer >= chargeTime) {
        animator->Play("Stop");
        state = &SawShrimp::State_Stop;
        genericTimer = 0;
    }
    RespawnCheck();
}

// The throw takes its sign from `velocity.x`, so a hero is knocked the way the shrimp is moving:
// at 6 pixels per tick, 4.2 sideways and 5 up.
void SawShrimp::Saw() {
    HazardHit::Touch(hbAttack, {.damage = kSawDamage,
                                .rule = PendingHurt::ADD,
                                .element = HXResources::ELEMENT_METAL,
                                .knockbackX = kKnockbackShare * velocity.x,
                                .knockbackY = kKnockbackUp})
        .Strike(*this);
}

// It skids to a halt, then turns to the hero and revs again.
void SawShrimp::State_Stop() {
    hbAttack.enabled = false;
    const float t = HXStage::deltaTime;
    genericTimer += t;
    if (genericTimer > kWindUpAtLeast && animator->NormalizedTime() >= 1) {
        if (const Ref<HXPlayer> hero = HXStage::FindNearestPlayer(*this, kTurnSight)) {
            // A hero at exactly the same x changes nothing, and neither does having none in sight.
            if (hero->position.x < position.x) direction = FACING_LEFT;
            if (hero->position.x > position.x) direction = FACING_RIGHT;
        }
        state = &SawShrimp::State_Default;
        groundVel = 0;
        genericTimer = 0;
        activationMode = originalActivationMode;
        HXAudio::PlaySfx(sfxRev);
    }
    if (onGround) {
        // Clamped at zero so that braking can't push it backwards; from 6, losing 0.3 a tick, it
        // stands still after 20 ticks.
        groundVel =
            direction == FACING_RIGHT ? Max(groundVel - kSkid * t, 0.0f) : Min(groundVel + kSkid * t, 0.0f);
    } else {
        Fall();
    }
    if (InteractWithObjects()) return;
    Process360Movement();
    angle = groundAngle;
    RespawnCheck();
}

// Moves first and pulls afterwards, so each step uses the speed from before this tick's gravity:
// from rest, the first tick moves it nothing and the second 0.375 pixels.
void SawShrimp::Fall() {
    position.y += velocity.y * HXStage::deltaTime;
    velocity.y -= (inWater ? kWaterGravity : kGravity) * HXStage::deltaTime;
}

// Charged off out of sight and back within reach, it is back where it started, as it was placed.
void SawShrimp::RespawnCheck() {
    // With `respawnEnabled` off, `comeBack` is not even asked.
    if (!respawnEnabled || !comeBack.Due(position, ReturnMargin(*this))) return;
    angle = 0;
    direction = startDirection;
    position = start;
    activationMode = originalActivationMode;
    state = &SawShrimp::State_Default;
}

}  // namespace headlong
