/*
 * Runs a pooled blast in two phases. First its shrapnel flies in arcs and drops a row of trail
 * particles for each full tick, while players who touch it are hurt; once the trails reach their
 * full length, it lingers and despawns. Enemies and breakable things are handled by the two checks
 * registered here, which read the blast's box, its harmless flag and, for breakables, the number
 * of rows so far.
 */
#include "game/items/effects/big_explosion.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "engine/scene/world.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/pending_hurt.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/damage/breakers.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kThrowSpeed = 12;

// The knockback points from the blast's centre to the enemy, at a fixed speed however far away the
// enemy is: one straight to the right gets (12, 0).
DamageResult DamageCheck_BigExplosion(HXBaseEnemy& enemy, BigExplosion& blast) {
    if (blast.isNonDamaging) return NO_DAMAGE;
    const Contact contact = enemy.ContactWith(blast, blast.hbTouch);
    if (!contact) return NO_DAMAGE;
    return enemy.TakeHit(contact,
                         {.from = blast.position,
                          .damage = 20,
                          .invincibility = 15,
                          .blockInvincibility = 5,
                          .knockback = Direction(AngleOf(enemy.position - blast.position)) * kThrowSpeed,
                          .lift = 4,
                          .spin = 8,
                          .spinsByFacing = true,
                          .sparkSpread = 20,
                          .hitSfx = HXAudio::SFX_HIT_MEDIUM});
}

const FillsDamageSlot<BigExplosion> check(DamageSlot::BigExplosion, DamageCheck_BigExplosion);

/// A blast must have spread this far, so that bombs and boxes go off one after another.
constexpr int kBlastRowsToBreak = 7;

const Breaks<BigExplosion> breaks(Breaker::BigExplosion, [](BigExplosion& blast, BreakTarget target) {
    // Walls are never broken by this blast. A target that does not count gets a default box in
    // place of the blast's own.
    const bool counts =
        target != BreakTarget::Wall && !blast.isNonDamaging && blast.currentParticle >= kBlastRowsToBreak;
    return Blow{
        .box = counts ? blast.hbTouch : HXHitBox(), .sparkSpread = std::nullopt, .cutsParachute = false};
});

}  // namespace

DESCRIBE_CLASS(BigExplosion, HXBaseObject) {
    FIELDS(particleLength, pfParticle, shrapnel, hbTouch);
}

void BigExplosion::Begin() {
    // Both arrays run parallel to the shrapnel and are indexed by the same i later, so they must
    // have its size before a blast is set off.
    shrapnelPosition.resize(shrapnel.size());
    shrapnelVelocity.resize(shrapnel.size());
    StageObject::Begin();
    object->SetActive(false);
}

void BigExplosion::ObjectCreated() {
    activationMode = ALWAYS_ACTIVE;
    isNonDamaging = false;
    object->Get<Animator>()->Play("ExplosionBig", 0);
    for (int i = 0; i < shrapnel.Count(); ++i) {
        // The pieces share out 150 degrees, and each adds up to 30 at random, so they all start in
        // the upper half. Four pieces get bases of 0, 50, 100 and 150. A single piece would divide
        // by zero.
        const Vec2 outward = Direction(Random::Float(0, 30) + 150.0f / (shrapnel.Count() - 1) * i);
        shrapnelVelocity[i] = outward * 16.0f;
        shrapnelPosition[i] = outward * 20.0f;
    }
    // The trail of the previous use is still listed when the pool hands this blast out again; it
    // is deleted here, before the row count restarts.
    for (const Ref<HXChildSprite>& old : particle) {
        if (old) old->Delete();
    }
    particle.clear();
    particleTimer = decayTimer = 0;
    currentParticle = 0;
}

void BigExplosion::Tick() {
    constexpr float kLingerTicks = 50;
    // With a length of 16 and a deltaTime of 1, the blast flies for 16 ticks and despawns on the
    // 51st tick after that. Nothing below runs in this phase, so players are no longer hurt.
    if (currentParticle >= particleLength) {
        decayTimer += HXStage::deltaTime;
        if (decayTimer > kLingerTicks) Despawn();
        return;
    }
    particleTimer += HXStage::deltaTime;
    // Must run before the timer is taken down: FlyShrapnel drops its particles only while it sees
    // a timer of 1 or more.
    FlyShrapnel();
    if (particleTimer >= 1) {
        // Only a whole tick is taken off, so the fraction carries over: two ticks of 0.5 make one
        // row.
        --particleTimer;
        ++currentParticle;
    }
    if (!isNonDamaging) HurtPlayers();
}

void BigExplosion::FlyShrapnel() {
    for (int i = 0; i < shrapnel.Count(); ++i) {
        const auto place = [&](HXChildSprite& sprite) {
            sprite.xOffset = shrapnelPosition[i].x;
            sprite.yOffset = shrapnelPosition[i].y;
        };
        shrapnelPosition[i] += shrapnelVelocity[i] * HXStage::deltaTime;
        shrapnelVelocity[i].y -= 0.3f * HXStage::deltaTime;
        place(*shrapnel[i]);
        shrapnel[i]->zOffset = 1;
        if (particleTimer < 1) continue;
        // The particle stays at the offset the piece has now, while the piece flies on; that is
        // what draws the trail.
        particle.push_back(Instantiate(pfParticle, {.parent = object}));
        particle.back()->parentObject = this;
        place(*particle.back());
    }
}

void BigExplosion::HurtPlayers() {
    ForEachVulnerableTouching(*this, hbTouch, [&](HXPlayer& player) {
        const Vec2 push = Direction(AngleOf(player.position - position)) * kThrowSpeed;
        PendingHurt{.damage = 1, .knockbackX = push.x, .knockbackY = push.y}.On(
            player, HurtSource::Box(*this, hbTouch));
    });
}

}  // namespace headlong
