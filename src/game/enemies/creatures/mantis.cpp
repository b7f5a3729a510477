/*
 * Paces, hops and punches through three state methods, with State_Default as the hub that the
 * other two return to. A walking tick moves the body with the groundVel left by the tick before,
 * then sets the next one, checks the range and probes for a step. Fall carries the body up and
 * down while onGround is false, in walking and hopping alike. Each state calls InteractWithObjects
 * before it moves and drops the rest of its tick when that returns true.
 */
#include "game/enemies/creatures/mantis.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "game/enemies/creatures/terrain_probe.hpp"
#include "game/player/hazard_hit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kSight = 10000;
constexpr float kPunchWatch = 1000;
constexpr Vec2 kReach{180, 160};    ///< Either way, strictly within which a player is close.
constexpr Vec2 kStepProbe{96, 32};  ///< Ahead and up.
constexpr float kStepProbeRadius = 8;
constexpr float kLeapAt = 0.3f;  ///< Of the hop's clip: the crouch before it.
constexpr float kAirAcceleration = 0.25f;
constexpr float kShortStun = 4;  ///< Ticks.
constexpr float kLongStun = 15;
constexpr float kPunchPush = 10;

}  // namespace

DESCRIBE_CLASS(Mantis, EnemyBase) {
    FIELDS(hbAttack, moveDirection, walkRange, maxWalkSpeed, knockbackEnabled);
}

void Mantis::Begin() {
    start = Vec2(object->Position());
    RegularEnemy::Begin();
}

void Mantis::State_Default() {
    // At 2 pixels per tick the clip plays at 0.7; at 1 it would be 0.35, so the floor holds it at
    // 0.5.
    animator->speed = Max(0.5f, Abs(groundVel) * 0.35f);
    if (InteractWithObjects()) return;
    Process360Movement();
    angle = groundAngle;
    groundVel = moveDirection < 0 ? -maxWalkSpeed : maxWalkSpeed;
    // The facing is still last tick's here, as it is updated below; a moveDirection of 0 counts as
    // rightward.
    const bool backwards =
        (direction == FACING_RIGHT && moveDirection < 0) || (direction == FACING_LEFT && moveDirection >= 0);
    animator->Play(backwards ? "Reverse" : "Default");
    if (!frozen) {
        if (const Ref<HXPlayer> player = HXStage::FindNearestPlayer(*this, kSight))
            direction = player->position.x < position.x ? FACING_LEFT : FACING_RIGHT;
    }
    if (onGround) {
        velocity.y = 0;
    } else {
        Fall();
    }

    Vec2 probe = position + Vec2(moveDirection > 0 ? kStepProbe.x : -kStepProbe.x, kStepProbe.y);
    // Both bounds are offsets from start: placed at 500 with a left of -100, it turns once x is
    // below 400.
    if (position.x < start.x + walkRange.left) {
        if (groundVel < 0) groundVel = -prevGroundVel;
        moveDirection = 1;
        // The heading has just flipped, so the probe flips too; otherwise it would feel for a step
        // behind the new heading.
        probe.x = position.x + kStepProbe.x;
    } else if (position.x > start.x + walkRange.right) {
        if (groundVel > 0) groundVel = -prevGroundVel;
        moveDirection = -1;
        probe.x = position.x - kStepProbe.x;
    }
    if (TerrainProbe(*this, probe, kStepProbeRadius) && onGround) {
        state = &Mantis::State_Jump;
        animator->Play("Jump");
        animator->speed = 1;
        velocity.y = kHopSpeed;
        // This also keeps WatchForPunch, called below, from replacing the hop with a punch in the
        // same tick.
        onGround = false;
    }
    WatchForPunch();
}

void Mantis::WatchForPunch() {
    const Ref<HXPlayer> player = HXStage::FindNearestPlayer(*this, kPunchWatch);
    if (!player || player->IsKOd() || Abs(player->position.y - position.y) >= kReach.y ||
        Abs(player->position.x - position.x) >= kReach.x) {
        // The wait must be unbroken: one tick out of reach starts it again from zero.
        punchTimer = 0;
        return;
    }
    punchTimer += HXStage::deltaTime;
    if (punchTimer > kPunchAfter && onGround) {
        punchTimer = 0;
        animator->Play("Punch");
        animator->speed = 1;
        state = &Mantis::State_Punch;
        activationMode = ALWAYS_ACTIVE;
    }
}

void Mantis::State_Jump() {
    if (InteractWithObjects()) return;
    // The upward speed is already set, but nothing applies it until the crouch is over.
    if (animator->NormalizedTime() < kLeapAt) return;
    const float t = HXStage::deltaTime;
    Process360Movement();
    velocity.x = moveDirection < 0 ? Max(velocity.x - kAirAcceleration * t, -maxWalkSpeed)
                                   : Min(velocity.x + kAirAcceleration * t, maxWalkSpeed);
    groundVel = 0;
    if (onGround) {
        velocity.y = 0;
        animator->Play("Default", 0);
        state = &Mantis::State_Default;
    } else {
        Fall();
    }
}

void Mantis::Fall() {
    // Moving before slowing, a hop at a deltaTime of 1 rises 9, then 8.625, and peaks 112.5 pixels
    // up after 24 ticks.
    position.y += velocity.y * HXStage::deltaTime;
    velocity.y -= kGravity * HXStage::deltaTime;
}

void Mantis::State_Punch() {
    if (InteractWithObjects()) return;
    velocity.x = MoveTowards(velocity.x, 0, kAirAcceleration * HXStage::deltaTime);
    const HazardHit punch{.box = hbAttack,
                          .hurt = {.damage = kPunchDamage, .rule = PendingHurt::ADD},
                          .rehitDamage = kPunchDamage,
                          .rehitWindow = kPunchRehit,
                          .rehitsOnlyWhileHurt = true,
                          .velocityShare = std::nullopt,
                          .breaksSuperArmor = false,
                          .hitStun = std::nullopt};
    if (HXPlayer::IsRegistered()) {
        for (HXPlayer& player : HXPlayer::Active()) {
            if (!HXCollision::CheckOOBB(*this, hbAttack, player, player.hbTouch)) continue;
            // Asked before the hit is dealt, so the push depends on the guard as it stood at
            // contact.
            const bool guarding = player.IsGuarding();
            if (punch.On(player, *this) && !guarding) SetPlayerKnockback(player);
        }
    }
    if (animator->Finished()) {
        animator->Play("Default", 0);
        state = &Mantis::State_Default;
        activationMode = XY_RANGE;
    }
}

void Mantis::SetPlayerKnockback(HXPlayer& player) const {
    // The flag picks only the stun; the push is equally strong either way.
    player.hitStun = knockbackEnabled ? kShortStun : kLongStun;
    player.hurtKnockbackX = direction == FACING_RIGHT ? kPunchPush : -kPunchPush;
}

}  // namespace headlong
