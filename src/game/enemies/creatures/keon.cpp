/*
 * Drives a burrower through a loop of states. State_Default waits for a player inside detectRange,
 * BurstOut starts the rise, and State_Appear lifts it clear before State_Land leads to State_Walk;
 * a wall sends it into State_Jump and back through State_Land. Begin records how it was placed,
 * which BurstOut uses to start the rise and CheckReset to bury it again. Fall and Tick share
 * inWater, which sets how fast it drops.
 */
#include "game/enemies/creatures/keon.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "game/enemies/base/mech_blow.hpp"
#include "game/items/effects/white_burst.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/lighting/water/hx_water_surface.hpp"
#include "game/player/hazard_hit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kSight = 10000;
constexpr float kBurstAbove = 32;  ///< Pixels out of its hole, where the ground bursts.
constexpr float kAcceleration = 0.25f;
constexpr float kTopSpeed = 5;
constexpr float kStallAbove = 1;  ///< Ticks of invincibility, above which a blow holds it still.
constexpr float kHopSpeed = 9;
constexpr float kGravity = 0.375f;
constexpr float kWaterGravity = 0.1875f;

}  // namespace

DESCRIBE_CLASS(Keon, EnemyBase) {
    FIELDS(detectRange, hbAttack, targetWaterSurface, respawnEnabled, sfxBurrow);
}

// Saves what CheckReset later puts back. groundAngle is set too, since BurstOut reads it before
// any walking has been done.
void Keon::Begin() {
    start = Vec2(object->Position());
    startDirection = direction;
    startActivationMode = activationMode;
    startAngle = angle;
    groundAngle = angle;
    RegularEnemy::Begin();
}

void Keon::Tick() {
    RegularEnemy::Tick();
    if (state == &Keon::State_Default) return;
    // Entering water stops the fall dead. From there Fall builds it up again at half the usual
    // rate.
    if (CrossWater(*this, targetWaterSurface.Get(), inWater) == WaterCrossing::Entered) velocity.y = 0;
}

bool Keon::CanBeTargeted() const {
    return state != &Keon::State_Default && state != &Keon::State_Appear;
}

// Its body bites whatever state it is in, but not while it is reeling from a blow.
void Keon::AttackUpdate() {
    if (invincibility > 0) return;
    HazardHit::Touch(hbAttack, {.damage = kTouchDamage, .rule = PendingHurt::ADD}).Strike(*this);
    MechBlow{.box = hbAttack}.Strike(*this);
}

void Keon::State_Default() {
    animator->Play("Burrow", 0);
    // Speed 0 holds the clip at its start, so it doesn't play until State_Appear sets the speed to
    // 1.
    animator->speed = 0;
    hbBlock.enabled = true;
    hbWeakpoint.enabled = false;
    AttackUpdate();
    if (!HXPlayer::IsRegistered()) return;
    for (const HXPlayer& player : HXPlayer::Active()) {
        // Both axes must be inside, edges excluded: with a detectRange of (200, 100), a player 150
        // across and 100 up doesn't wake it.
        if (Abs(player.position.x - position.x) < detectRange.x &&
            Abs(player.position.y - position.y) < detectRange.y)
            BurstOut();
    }
}

void Keon::BurstOut() {
    // Keeps it running when the chase leads out of view, which is also where CheckReset has to
    // notice it.
    activationMode = ALWAYS_ACTIVE;
    position = start;
    // Offset along the ground's normal: 32 straight up at angle 0, 32 to the left at angle 90.
    const Vec2 burst{start.x - kBurstAbove * SinDeg(groundAngle),
                     position.y + kBurstAbove * CosDeg(groundAngle)};
    if (const Ref<WhiteBurst> puff = WhiteBurst::Spawn(burst)) puff->object->SetLocalScale({1, 1, 1});
    hbWeakpoint.enabled = true;
    genericTimer = 0;
    HXAudio::PlaySfx(sfxBurrow);
    state = &Keon::State_Appear;
}

// Here genericTimer counts pixels risen, not ticks. At one tick a frame it goes 0, 3, up to 63,
// and reaching 66 hands over to State_Land.
void Keon::State_Appear() {
    AttackUpdate();
    if (genericTimer >= kRise) {
        state = &Keon::State_Land;
        animator->Play("Land", 0);
        return;
    }
    animator->Play("Burrow");
    animator->speed = 1;
    position = start + Min(genericTimer, kRise) * Direction(angle + 90);
    genericTimer += kRiseSpeed * HXStage::deltaTime;
}

// Drops the guard that State_Default put up, so blows reach the weak point.
void Keon::WeakPointOut() {
    hbBlock.enabled = false;
    hbWeakpoint.enabled = true;
}

void Keon::State_Land() {
    WeakPointOut();
    if (InteractWithObjects()) return;
    if (animator->Finished()) state = &Keon::State_Walk;
    if (respawnEnabled) CheckReset();
}

void Keon::State_Walk() {
    animator->Play("Walk");
    // The legs keep pace with the ground: 1.75 at the top speed of 5, and never under 0.5, so it
    // still moves its legs from a standstill.
    animator->speed = Max(0.5f, 0.35f * Abs(groundVel));
    WeakPointOut();
    if (InteractWithObjects()) return;
    AttackUpdate();
    if (invincibility <= kStallAbove) Process360Movement();
    angle = groundAngle;
    Pursue();
    const float t = HXStage::deltaTime;
    groundVel = direction == FACING_RIGHT ? Min(groundVel + kAcceleration * t, kTopSpeed)
                                          : Max(groundVel - kAcceleration * t, -kTopSpeed);
    if (colliderWall) {
        // Bounces off with the speed it had before the wall.
        groundVel = -prevGroundVel;
        state = &Keon::State_Jump;
        animator->Play("Jump");
        animator->speed = 1;
        // By Fall's sums, at one tick a frame out of water, 9 runs out after 24 ticks and lifts it
        // about 112 pixels.
        velocity.y = kHopSpeed;
        onGround = false;
        Fall();
    } else if (onGround) {
        velocity.y = 0;
    } else {
        Fall();
    }
    if (respawnEnabled) CheckReset();
}

void Keon::State_Jump() {
    WeakPointOut();
    if (InteractWithObjects()) return;
    AttackUpdate();
    // Movement and falling wait for the jumping clip to end.
    if (animator->Finished()) {
        Process360Movement();
        const float t = HXStage::deltaTime;
        velocity.x = direction == FACING_RIGHT ? Min(velocity.x + kAcceleration * t, kTopSpeed)
                                               : Max(velocity.x - kAcceleration * t, -kTopSpeed);
        groundVel = 0;
        if (onGround) {
            velocity.y = 0;
            animator->Play("Land", 0);
            state = &Keon::State_Land;
        } else {
            Fall();
        }
    }
    // Comes last, so that a reset overrides a state chosen earlier in the tick.
    if (respawnEnabled) CheckReset();
}

void Keon::Fall() {
    position.y += velocity.y * HXStage::deltaTime;
    velocity.y -= (inWater ? kWaterGravity : kGravity) * HXStage::deltaTime;
}

void Keon::Pursue() {
    if (frozen) return;
    if (const Ref<HXPlayer> player = HXStage::FindNearestPlayer(*this, kSight))
        direction = player->position.x < position.x ? FACING_LEFT : FACING_RIGHT;
}

// It buries itself again only where nobody sees it go or come back.
void Keon::CheckReset() {
    const Vec2 margin = ReturnMargin(*this);
    // Its hole has to be out of view as well, or a player there would see it pop back into place.
    if (!FarOutOfView(position, margin) || !FarOutOfView(start, margin)) return;
    direction = startDirection;
    position = start;
    activationMode = startActivationMode;
    velocity = {0, 0};
    angle = groundAngle = startAngle;
    groundVel = 0;
    // The hit boxes need no reset here, as State_Default sets them each tick.
    state = &Keon::State_Default;
}

}  // namespace headlong
