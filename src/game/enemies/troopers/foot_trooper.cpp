#include "game/enemies/troopers/foot_trooper.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "game/player/hazard_hit.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kRunAcceleration = 0.35f;  ///< Pixels per tick per tick.
constexpr float kStandingSpeed = 0.5f;     ///< Below it, it stands.
constexpr float kRunningSpeed = 3;         ///< Below it, it walks.
constexpr float kWalkClipRate = 0.5f;      ///< Of the walking clip, per pixel per tick.
constexpr float kAirCooling = 0.2f;        ///< Of the attack delay, each tick off the ground.
constexpr float kAttackBraking = 0.5f;
constexpr float kMinClipTicks = 3;  ///< An attack's clip is awaited no sooner than this.
constexpr float kGravity = 0.5f;
constexpr float kWaterGravity = 0.25f;
constexpr float kHopGravity = 0.375f;
constexpr float kHopWaterGravity = 0.1875f;

// What an attack does to a player in it, each tick.
constexpr float kStrikeDamage = 0.5f;
constexpr Vec2 kStrikeKnockback{4, 3};

}  // namespace

DESCRIBE_CLASS(FootTrooper, TrooperBase) {
    FIELDS(runSpeed, attackDelay);
}

void FootTrooper::Tick() {
    if (jumpCooldown > 0) jumpCooldown -= HXStage::deltaTime;
    TrooperBase::Tick();
    // A blow in mid-stride would leave the stride's clip, which its state picks again that tick, on its fall;
    // and its clip stands still for as long as it is in the ice.
    if (!animator) return;
    if (state == &EnemyBase::State_Death) {
        animator->Play("KO");
        animator->speed = 1;
    } else if (state == &EnemyBase::State_Frozen) {
        animator->speed = 0;
    }
}

bool FootTrooper::RunsWhileReeling() const {
    return state == &FootTrooper::State_Attack || TrooperBase::RunsWhileReeling();
}

void FootTrooper::Move() {
    Process360Movement();
    angle = groundAngle;
}

void FootTrooper::State_Default() {
    if (InteractWithObjects()) return;
    if (invincibility > 0 || CheckForTargetInRange(kWakeRangeX, activationRange.y))
        state = &FootTrooper::State_Walk;
    animator->speed = 1;
}

void FootTrooper::State_Walk() {
    const bool struck = InteractWithObjects();
    const float t = HXStage::deltaTime;
    Move();
    Pursue();
    groundVel = direction == FACING_RIGHT ? Min(groundVel + kRunAcceleration * t, runSpeed)
                                          : Max(groundVel - kRunAcceleration * t, -runSpeed);
    const float speed = Abs(groundVel);
    if (speed < kStandingSpeed) {
        animator->Play("Default");
        animator->speed = 1;
    } else if (speed < kRunningSpeed) {
        animator->Play("Walking");
        animator->speed = speed * kWalkClipRate;
    } else {
        animator->Play("Running");
        animator->speed = 1;
    }
    genericTimer = onGround ? genericTimer + t : Max(genericTimer - kAirCooling * t, 0.0f);
    if (!struck && genericTimer >= attackDelay && CheckForTargetInRange(detectRange.x, detectRange.y)) {
        Pursue();
        genericTimer = 0;
        state = &FootTrooper::State_Attack;
        StartAttack();
    }
    if (!struck && colliderWall && jumpCooldown <= 0) {
        jumpCooldown = kHopCooldown;
        groundVel = -prevGroundVel;
        state = &FootTrooper::State_Jump;
        StartHop();
        Action_Jump(jumpVelocity.x, kHopStrength);
    } else {
        UpdateGravity(kGravity, kWaterGravity);
    }
}

void FootTrooper::State_Attack() {
    const bool struck = InteractWithObjects();
    const float t = HXStage::deltaTime;
    Move();
    groundVel = direction == FACING_RIGHT ? Max(groundVel - kAttackBraking * t, 0.0f)
                                          : Min(groundVel + kAttackBraking * t, 0.0f);
    genericTimer += t;
    if (!struck && genericTimer > kMinClipTicks && animator->Finished()) {
        genericTimer = 0;
        state = &FootTrooper::State_Walk;
    }
    StrikePlayers();
    UpdateGravity(kGravity, kWaterGravity);
    animator->speed = 1;
}

void FootTrooper::StrikePlayers() {
    HazardHit::Touch(hbAttack, {.damage = kStrikeDamage,
                                .rule = PendingHurt::ADD,
                                .element = HXResources::ELEMENT_METAL,
                                .knockbackX = kStrikeKnockback.x * Facing(),
                                .knockbackY = kStrikeKnockback.y})
        .Strike(*this);
}

void FootTrooper::State_Jump() {
    // It braces for a moment before it leaves the wall, out of reach of blows.
    if (jumpCooldown > kHopCooldown - kHopCrouch) {
        animator->Play("Default");
        animator->speed = 1;
        return;
    }
    animator->Play("Jumping");
    animator->speed = 1;
    hbWeakpoint.enabled = true;
    const bool struck = InteractWithObjects();
    const float t = HXStage::deltaTime;
    genericTimer += t;
    Process360Movement();
    groundVel = 0;
    if (onGround) {
        velocity.y = 0;
        genericTimer = DelayOnLanding();
        if (!struck) state = &FootTrooper::State_Walk;
        angle = groundAngle;
        return;
    }
    position.y += velocity.y * t;
    velocity.y -= (inWater ? kHopWaterGravity : kHopGravity) * t;
    const float pull = kRunAcceleration * t;
    if (direction == FACING_RIGHT) {
        velocity.x = Min(Min(velocity.x + pull, walkSpeed) + pull, runSpeed);
    } else {
        velocity.x = Max(Max(velocity.x - pull, -walkSpeed) - pull, -runSpeed);
    }
}

}  // namespace headlong
