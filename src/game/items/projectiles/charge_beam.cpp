/*
 * Charges a ball of light on its shooter and then fires it as a beam. State_Default runs
 * chargeTime from 1 down to 0, Fire turns the ball into a beam and sets its velocity, and
 * State_Fire runs chargeTime back up to 1 before the beam starts to travel. Tick runs the current
 * state first and then hurts the players it touches, while enemies are reached through the damage
 * check registered at startup.
 */
#include "game/items/projectiles/charge_beam.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/render/renderer.hpp"
#include "game/items/projectiles/projectile_helpers.hpp"
#include "game/items/projectiles/projectile_spawns.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/pending_hurt.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/damage/damage_effects.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"
#include "game/runtime/hx_common.hpp"
#include "game/runtime/hx_resources.hpp"

namespace headlong {
namespace {

constexpr float kChargePerTick = 0.033f;
/// Keeps a ball that faces right from ever being mirrored.
constexpr float kLeastWidth = 0.05f;
constexpr float kLength = 100;
constexpr float kPlayerDamage = 1;
constexpr float kKnockbackShare = 0.6f;
constexpr float kSparkSpread = 20;
constexpr float kWarningSize = 64;

// The beam takes no note of the hit, so it flies on through the enemy. While it charges its
// velocity is zero, and so is the knockback.
DamageResult DamageCheck_ChargeBeam(HXBaseEnemy& enemy, ChargeBeam& beam) {
    if (beam.faction == enemy.faction) return NO_DAMAGE;
    const Contact contact = enemy.ContactWith(beam, beam.hbTouch);
    if (!contact) return NO_DAMAGE;
    return enemy.TakeHit(contact, {.from = beam.position,
                                   .damage = 10,
                                   .invincibility = 20,
                                   .knockback = beam.velocity,
                                   .hitSfx = HXAudio::SFX_HIT_DEEP});
}

const FillsDamageSlot<ChargeBeam> check(DamageSlot::ChargeBeam, DamageCheck_ChargeBeam);

}  // namespace

DESCRIBE_CLASS(ChargeBeam, HXBaseObject) {
    FIELDS(faction, speed, hbTouch, showLaser, chargeLaser, noWarning, alwaysActiveOnTrigger,
           ruvedEzuraveMode, sfxBeam);
}

void ChargeBeam::Create() {
    StageObject::Create();
    animator = object->Get<Animator>();
    render = object->GetInParents<Renderer>();
}

// Resets much of what a spawner may set, so the spawner's values must come after it.
// ruvedEzuraveMode is left as it was.
void ChargeBeam::ObjectCreated() {
    activationMode = ALWAYS_ACTIVE;
    state = &ChargeBeam::State_Default;
    faction.clear();
    velocity = {};
    chargeTime = 1;
    explodeTimer = kLifeTicks;
    offScreenTimer = 0;
    parentObject = nullptr;
    parentOffset = {};
    showLaser = noWarning = alwaysActiveOnTrigger = false;
    chargeLaser->SetActive(false);
    render->material = HXResources::material[HXResources::MATERIAL_ADD];
}

void ChargeBeam::Tick() {
    if (!StageTime::objectsRegistered) return;
    state.Run(*this);
    // The state may just have despawned the beam, which must then hurt nobody.
    if (!object->IsActive()) return;
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.invincibilityTime <= 0 && HXCollision::CheckOOBB(*this, hbTouch, player, player.hbTouch))
            Hurt(player);
    }
}

void ChargeBeam::State_Default() {
    if (chargeTime <= 0) return Fire();
    if (alwaysActiveOnTrigger) activationMode = ALWAYS_ACTIVE;
    if (showLaser) chargeLaser->SetActive(true);
    chargeTime -= kChargePerTick * StageTime::deltaTime;
    // At a deltaTime of 1 the last charging tick leaves chargeTime at 1 - 31 * 0.033 = -0.023; the
    // added 0.05 keeps the width at 0.027, still positive.
    scale.x = direction == FACING_RIGHT ? chargeTime + kLeastWidth : -chargeTime;
    scale.y = chargeTime;
    if (!parentObject) return;
    position = Vec2(parentObject->Position()) + parentOffset;
    if (HasLostShooter() && !ruvedEzuraveMode) Despawn();
}

void ChargeBeam::State_Fire() {
    if (chargeTime < 1) {
        // A speed of 20 adds 0.2 a tick, so the beam reaches its full length of 100 in about five
        // ticks. It stays in place until then.
        chargeTime = Min(chargeTime + Length(velocity) / kLength * StageTime::deltaTime, 1);
        scale.x = chargeTime * Facing();
        hbTouch.right = kLength * chargeTime;
    } else {
        position += velocity * StageTime::deltaTime;
    }
    explodeTimer -= StageTime::deltaTime;
    if (explodeTimer < 0 || (ruvedEzuraveMode && HasLeftTheView(*this, offScreenTimer))) Despawn();
}

// A shooter that is no HXBaseEnemy never counts as lost. The caller must have checked
// parentObject.
bool ChargeBeam::HasLostShooter() const {
    const Ref<HXBaseEnemy> shooter = parentObject->Get<HXBaseEnemy>();
    return shooter && shooter->health <= 0;
}

void ChargeBeam::Fire() {
    animator->Play(ruvedEzuraveMode ? "Charge Beam HUGE" : "Charge Beam");
    state = &ChargeBeam::State_Fire;
    chargeLaser->SetActive(false);
    chargeTime = 0;
    scale.y = 1;
    render->material = HXResources::material[HXResources::MATERIAL_DEFAULT];
    // Facing left, the picture is mirrored, so the same angle points the opposite way and needs
    // another 180 degrees.
    velocity = HXCommon::CleanDirection(direction == FACING_RIGHT ? angle : angle + 180) * speed;
    if (!noWarning) Warn();
    HXAudio::PlaySfx(sfxBeam);
}

void ChargeBeam::Warn() const {
    projectileSpawns.warning({.parentObject = object,
                              .warningBoxSize = Vec2(kWarningSize),
                              .duration = kLifeTicks,
                              .left = direction == FACING_RIGHT,
                              .right = direction == FACING_LEFT,
                              .top = velocity.y<0, .bottom = velocity.y> 0});
}

void ChargeBeam::Hurt(HXPlayer& player) const {
    PendingHurt hurt{.damage = kPlayerDamage};
    // A guarding player gets neither knockback nor spark from here.
    if (player.IsGuarding()) return hurt.On(player, HurtSource::Box(*this, hbTouch));
    hurt.knockbackX = velocity.x * kKnockbackShare;
    hurt.On(player, HurtSource::Box(*this, hbTouch));
    // A beam that faces left has a negative scale.x, so its box is mirrored before the centre is
    // taken: edges 0 and 100 give an offset of -50, not 50.
    const HXHitBox box = hbTouch.MirroredIf(scale.x < 0);
    const Vec2 centre = position + Rotated(Vec2(box.left + box.right, box.top + box.bottom) / 2.0f, angle);
    damageEffects.hitSpark((player.position + centre) / 2.0f + Scatter(kSparkSpread));
}

}  // namespace headlong
