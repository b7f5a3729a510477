/*
 * Runs the frost ring from flight to burst, and fires the pulses of the freeze ray. An enemy's
 * damage check finds the contact and raises enemyCollision; the ring's own tick takes that flag up
 * and bursts. Players are tested by the ring itself during its tick. Once Collide sets stop, Tick
 * runs State_Done in place of State_Default until the burst animation sets animationFinished and
 * the ring despawns.
 */
#include "game/player/moves/rerir/rerir_freeze.hpp"

#include <utility>
#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/items/effects/hx_explode_type.hpp"
#include "game/items/effects/scatter.hpp"
#include "game/items/effects/spark.hpp"
#include "game/items/effects/sparkle.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/damage/breakers.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"
#include "game/runtime/event_hiding.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_character_id.hpp"

namespace headlong {
namespace {

DamageResult DamageCheck_RerirFreeze(HXBaseEnemy& enemy, RerirFreeze& frost) {
    if (frost.faction == enemy.faction) return NO_DAMAGE;
    const Contact contact = enemy.ContactWith(frost, frost.hbTouch);
    if (!contact) return NO_DAMAGE;
    // Set on any contact, before TakeHit decides the outcome, so the ring bursts whatever the
    // enemy makes of the blow.
    frost.enemyCollision = true;
    const Ref<HXPlayer> player = frost.parentObject.As<HXPlayer>();
    // Only a weak point hit on an enemy that cannot be frozen counts towards the badge; freezing
    // others adds nothing.
    const bool hurts = enemy.cannotBeFrozen && contact == ON_WEAKPOINT;
    if (hurts && player && player->Is(HXCharacterID::RERIR) && !enemy.isHarmless)
        player->damageToBadgeUnlock += frost.attackPower;
    return enemy.TakeHit(contact, {.from = frost.position,
                                   .damage = frost.attackPower,
                                   .freezeTime = frost.freezeTime,
                                   .invincibility = frost.attackEnemyInvTime,
                                   .knockback = frost.attackKnockback,
                                   .earnsFirstHitBonus = static_cast<bool>(player),
                                   .drain = ElementDrain::By(player),
                                   .finishBadge = &HXBaseEnemy::badgeRerir,
                                   .hitSfx = HXAudio::SFX_HIT_DEEP});
}

const FillsDamageSlot<RerirFreeze> check(DamageSlot::RerirFreeze, DamageCheck_RerirFreeze);
const Breaks<RerirFreeze> breaks(Breaker::RerirFreeze, [](RerirFreeze& frost, BreakTarget) {
    return Blow{.box = frost.hbTouch, .credit = frost.parentObject};
});

}  // namespace

void FireFreezeRay(HXBaseObject& caster, std::string_view faction, Asset<AnimatorController> look,
                   const IceShotValues& values) {
    const Ref<ProjectileBasic> ray =
        SpawnIceShot(caster, faction, look, caster.position, Rotated({0, 16}, caster.angle),
                     HXExplodeType::WHITEBURST, values);
    // The spawn can come back empty when the pool is used up; the shake and sparks below still
    // happen.
    if (ray) ray->object->Get<SpriteRenderer>()->sortingOrder = 1;
    HXCamera::Shake(4);
    Sparkle::Spawn(caster.position + Scatter(60));

    const float reach = Random::Float(-60, -30);
    const float speed = Random::Float(10, 30);
    // Both sparks use the same reach and speed, so they mirror each other: with a reach of -60 the
    // flights are turned by +15 and -15 degrees from the caster's angle.
    for (const float side : {reach, -reach}) {
        const Vec2 flight = Rotated({0, speed}, caster.angle - side / 4);
        Spark::Launch(caster.position + Direction(caster.angle) * side + flight, flight)->scale = {0.5f, 0.5f,
                                                                                                   1};
    }
}

DESCRIBE_CLASS(RerirFreeze, HXBase360) {
    FIELDS(attackPower, freezeTime, attackEnemyInvTime, hbTouch, soundRange, sfxRebound, sfxExplode,
           animationFinished);
}

void RerirFreeze::ObjectCreated() {
    activationMode = ALWAYS_ACTIVE;
    animationFinished = enemyCollision = stop = collisionX = collisionY = false;
    // A starting value only: CastFrostRing writes its own lifetime, parent and faction once Spawn
    // has returned.
    explodeTimer = 15;
    parentObject = nullptr;
}

void RerirFreeze::Tick() {
    if (HXStage::objectsRegistered) stop ? State_Done() : State_Default();
}

void RerirFreeze::State_Default() {
    sparkleTimer += HXStage::deltaTime;
    if (sparkleTimer > 15) {
        sparkleTimer = 0;
        Sparkle::Spawn(position + Scatter({32, 12}));
    }
    velocity.y += gravityStrength * HXStage::deltaTime;
    // Taken afresh each tick, so an enemy is pushed the way the ring is flying at that moment,
    // also after a bounce.
    attackKnockback = velocity;
    // A timer of -1 never enters this block. With a deltaTime of 1, a timer of 120 reaches 0 after
    // 120 ticks and bursts on the next. Collide does not end the tick, so the hits and movement
    // below still run once more.
    if (explodeTimer > -1) {
        explodeTimer -= HXStage::deltaTime;
        if (explodeTimer < 0) Collide();
    }
    ForEachFoeTouching(*this, hbTouch, faction, [&](HXPlayer& player) {
        if (player.invincibilityTime > 0) return;
        player.AddHit(0.5f, {velocity.x * 0.6f, player.hurtKnockbackY}, HurtSource::Box(*this, hbTouch));
        // A guarding player is still sent the hit, but the ring flies on; an invincible one is
        // passed over before either.
        if (!player.IsGuarding()) Collide();
    });
    // Reads and clears the flag in one go, so one contact with an enemy gives one burst and one
    // sound.
    if (std::exchange(enemyCollision, false)) {
        Collide();
        PlayIfNear(sfxExplode);
    }
    // Cleared before moving so that Bounce sees ground only if this tick's movement found it.
    onGround = false;
    Process360Movement();
    Bounce();
}

// Turns contacts into fixed rebound speeds. collisionX and collisionY remember last tick's
// contact, so a ring that stays against a surface bounces once and must come free before it can
// bounce again.
void RerirFreeze::Bounce() {
    constexpr float kBounceSpeed = 6;
    if (colliderWall && !collisionX) {
        // Flipped first because Facing() in the next line must already point away from the wall. A
        // ring in level flight also gets an upward speed of 3, while any other vertical speed is
        // kept.
        direction = Opposite(direction);
        velocity = {kBounceSpeed * Facing(), velocity.y == 0 ? kBounceSpeed / 2 : velocity.y};
        PlayIfNear(sfxRebound);
    }
    collisionX = static_cast<bool>(colliderWall);

    const bool touches = onGround || colliderRoof;
    if (touches && !collisionY) {
        velocity.y = onGround ? kBounceSpeed : -kBounceSpeed;
        PlayIfNear(sfxRebound);
    }
    collisionY = touches;
}

void RerirFreeze::State_Done() {
    Sparkle::Spawn(position + Scatter(60));
    if (animationFinished) Despawn();
}

// Can run more than once in a tick, for instance when the timer ends as an enemy is touched; it
// just sets the same values again.
void RerirFreeze::Collide() {
    object->Get<Animator>()->Play("Freeze");
    stop = true;
    activationMode = ALWAYS_ACTIVE;
}

void RerirFreeze::PlayIfNear(const Asset<AudioClip>& sound) const {
    if (IsNearView(soundRange)) HXAudio::PlaySfx(sound);
}

[[maybe_unused]] static const bool rerirFreezeJoinsEventHiding =
    EventHiding::Join({.order = 16, .classID = &RerirFreeze::classID});

}  // namespace headlong
