/*
 * Carries a blob of acid through a flight state and a burst state. The flight moves it, burns
 * players if it is large, offers it to shields, then decides whether it bursts; the damage check
 * against enemies can also ask for the burst by raising `collision`. A large ball's burst spawns
 * two more of the same class, and since ObjectCreated makes each new ball small, the splitting
 * ends there.
 */
#include "game/enemies/troopers/acid_ball.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "game/items/projectiles/shot_shield.hpp"
#include "game/lighting/water/hx_water_surface.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/pending_hurt.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/damage/damage_slots.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kEnemyDamage = 5;
constexpr float kEnemyInvincibility = 5;
constexpr Vec2 kSplitVelocity{2, 4};  ///< Of each small ball, mirrored for the one to the left.

// A large ball of another side burns an enemy, and bursts on it or on its guard.
DamageResult DamageCheck_AcidBall(HXBaseEnemy& enemy, AcidBall& ball) {
    if (!ball.splitOnImpact || ball.faction == enemy.faction || ball.parentObject == &enemy) return NO_DAMAGE;
    const Contact contact = enemy.ContactWith(ball, ball.hbTouch);
    if (!contact) return NO_DAMAGE;
    // Raised whatever TakeHit answers, so a hit that does no damage still bursts the ball.
    ball.collision = true;
    // The spin follows the sideways speed but never drops below 8: a speed of 3 gives 8, and 12
    // gives 12.
    return enemy.TakeHit(contact, {.from = ball.position,
                                   .damage = kEnemyDamage,
                                   .invincibility = kEnemyInvincibility,
                                   .knockback = ball.velocity,
                                   .spin = Max(Abs(ball.velocity.x), 8.0f),
                                   .hitSfx = HXAudio::SFX_HIT_MEDIUM});
}

const FillsDamageSlot<AcidBall> check(DamageSlot::AcidBall, DamageCheck_AcidBall);

}  // namespace

DESCRIBE_CLASS(AcidBall, HXBase360) {
    FIELDS(faction, gravityStrength, hbTouch, splitOnImpact, targetWaterSurface, checkLayersForAttacks,
           sfxExplode);
}

void AcidBall::Begin() {
    state = &AcidBall::State_Default;
    animator = object->Get<Animator>();
    StageObject::Begin();
}

// The spawner sets its flight and whichever of its size, side, thrower and layer test it needs.
void AcidBall::ObjectCreated() {
    collision = false;
    onGround = false;
    // A spawner that wants a large ball has to set this after the spawn.
    splitOnImpact = false;
    activationMode = ALWAYS_ACTIVE;
    state = &AcidBall::State_Default;
    explodeTimer = 0;
}

void AcidBall::Tick() {
    if (HXStage::objectsRegistered && state) state.Run(*this);
}

void AcidBall::State_Default() {
    if (animator) animator->Play(splitOnImpact ? "Large" : "Small");
    velocity.y += gravityStrength * HXStage::deltaTime;
    Process360Movement();
    if (splitOnImpact) BurnPlayers();
    MeetShields();
    // Only a falling ball can sink, so one lobbed from below the surface may rise out of it first.
    if (targetWaterSurface && velocity.y < 0 && position.y < targetWaterSurface->object->Position().y)
        collision = true;
    if (collision) {
        state = &AcidBall::State_Explode;
        if (splitOnImpact) HXAudio::PlaySfx(sfxExplode);
    }
    if (colliderGround) state = &AcidBall::State_Explode;
}

// It burns a player who has only just been hurt too, but never adds to a burn already pending.
void AcidBall::BurnPlayers() {
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.invincibilityTime < kBurnsThroughInvincibility || player.faction == faction) continue;
        if (!HXCollision::CheckOOBB(*this, hbTouch, player, player.hbTouch,
                                    {.checkLayers = checkLayersForAttacks}))
            continue;
        // The layer rule is passed to the hurt as well as to the test above, so both go by the
        // same setting.
        PendingHurt{.damage = kBurnDamage, .element = HXResources::ELEMENT_WOOD}.On(
            player, HurtSource::Box(*this, hbTouch, {.checkLayers = checkLayersForAttacks}));
    }
}

void AcidBall::MeetShields() {
    ShotShield::TurnBack({.body = *this,
                          .box = hbTouch,
                          .owner = parentObject,
                          .faction = faction,
                          .sameLayerOnly = checkLayersForAttacks});
}

// The burst itself burns no one: only the flight does.
void AcidBall::State_Explode() {
    if (animator) animator->Play(splitOnImpact ? "Large_Explode" : "Small_Explode");
    // With ticks of 1 the count reaches 3 on the third tick and the small balls leave; after that
    // this block is closed, so the split happens once.
    if (explodeTimer < kSplitTicks) {
        explodeTimer += HXStage::deltaTime;
        if (explodeTimer >= kSplitTicks && splitOnImpact) {
            for (const float side : {-1.0f, 1.0f}) {
                // Both start at the same point and part at (-2, 4) and (2, 4); a spawn that yields
                // nothing just leaves its side out.
                if (const Ref<AcidBall> small = AcidBall::Spawn(position))
                    small->velocity = {kSplitVelocity.x * side, kSplitVelocity.y};
            }
        }
    }
    // The count and the clip must both be done, so a short clip cannot remove a large ball before
    // it splits.
    if (explodeTimer >= kSplitTicks && animator && animator->NormalizedTime() >= 1) Despawn();
}

}  // namespace headlong
