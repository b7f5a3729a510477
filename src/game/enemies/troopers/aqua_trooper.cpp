/*
 * Runs a sword fighter as a set of states, one of which acts each tick and may pick the next.
 * Walking is the hub: it leads to a guard, a wall jump, a pair of slashes or a leaping spin, and
 * each of these returns to it. `nextAttack` carries the order of attacks from state to state.
 * `genericTimer` is shared, counting the wait between attacks while walking and the age of a clip
 * while attacking, so an attack has to start it again from zero. The sword reaches players through
 * StrikePlayers and enemies through the damage check.
 */
#include "game/enemies/troopers/aqua_trooper.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "game/gimmicks/zones/hx_conveyor.hpp"
#include "game/items/effects/shade.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/lighting/water/hx_water_surface.hpp"
#include "game/lighting/water/splashes.hpp"
#include "game/player/hazard_hit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/damage/damage_slots.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kRunAcceleration = 0.35f;  ///< Pixels per tick per tick.
constexpr float kRunningSpeed = 3;         ///< Below it, it walks.
constexpr float kAirCooling = 0.2f;        ///< Of the attack delay, each tick off the ground.
constexpr float kSlashBraking = 0.5f;
constexpr float kGravity = 0.375f;
constexpr float kWaterGravity = 0.1875f;
constexpr Vec2 kWakeRange{800, 100};
constexpr float kDownwardCut = -4;
constexpr Vec2 kShipDrop{0, -6};

// What its sword does to a player.
constexpr float kSwordDamage = 0.5f;
constexpr Vec2 kSwordKnockback{4, 3};

// And to an enemy of another side.
constexpr float kSwordEnemyDamage = 5;
constexpr float kSwordEnemyInvincibility = 6;

DamageResult DamageCheck_AquaTrooper(HXBaseEnemy& enemy, AquaTrooper& trooper) {
    // The sword counts only in State_Attack, so the wind-up of the spin and the wall jump hurt no
    // enemy through it.
    if (&enemy == &trooper || trooper.faction == enemy.faction || trooper.state != &AquaTrooper::State_Attack)
        return NO_DAMAGE;
    const Contact contact = enemy.ContactWith(trooper, trooper.hbAttack);
    if (!contact) return NO_DAMAGE;
    return enemy.TakeHit(contact, {.from = trooper.position,
                                   .damage = kSwordEnemyDamage,
                                   .invincibility = kSwordEnemyInvincibility,
                                   .knockback = {kSwordKnockback.x * trooper.Facing(), 0},
                                   .spin = Max(Abs(1.5f * trooper.velocity.x), 8.0f),
                                   .hitSfx = HXAudio::SFX_HIT_DEEP});
}

const FillsDamageSlot<AquaTrooper> check(DamageSlot::AquaTrooper, DamageCheck_AquaTrooper);

}  // namespace

DESCRIBE_CLASS(AquaTrooper, TrooperBase) {
    FIELDS(hbTouch, runSpeed, attackDelay, jumpHeightVariation, lineOfSight, sfxSpin, nextAttack);
    EVENTS(Action_SwordSwipe, Action_SpawnFromShip);
}

std::optional<DamageResult> AquaTrooper::ReplaceDamageCheck(DamageSlot slot, HXBaseObject& /*attacker*/) {
    if (slot == DamageSlot::AcidBall) return NO_DAMAGE;  // It wades through acid unharmed.
    return std::nullopt;
}

void AquaTrooper::OnHit(DamageResult result) {
    // Walking slows the clip along with the run, so without this a kill near a standstill would
    // play its clip at a crawl.
    if (result == KILLED && animator) animator->speed = 1;
}

void AquaTrooper::DropReward() {
    if (const Ref<Shade> shade = Shade::Spawn(position)) shade->isEyeball = faction == "Alien";
    Splash::Spawn(position);
}

float AquaTrooper::Gravity() const {
    return inWater ? kWaterGravity : kGravity;
}

void AquaTrooper::UpdateGravity() {
    // The class name is needed: this method hides the base's, so a plain call with two values
    // would not compile.
    TrooperBase::UpdateGravity(kGravity, kWaterGravity);
}

void AquaTrooper::Move() {
    Process360Movement();
    angle = groundAngle;
    // Pushers come after its own movement, so the edges they hold it to are judged from where it
    // has ended up.
    PushersCheck();
}

void AquaTrooper::PushersCheck() {
    const float t = HXStage::deltaTime;
    for (const HXPusher& pusher : HXPusher::Active()) {
        if (!HXCollision::CheckAABB(pusher, pusher.hbTouch, *this, hbTouch)) continue;
        const Vec2 push = pusher.pushVelocity * pusher.GetPushMultiplier();
        const HXHitBox& box = pusher.hbTouch;
        // A push to the left goes at the pusher's own speed, without its multiplier.
        if (push.x > 0) {
            // `edge` is where its left side meets the pusher's right side: a pusher at 100
            // reaching 20, and a body reaching 10 to the left, give 130. A push of 3 takes it from
            // 125 to 128 and then to 130, not 131. The outer Max keeps a push from ever drawing it
            // back.
            const float edge = pusher.position.x + box.right - hbTouch.left;
            position.x = pusher.instantEjection ? Max(position.x, edge)
                                                : Max(position.x, Min(position.x + push.x * t, edge));
        } else if (push.x < 0) {
            const float edge = pusher.position.x + box.left - hbTouch.right;
            position.x = pusher.instantEjection
                             ? Min(position.x, edge)
                             : Min(position.x, Max(position.x + pusher.pushVelocity.x * t, edge));
        }
        if (push.y > 0) {
            const float edge = pusher.position.y + box.top - hbTouch.bottom;
            position.y = pusher.instantEjection ? Max(position.y, edge)
                                                : Max(position.y, Min(position.y + push.y * t, edge));
            // A fall is stopped so that its speed does not build up while it is carried, but a
            // rise goes on.
            velocity.y = Max(velocity.y, 0.0f);
        } else if (push.y < 0) {
            const float edge = pusher.position.y + box.bottom - hbTouch.top;
            position.y = pusher.instantEjection
                             ? Min(position.y, edge)
                             : Min(position.y, Max(position.y + pusher.pushVelocity.y * t, edge));
            velocity.y = Min(velocity.y, 0.0f);
        }
    }
}

void AquaTrooper::State_Default() {
    if (InteractWithObjects()) return;
    if (!HXStage::timeEnabled) return;
    // A blow wakes it as well as a target, so it answers a hit from beyond the range.
    if (invincibility > 0 || CheckForTargetInRange(kWakeRange.x, kWakeRange.y))
        state = &AquaTrooper::State_Walk;
    animator->speed = 1;
}

void AquaTrooper::State_Walk() {
    if (InteractWithObjects()) return;
    const float t = HXStage::deltaTime;
    // Tested before the stun below, so a blow met with the guard enabled leads to the block;
    // without it, it stands still until `invincibility` has run down to 1.
    if (hbBlock.enabled && invincibility > 0) {
        state = &AquaTrooper::State_Block;
        animator->Play("Block");
        animator->speed = 1;
        return;
    }
    if (invincibility > 1) return;
    Move();
    Pursue();
    // A turn slides through zero: at 3 to the right and now facing left, ticks of 1 bring it past
    // zero on the ninth.
    groundVel = direction == FACING_RIGHT ? Min(groundVel + kRunAcceleration * t, runSpeed)
                                          : Max(groundVel - kRunAcceleration * t, -runSpeed);
    if (Abs(groundVel) < kRunningSpeed) {
        animator->Play("Walking");
        animator->speed = Abs(groundVel) * 0.5f;
    } else {
        animator->Play("Running");
        animator->speed = 1;
    }
    // Time in the air takes back a little of the wait: ten ticks there undo two on the ground.
    genericTimer = onGround ? genericTimer + t : Max(genericTimer - kAirCooling * t, 0.0f);
    if (genericTimer >= attackDelay && CheckForTargetInRange(detectRange.x, detectRange.y)) {
        Pursue();
        genericTimer = 0;
        // The slashes leave 2 behind and the spin leaves 0, so the two kinds take turns.
        if (nextAttack > 1) {
            animator->Play("Spin");
            state = &AquaTrooper::State_AttackStart;
            nextAttack = 2;
        } else {
            animator->Play("Attack1");
            state = &AquaTrooper::State_Attack;
            nextAttack = 0;
        }
        animator->speed = 1;
    }
    // Tested last, so a wall overrides an attack begun just above. That attack's kind stays in
    // `nextAttack` and comes up again later. Gravity is left out on this tick, so the jump's speed
    // is not cut at once.
    if (colliderWall) {
        groundVel = -prevGroundVel;
        state = &AquaTrooper::State_Jump;
        animator->Play("Jumping");
        animator->speed = 1;
        Action_Jump(jumpVelocity.x, kWallJumpSpeed);
    } else {
        UpdateGravity();
    }
}

void AquaTrooper::State_Block() {
    if (InteractWithObjects()) return;
    genericTimer += HXStage::deltaTime;
    if (genericTimer > kMinClipTicks && animator->Finished()) {
        genericTimer = attackDelay;  // It strikes back as soon as a target is in reach.
        state = &AquaTrooper::State_Walk;
    }
    animator->speed = 1;
    Process360Movement();
    groundVel = 0;
    angle = groundAngle;
    PushersCheck();
    UpdateGravity();
}

void AquaTrooper::State_AttackStart() {
    if (InteractWithObjects()) return;
    genericTimer += HXStage::deltaTime;
    if (genericTimer > kMinClipTicks && animator->Finished()) {
        genericTimer = 0;
        // The leap asks for twice the usual sideways speed. State_Attack then finds 2 in
        // `nextAttack` and waits for the ground, not for the clip.
        Action_Jump(jumpVelocity.x * 2,
                    jumpVelocity.y + Random::Float(-jumpHeightVariation, jumpHeightVariation));
        state = &AquaTrooper::State_Attack;
    }
    Move();
    groundVel = 0;
    animator->speed = 1;
    UpdateGravity();
}

void AquaTrooper::State_Attack() {
    if (InteractWithObjects()) return;
    const float t = HXStage::deltaTime;
    // A stunned body stops here, but the sword below still strikes.
    if (invincibility <= 1) {
        Move();
        // Braking only runs towards zero; speed against its facing is dropped at once.
        groundVel = direction == FACING_RIGHT ? Max(groundVel - kSlashBraking * t, 0.0f)
                                              : Min(groundVel + kSlashBraking * t, 0.0f);
        if (nextAttack != 2) {
            genericTimer += t;
            if (genericTimer > kMinClipTicks && animator->Finished()) {
                genericTimer = 0;
                if (nextAttack == 0) {
                    nextAttack = 1;
                    animator->Play("Attack2");
                } else {
                    state = &AquaTrooper::State_Walk;
                    nextAttack += 1;
                }
            }
        } else if (onGround) {
            nextAttack = -1;
            animator->Play("Spin_End");
            groundVel = 0;
        }
        UpdateGravity();
    }
    StrikePlayers();
    animator->speed = 1;
}

void AquaTrooper::StrikePlayers() {
    const float facing = Facing();
    HazardHit::Touch(hbAttack, {.damage = kSwordDamage,
                                .rule = PendingHurt::ADD,
                                .element = HXResources::ELEMENT_METAL,
                                .knockbackX = kSwordKnockback.x * facing,
                                .knockbackY = kSwordKnockback.y})
        .Strike(*this);
}

void AquaTrooper::State_Jump() {
    // Set first, so it holds even on a tick that InteractWithObjects cuts short.
    hbWeakpoint.enabled = true;
    if (InteractWithObjects()) return;
    const float t = HXStage::deltaTime;
    genericTimer += t;
    if (invincibility <= 1) {
        Process360Movement();
        groundVel = 0;
        PushersCheck();
        velocity.x = direction == FACING_RIGHT ? Min(velocity.x + kRunAcceleration * t, walkSpeed)
                                               : Max(velocity.x - kRunAcceleration * t, -walkSpeed);
        if (onGround) {
            genericTimer = 0;
            velocity.y = 0;
            state = &AquaTrooper::State_Walk;
            angle = groundAngle;
        } else {
            // Here the height is stepped by hand, position first: with ticks of 1, a speed of 9
            // lifts it 9 and then drops to 8.625, or to 8.8125 in water.
            position.y += velocity.y * t;
            velocity.y -= Gravity() * t;
        }
    }
    animator->speed = 1;
}

void AquaTrooper::Action_SpawnFromShip() {
    animator->Play("Jumping_Loop");
    animator->speed = 1;
    // Without this, State_Attack could take the start of the drop for a landing and end the spin
    // at once.
    onGround = false;
    nextAttack = 2;
    velocity = kShipDrop;
    state = &AquaTrooper::State_Attack;
}

void AquaTrooper::Action_SwordSwipe() {
    if (nextAttack == 0) {
        Action_Jump(jumpVelocity.x,
                    jumpVelocity.y + Random::Float(-jumpHeightVariation, jumpHeightVariation));
    } else {
        // A rise of 2 becomes -4, while a fall at -7 is already faster and stays.
        velocity.y = Min(kDownwardCut, velocity.y);
        velocity.x = jumpVelocity.x * Facing();
    }
}

}  // namespace headlong
