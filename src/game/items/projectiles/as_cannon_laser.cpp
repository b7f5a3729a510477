/*
 * Fires a beam that first stretches from a fixed point and then flies at full length, hurting what
 * its box meets. Fire fills a pooled beam from the spawn data and the values that Create saved
 * from the template. Tick grows or moves it, counts down its life and tests the players, while
 * enemies are tested through DamageCheck_ASCannonLaser. Both paths share `didDamage`, which a tiny
 * beam sets at its first hit, so a hit on either side spends it for the other too.
 */
#include "game/items/projectiles/as_cannon_laser.hpp"

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "game/items/effects/scatter.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/pending_hurt.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/damage/damage_effects.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"
#include "game/runtime/hx_common.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kGrowthPerSpeed = 0.01f;  ///< Of charge per tick, for each pixel per tick of speed.
constexpr float kTinyGrowth = 10;         ///< How much faster a tiny beam grows.
constexpr float kTinySpeedShare = 0.2f;
constexpr Vec3 kTinyScale{ASCannonLaser::kTinySize, 0.2f, 0};
constexpr float kTinyHalfThickness = 1;

constexpr float kPlayerDamage = 2;
constexpr float kKnockbackShare = 0.4f;
constexpr float kSparkSpread = 20;

constexpr float kEnemyDamage = 5;
constexpr float kEnemyInvincibility = 5;
constexpr float kSpinPerSpeed = 1.5f;  ///< Degrees per tick of a felled enemy's spin, per pixel per tick.

DamageResult DamageCheck_ASCannonLaser(HXBaseEnemy& enemy, ASCannonLaser& beam) {
    if (beam.faction == enemy.faction || beam.didDamage) return NO_DAMAGE;
    const Contact contact = enemy.ContactWith(beam, beam.hbTouch);
    if (!contact) return NO_DAMAGE;
    // Marked on contact, before the enemy answers, so the tiny beam is spent whatever TakeHit
    // returns.
    if (beam.tiny) beam.didDamage = true;
    return enemy.TakeHit(contact, {.from = beam.position,
                                   .damage = kEnemyDamage,
                                   .invincibility = kEnemyInvincibility,
                                   .spin = beam.velocity.x * kSpinPerSpeed,
                                   .startsDeathFall = false,
                                   .hitSfx = HXAudio::SFX_HIT_HEAVY});
}

const FillsDamageSlot<ASCannonLaser> check(DamageSlot::ASCannonLaser, DamageCheck_ASCannonLaser);

}  // namespace

DESCRIBE_CLASS(ASCannonLaser, HXBaseObject) {
    FIELDS(explodeTimer, speed, hbTouch, laserLength, tiny, faction);
}

void ASCannonLaser::CheckContent(const Node& where) const {
    HXBaseObject::CheckContent(where);
    if (speed <= 0) where.ReportAt("speed", "a beam of `speed` 0 never grows nor leaves its gun");
}

void ASCannonLaser::Create() {
    StageObject::Create();
    // Fire and GrowOrFly overwrite these three, so the template's values have to be saved before
    // the first shot.
    authoredSpeed = speed;
    authoredBox = hbTouch;
    authoredScale = scale;
}

Ref<ASCannonLaser> ASCannonLaser::Fire(const BeamSpawn& spawn) {
    const Ref<ASCannonLaser> beam = Spawn(spawn.at);
    if (!beam) return nullptr;
    beam->angle = spawn.angle;
    // Written after Spawn, because ObjectCreated resets `tiny` and leaves speed, box and faction
    // as the last shot had them.
    beam->speed = spawn.speed.value_or(beam->authoredSpeed);
    beam->faction = spawn.faction;
    beam->direction = spawn.direction;
    beam->tiny = spawn.tiny;
    beam->hbTouch = beam->authoredBox;
    beam->scale = spawn.tiny ? kTinyScale : beam->authoredScale;
    // Without a given thickness a tiny beam gets 1 and a full one 0, and 0 keeps the template's
    // box. A value of 6 gives a box from 6 above to 6 below the axis.
    const float half = spawn.halfThickness.value_or(spawn.tiny ? kTinyHalfThickness : 0);
    if (half > 0) {
        beam->hbTouch.top = half;
        beam->hbTouch.bottom = -half;
    }
    // The scale just copied carries the template's width; the beam has to start at no length.
    beam->scale.x = 0;
    const float flight = spawn.tiny ? beam->speed * kTinySpeedShare : beam->speed;
    beam->velocity = HXCommon::CleanDirection(spawn.angle) * flight;
    return beam;
}

void ASCannonLaser::ObjectCreated() {
    chargeTime = 0;
    scale.x = 0;
    activationMode = ALWAYS_ACTIVE;
    explodeTimer = kLifeTicks;
    tiny = false;
    didDamage = false;
}

void ASCannonLaser::Tick() {
    if (!HXStage::objectsRegistered) return;
    GrowOrFly();
    // At a deltaTime of 1 the 200 ticks count down to 0, and the tick after that removes the beam.
    // A timer set to -1 or lower skips the countdown.
    if (explodeTimer > -1) {
        explodeTimer -= HXStage::deltaTime;
        // Leaves before the player tests, so a beam that has despawned hurts nobody.
        if (explodeTimer < 0) return Despawn();
    }
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.invincibilityTime > 0 || didDamage) continue;
        if (HXCollision::CheckOOBB(*this, hbTouch, player, player.hbTouch)) Hurt(player);
    }
}

void ASCannonLaser::GrowOrFly() {
    if (chargeTime >= kFullCharge) {
        // Until full charge the velocity serves as the rate of growth and the beam stays at its
        // gun; movement begins on the tick after the charge reaches 2.
        position += velocity * HXStage::deltaTime;
        return;
    }
    const float growth = tiny ? kTinyGrowth : 1;
    chargeTime =
        Min(chargeTime + Length(velocity) * kGrowthPerSpeed * HXStage::deltaTime * growth, kFullCharge);
    const float size = tiny ? kTinySize : 1;
    scale.x = chargeTime * size * (direction == FACING_LEFT ? -1 : 1);
    // At full charge the box reaches 2 * 256 = 512 pixels with the default length, or 51.2 for a
    // tiny beam. It stays positive when facing left, as the sign of `scale.x` alone does the
    // mirroring.
    hbTouch.right = chargeTime * laserLength * size;
}

void ASCannonLaser::Hurt(HXPlayer& player) {
    PendingHurt hurt{.damage = kPlayerDamage};
    // Set before the guard is checked, so a guarded hit uses up a tiny beam as well. A guarding
    // player gets no knockback and no spark.
    if (tiny) didDamage = true;
    if (player.IsGuarding()) return hurt.On(player, HurtSource::Box(*this, hbTouch));
    hurt.knockbackX = velocity.x * kKnockbackShare;
    hurt.knockbackY = velocity.y * kKnockbackShare;
    hurt.On(player, HurtSource::Box(*this, hbTouch));
    damageEffects.hitSpark((player.position + BoxCentre()) / 2.0f + Scatter(kSparkSpread));
}

Vec2 ASCannonLaser::BoxCentre() const {
    // The box is mirrored first and turned second, so the middle lies on the side where a
    // left-facing beam is drawn.
    const HXHitBox box = hbTouch.MirroredIf(scale.x < 0);
    return position + Rotated(Vec2(box.left + box.right, box.top + box.bottom) / 2.0f, angle);
}

}  // namespace headlong
