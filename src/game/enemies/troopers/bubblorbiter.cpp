/*
 * A hovering enemy bobs on a sine while a ring of orbs turns about it, and the ring becomes a
 * volley when it is killed. The enemy writes offsets into its orbs; an orb, on its own tick,
 * places itself from them and then tests for heroes and terrain. parentObject switches an orb
 * between its two lives: set, it is carried; empty, it flies by its own velocity and ages. Orbs
 * also strike enemies of another faction, through the check put into a damage slot.
 */
#include "game/enemies/troopers/bubblorbiter.hpp"

#include "engine/content/description.hpp"
#include "game/items/effects/white_burst.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/pending_hurt.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/damage/damage_slots.hpp"
#include "game/runtime/hx_common.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kBounceRate = 3;  ///< Degrees per tick.
constexpr float kRingBelow = 20;  ///< Pixels under where it was placed.
constexpr float kRingDepth = 10;
constexpr float kFling = 6;  ///< Pixels per tick, and a tenth of its distance out on top.
constexpr float kOrbKnockback = 0.6f;
constexpr float kOrbDamage = 0.5f;
constexpr float kOrbProbe = 12;
constexpr float kPursuitRange = 10000;

// What an orb of another side does to an enemy.
DamageResult DamageCheck_BubblorbiterOrb(HXBaseEnemy& enemy, BubblorbiterOrb& orb) {
    if (orb.parentObject == &enemy || orb.faction == enemy.faction) return NO_DAMAGE;
    const Contact contact = enemy.ContactWith(orb, orb.hbTouch);
    if (!contact) return NO_DAMAGE;
    // A carried orb is not moved by its velocity, so the push comes from its place in the ring: at
    // xOffset 100 it is 100 * 0.025 + 2 = 4.5 outward, with a lift of 3.
    const Vec2 flight = orb.parentObject
                            ? Vec2((orb.xOffset * 0.025f) + (orb.xOffset > 0 ? 2 : -2), 3)
                            : Vec2(orb.velocity.x * kOrbKnockback, orb.velocity.y * kOrbKnockback + 3);
    const DamageResult result = enemy.TakeHit(contact, {.from = orb.position,
                                                        .damage = 4,
                                                        .invincibility = 5,
                                                        .knockback = {flight.x, 0},
                                                        .lift = flight.y,
                                                        .spin = Max(Abs(0.9f * orb.velocity.x), 8.0f),
                                                        .hitSfx = HXAudio::SFX_HIT_HEAVY});
    // A blow that neither kills nor is blocked leaves the orb whole, and it circles or flies on.
    if (result == KILLED || result == BLOCKED) {
        orb.PlayBurstSound();
        orb.CreateExplosion();
    }
    return result;
}

const FillsDamageSlot<BubblorbiterOrb> check(DamageSlot::BubblorbiterOrb, DamageCheck_BubblorbiterOrb);

}  // namespace

DESCRIBE_CLASS(BubblorbiterOrb, HXBaseObject) {
    FIELDS(faction, hbTouch, debrisSprite, ignoreTerrain, sfxExplode);
}

void BubblorbiterOrb::Begin() {
    state = &BubblorbiterOrb::State_Default;
    StageObject::Begin();
}

void BubblorbiterOrb::ObjectCreated() {
    collision = false;
    activationMode = ALWAYS_ACTIVE;
    state = &BubblorbiterOrb::State_Default;
}

void BubblorbiterOrb::Tick() {
    if (HXStage::objectsRegistered) state.Run(*this);
}

void BubblorbiterOrb::PlayBurstSound() const {
    HXAudio::PlayOneOf(sfxExplode);
}

void BubblorbiterOrb::CreateExplosion() {
    WhiteBurst::Spawn(position);
    HXStage::DestroyStageObject(this);
}

void BubblorbiterOrb::State_Default() {
    const float t = HXStage::deltaTime;
    if (parentObject) {
        position = parentObject->position + Vec2(xOffset, yOffset);
        // position has no depth, so z goes straight to the object; it takes the orb in front of
        // its orbiter and behind it.
        object->SetPosition(Vec3(position, parentObject->object->Position().z + zOffset));
    } else {
        position += velocity * t;
        // Fast orbs burst after fewer ticks: at speed 16 an orb ages 16 * 0.5 + 1 = 9 a tick and
        // passes 400 on the 45th, at speed 6 it ages 4 a tick and lasts 101.
        decay += (Abs(velocity.x) * 0.5f + 1) * t;
        if (decay > kBurstDecay) {
            PlayBurstSound();
            CreateExplosion();
            return;
        }
    }
    bool burst = false;
    for (HXPlayer& player : HXPlayer::Active()) {
        // An invincible hero does not use up the orb. The first hero struck ends the search, so
        // one orb hurts one hero.
        if (player.invincibilityTime > 0 || player.faction == faction ||
            !HXCollision::CheckOOBB(*this, hbTouch, player, player.hbTouch))
            continue;
        PendingHurt{.damage = kOrbDamage,
                    .element = HXResources::ELEMENT_WATER,
                    .knockbackX = parentObject ? 0 : velocity.x * kOrbKnockback}
            .On(player, HurtSource::Box(*this, hbTouch));
        burst = true;
        break;
    }
    if (burst) {
        CreateExplosion();
        PlayBurstSound();
        return;
    }
    if (!ignoreTerrain && HXCollision::CheckTerrainCircleThroughPlatforms(*this, kOrbProbe)) {
        CreateExplosion();
        PlayBurstSound();
    }
}

DESCRIBE_CLASS(Bubblorbiter, EnemyBase) {
    FIELDS(pfOrb, numberOfOrbs, bounceHeight, orbRadius);
}

void Bubblorbiter::Begin() {
    startY = Vec2(object->Position()).y;
    orbs = Array<Ref<BubblorbiterOrb>>(numberOfOrbs);
    orbsCreated = false;
    SpawnOrbs();
    owned.Validate();
    RegularEnemy::Begin();
}

void Bubblorbiter::SpawnOrbs() {
    // Begin, OnActivation and Tick all call this; the flag keeps it to one ring per Begin. Without
    // a pfOrb the flag stays down, so a later call can still make the ring.
    if (orbsCreated || !pfOrb) return;
    for (int i = 0; i < numberOfOrbs; ++i) {
        const Ref<BubblorbiterOrb> orb = owned.Make(pfOrb, position).As<BubblorbiterOrb>();
        orb->parentObject = this;
        orb->faction = faction;
        orbs[i] = orb;
    }
    orbsCreated = true;
}

void Bubblorbiter::Tick() {
    if (!HXStage::objectsRegistered) return;
    SpawnOrbs();
    owned.Validate();
    EnemyBase::Tick();
}

void Bubblorbiter::OnActivation() {
    EnemyBase::OnActivation();
    SpawnOrbs();
    owned.Validate();
    owned.FollowOwner(true);
}

void Bubblorbiter::OnDeactivation() {
    EnemyBase::OnDeactivation();
    owned.FollowOwner(false);
}

void Bubblorbiter::State_Default() {
    if (const Ref<HXPlayer> player = HXStage::FindNearestPlayer(*this, kPursuitRange))
        direction = player->position.x >= position.x ? FACING_RIGHT : FACING_LEFT;
    bounceTimer += kBounceRate * HXStage::deltaTime;
    if (bounceTimer >= 360) bounceTimer -= 360;
    // Swings between startY and startY + 2 * bounceHeight, so 0 to 48 up for a height of 24, once
    // in 360 / 3 = 120 ticks.
    position.y = startY + bounceHeight - SinDeg(bounceTimer) * bounceHeight;
    for (int i = 0; i < numberOfOrbs; ++i) {
        if (!orbs[i]) continue;
        BubblorbiterOrb& orb = *orbs[i];
        // An orb that has another parent, or none, is no longer this ring's to steer.
        if (orb.parentObject != this) {
            orbs[i] = nullptr;
            continue;
        }
        const Vec2 around = HXCommon::CleanDirection(bounceTimer + 360.0f / static_cast<float>(numberOfOrbs) *
                                                                       static_cast<float>(i));
        // The ring's reach swings by half with the same timer: 50 to 150 for a radius of 100.
        orb.xOffset = around.y * (orbRadius + HXCommon::CleanDirection(bounceTimer).y * orbRadius * 0.5f);
        // Cancels the bob: 48 up gives -68, so the ring stays at startY - 20 while the body rises
        // and falls.
        orb.yOffset = -Abs(position.y - startY) - kRingBelow;
        orb.zOffset = around.x * kRingDepth;
    }
    InteractWithObjects();
}

void Bubblorbiter::OnHit(DamageResult result) {
    if (result == KILLED) ReleaseOrbs();
}

void Bubblorbiter::ReleaseOrbs() {
    for (Ref<BubblorbiterOrb>& orb : orbs) {
        if (!orb) continue;
        // xOffset 100 gives 6 + 10 = 16 and -50 gives -11; an orb exactly in the middle goes left.
        orb->velocity.x = (orb->xOffset > 0 ? kFling : -kFling) + orb->xOffset * 0.1f;
        orb->activationMode = ALWAYS_ACTIVE;
        // This starts the free flight, and the orb stops reading the position of its dying
        // orbiter.
        orb->parentObject = nullptr;
        orb = nullptr;
    }
}

}  // namespace headlong
