/*
 * Drives the two attacks that come out of a winged boost: fireballs that ride on the booster, and
 * the blast at its end. The damage checks are registered in slots and decide what an enemy takes
 * from a touch. The fireball's check only raises `enemyCollision`, and the fireball's own Tick
 * later turns that into a burst. A fireball rides its parent while the parent is in the boost's
 * second state. After that it flies on with the last velocity it copied, until it meets an enemy
 * or terrain or its time runs out. The blast lasts exactly as long as its animation, and its Tick
 * deals with players itself.
 */
#include "game/player/moves/zeriv/boost_attacks.hpp"

#include <utility>
#include "engine/content/description.hpp"
#include "game/items/effects/white_burst.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/moves/parent_follow.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/damage/breakers.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"
#include "game/runtime/event_hiding.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

// The touch is recorded whatever TakeHit returns, so even a hit that does no harm uses the
// fireball up. It is not despawned here, since its position and attack values are still read for
// the hit.
DamageResult DamageCheck_BoostFireball(HXBaseEnemy& enemy, BoostFireball& fireball) {
    if (fireball.faction == enemy.faction) return NO_DAMAGE;
    const Contact contact = enemy.ContactWith(fireball, fireball.hbTouch);
    if (!contact) return NO_DAMAGE;
    fireball.enemyCollision = true;
    return enemy.TakeHit(contact, {.from = fireball.position,
                                   .damage = fireball.attackPower,
                                   .invincibility = fireball.attackEnemyInvTime,
                                   .knockback = fireball.attackKnockback,
                                   .earnsFirstHitBonus = static_cast<bool>(fireball.parentObject),
                                   .finishBadge = &HXBaseEnemy::badgeZeriv,
                                   .hitSfx = HXAudio::SFX_HIT_MEDIUM});
}

DamageResult DamageCheck_BoostExplosion(HXBaseEnemy& enemy, BoostExplosion& blast) {
    if (blast.faction == enemy.faction) return NO_DAMAGE;
    const Contact contact = enemy.ContactWith(blast, blast.hbAttack);
    if (!contact) return NO_DAMAGE;
    // `firstHit` belongs to the blast, not to each enemy. With the default powers the first weak
    // point takes 5, and whatever is touched afterwards takes 2. The damage is chosen before the
    // flag is set, so the hit that sets it still gets the higher power. A contact elsewhere than
    // on a weak point leaves the flag down.
    const float damage = blast.firstHit ? blast.attackPower : blast.firstHitPower;
    if (contact == ON_WEAKPOINT) blast.firstHit = true;
    return enemy.TakeHit(contact, {.from = blast.position,
                                   .damage = damage,
                                   .reportedDamage = blast.attackPower,
                                   .invincibility = blast.attackEnemyInvTime,
                                   .knockback = blast.attackKnockback,
                                   .spinsByFacing = true,
                                   .earnsFirstHitBonus = static_cast<bool>(blast.parentObject.As<HXPlayer>()),
                                   .finishBadge = &HXBaseEnemy::badgeZeriv,
                                   .sparkSpread = 20,
                                   .sparksOnlyOnKill = true,
                                   .hitSfx = HXAudio::SFX_HIT_MEDIUM});
}

const FillsDamageSlot<BoostFireball> fireballCheck(DamageSlot::BoostFireball, DamageCheck_BoostFireball);
const FillsDamageSlot<BoostExplosion> blastCheck(DamageSlot::BoostExplosion, DamageCheck_BoostExplosion);
// Breakable things are tested against the same box that hurts enemies, and the blast's parent gets
// the credit.
const Breaks<BoostExplosion> breaks(Breaker::BoostExplosion, [](BoostExplosion& blast, BreakTarget) {
    return Blow{.box = blast.hbAttack, .credit = blast.parentObject, .cutsParachute = false};
});

}  // namespace

DESCRIBE_CLASS(BoostFireball, HXBaseObject) {
    FIELDS(zOffset, waveHeight, hbTouch, attackPower, attackEnemyInvTime);
}

DESCRIBE_CLASS(BoostExplosion, OneShotEffect) {
    FIELDS(hbAttack, firstHitPower, attackPower, attackEnemyInvTime);
}

// The parent is cleared here, so a spawner has to set it after Spawn and before the first Tick, or
// the fireball starts out as one that flies alone.
void BoostFireball::ObjectCreated() {
    activationMode = ALWAYS_ACTIVE;
    enemyCollision = false;
    decay = 0;
    parentObject = nullptr;
}

void BoostFireball::Tick() {
    constexpr float kRadius = 12;
    constexpr float kLifeAlone = 60;
    // Ten degrees a tick make one full weave in 36 ticks. With a `waveHeight` of 50 the offset is
    // 0 at 0 degrees, 50 at 90 and -50 at 270.
    waveOffset = WrapAngle(waveOffset - 10 * HXStage::deltaTime);
    yOffset = SinDeg(waveOffset) * waveHeight;
    // Nothing in Tick takes the parent up again, so a later boost by the same player does not call
    // back a fireball that has left.
    if (parentObject && parentObject->state != &HXPlayer::State_Zeriv_DragonBoostPt2) parentObject = nullptr;
    if (parentObject) {
        if (enemyCollision) Burst();
        return;
    }
    // The flight moves `orphanedPosition` and not `position`, because LateTick works `position`
    // out anew from it with the wave added.
    orphanedPosition += velocity * HXStage::deltaTime;
    decay += HXStage::deltaTime;
    // One that has no speed would hang in place for its whole life, so it goes at once and without
    // a burst.
    if (velocity == Vec2()) return Despawn();
    if (enemyCollision || decay > kLifeAlone ||
        HXCollision::CheckTerrainCircleThroughPlatforms(*this, kRadius))
        Burst();
}

void BoostFireball::Burst() {
    WhiteBurst::Spawn(position);
    Despawn();
}

void BoostFireball::LateTick() {
    object->SetLocalScale(Facing(), scale.y, scale.z);
    if (parentObject) return RideWith(*parentObject);
    // Only the shown position is cut to whole pixels. `orphanedPosition` keeps its fraction, so
    // slow movement is not lost to rounding.
    position = Floor(orphanedPosition + Rotated({xOffset, yOffset}, angle));
    object->SetPosition(position);
}

// Besides placing the fireball, this refreshes the position, angle, velocity and knockback that it
// will fly on with if the parent is gone by the next Tick.
void BoostFireball::RideWith(const HXPlayer& parent) {
    FollowParent(*this, parent, {xOffset, yOffset, zOffset});
    orphanedPosition = PixelBeside(parent, {xOffset, 0});
    object->SetLayer(parent.object->Layer());
    angle = parent.angle;
    object->SetAngle(angle);
    // A parent that stands still for a moment must not wipe the stored velocity, since Tick
    // despawns a lone fireball whose velocity is zero.
    if (parent.velocity != Vec2()) velocity = parent.velocity;
    attackKnockback = parent.velocity / 2.0f;
    // The exchange stores the new direction and yields the old one, so the offset is mirrored once
    // per turn: 16 becomes -16. FollowParent has already run, so the change shows on the next
    // LateTick.
    if (std::exchange(direction, parent.direction) != parent.direction) xOffset = -xOffset;
}

void BoostExplosion::ObjectCreated() {
    StageObject::ObjectCreated();
    firstHit = false;
    parentObject = nullptr;
}

void BoostExplosion::Tick() {
    if (animationFinished) return Despawn();
    ForEachFoeTouching(*this, hbAttack, faction, [&](HXPlayer& player) {
        // Players take a tenth of `attackPower`, 0.2 at the default of 2, and `firstHitPower`
        // plays no part for them. The invincibility test matters because the box is checked on
        // every tick of the animation.
        if (player.invincibilityTime <= 0)
            player.AddHit(0.1f * attackPower, attackKnockback, HurtSource::Box(*this, hbAttack));
    });
}

[[maybe_unused]] static const bool boostFireballJoinsEventHiding =
    EventHiding::Join({.order = 9,
                       .classID = &BoostFireball::classID,
                       .belongsTo = EventHiding::ParentIs<BoostFireball>,
                       .release = EventHiding::ForgetParent<BoostFireball>});

[[maybe_unused]] static const bool boostExplosionJoinsEventHiding =
    EventHiding::Join({.order = 10,
                       .classID = &BoostExplosion::classID,
                       .belongsTo = EventHiding::ParentIs<BoostExplosion>,
                       .release = EventHiding::ForgetParent<BoostExplosion>});

}  // namespace headlong
