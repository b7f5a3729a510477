/*
 * Takes a pooled blade through appearing, aiming, flying and going back to its pool. ObjectCreated
 * clears what the last use left, and State_Default reads `spawnCinematic` and `targetAngle` on the
 * first tick, so a spawner has to set these after creation and before that tick. State_Attack aims
 * in phase 0 and flies in phase 1, with `genericTimer` first as a clock and then as the speed. An
 * attack step that doesn't despawn the blade ends in CollisionCheck, which hurts heroes, lets a
 * shield turn the blade and sets the hit box for the next step.
 */
#include "game/rivals/dizuz/dizuz_dagger.hpp"

#include <cmath>

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/sprite_trail.hpp"
#include "game/items/effects/hit_sparks.hpp"
#include "game/items/effects/line_effects.hpp"
#include "game/items/effects/scatter.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/lighting/sprite_ghost.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/moves/dadaz/dadaz_shield.hpp"
#include "game/player/pending_hurt.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kTargetRange = 100000;
constexpr float kLineTrace = 8;  ///< Of the sight line's drawing step.
constexpr Color kUnseen{1, 1, 1, 0};
constexpr Color kSightStart{1, 0.92f, 0.016f, 1};
constexpr Color kSightEnd{1, 0.92f, 0.016f, 0};
constexpr Color kCyan{0, 1, 1, 1};
constexpr Color kYellow{1, 0.92f, 0.016f, 1};
// Radians a tick: a full rise and fall takes about 209 ticks.
constexpr float kFloatRate = 0.03f;
constexpr float kFloatHeight = 30;
constexpr float kHitStun = 4;
constexpr float kFreshGuard = 15;
constexpr float kPushShare = 0.5f;
constexpr float kDamageShare = 0.1f;
constexpr float kBlockScatter = 10;

}  // namespace

DESCRIBE_CLASS(DizuzDagger, HXBaseObject) {
    FIELDS(attackPower, hbTouch, sfxSpawn, sfxTeleport, sfxAttack);
}

void DizuzDagger::Begin() {
    animator = object->Get<Animator>();
    spriteRenderer = object->Get<SpriteRenderer>();
    trailEffect = object->Get<SpriteTrail>();
    StageObject::Begin();
}

// The pool hands out used blades, so what a flight changes is set back here. The sprite stays
// hidden until the first attack or cinematic step shows it, and the trail gives off nothing until
// launch.
void DizuzDagger::ObjectCreated() {
    angle = 0;
    velocity = {};
    aimed = spawnCinematic = false;
    phase = 0;
    targetAngle = 0;
    attackWait = 15;
    doSFX = true;
    floatY = distCounter = genericTimer = sinCounter = hitstun = 0;
    if (spriteRenderer) spriteRenderer->SetEnabled(false);
    state = &DizuzDagger::State_Default;
    activationMode = ALWAYS_ACTIVE;
    collision = true;
    hbTouch.enabled = false;
    if (trailEffect) {
        trailEffect->SetEnabled(true);
        trailEffect->isEmitting = false;
    }
    line = nullptr;
}

// It runs also while the stage is paused, as a thrown blade hangs in the air with the rest of the scene.
void DizuzDagger::Tick() {
    if (!HXStage::objectsRegistered) return;
    state.Run(*this);
}

void DizuzDagger::State_Default() {
    angle = targetAngle;
    state = spawnCinematic ? HXObjectState(&DizuzDagger::State_SpawnCinematic1)
                           : HXObjectState(&DizuzDagger::State_Attack);
}

// The end colour's alpha is dropped, so a ghost fades out whatever is passed in.
void DizuzDagger::Ghost(Color start, Color end, float life, float grow) {
    if (!spriteRenderer || !spriteRenderer->sprite) return;
    const Ref<SpriteGhost> ghost = SpriteGhost::SpawnLike(*spriteRenderer, Vec2(object->Position()));
    if (ghost) ghost->SetUp(spriteRenderer->sprite, start, Color{end.r, end.g, end.b, 0}, life, grow);
}

void DizuzDagger::State_SpawnCinematic1() {
    if (spriteRenderer) spriteRenderer->SetEnabled(true);
    if (animator) animator->Play("SpawnIn");
    Ghost(kWhite, kWhite, 0.3f, 3);
    // The middle of the hover: State_SpawnCinematic2 swings 30 pixels above and below it.
    floatY = position.y;
    angle = targetAngle;
    if (doSFX) HXAudio::PlaySfx(sfxSpawn);
    state = &DizuzDagger::State_SpawnCinematic2;
}

void DizuzDagger::State_SpawnCinematic2() {
    // This state has no way out of its own: the blade hovers until its state is changed from
    // outside.
    sinCounter += kFloatRate * HXStage::deltaTime;
    position.y = floatY + kFloatHeight * std::sin(sinCounter);
}

void DizuzDagger::State_SpawnCinematic3() {
    Ghost(kCyan, kYellow, 0.4f, 4);
    Despawn();
}

void DizuzDagger::Aim() {
    // An aimed blade follows the nearest hero up to its last aiming step. With none in range it
    // keeps the angle it had.
    if (aimed) {
        if (const Ref<HXPlayer> player = HXStage::FindNearestPlayer(*this, kTargetRange))
            targetAngle = AimAngle(position, player->position);
    }
    angle = targetAngle;
    // The tracer is spawned unseen on the first aiming step and gets its colours on the steps
    // after.
    if (!line && genericTimer <= 0) {
        line = LineTracer::Spawn(position);
        if (line) {
            line->velocity = Direction(angle) * kLineTrace;
            line->length = kLineLength;
            line->duration = attackWait + kAimTicks;
            line->reboundOffWalls = false;
            line->line->startColor = line->line->endColor = kUnseen;
        }
    } else if (line) {
        line->line->startColor = kSightStart;
        line->line->endColor = kSightEnd;
        if (line->line->points.Count() >= 2) {
            // The end point is swung around the first at its present length, so the line turns
            // with the blade without being cut or stretched.
            const Vec3 first = line->line->points[0];
            const float reach = Length(Vec2(line->line->points[1]) - Vec2(first));
            line->line->points[1] = first + Vec3(Direction(angle) * reach, 0);
        }
    }
}

void DizuzDagger::State_Attack() {
    const float dt = HXStage::deltaTime;
    if (phase == 0) {
        Aim();
        if (genericTimer <= 0) {
            if (spriteRenderer) spriteRenderer->SetEnabled(true);
            if (animator) animator->Play("TeleportIn");
            Ghost(kCyan, kYellow, 0.4f, 4);
            if (doSFX) HXAudio::PlaySfx(sfxTeleport);
        }
        genericTimer += dt;
        // By default 15 + 10 = 25 ticks. The timer goes back to 0 because from now on it is the
        // speed.
        if (genericTimer >= attackWait + kAimTicks) {
            genericTimer = 0;
            phase = 1;
            if (doSFX) HXAudio::PlaySfx(sfxAttack);
            if (trailEffect) {
                trailEffect->SetEnabled(true);
                trailEffect->isEmitting = true;
            }
        }
    } else {
        if (line) line->Despawn();
        line = nullptr;
        // With ticks of 1 the speed goes 2, 4 and so on to 24, then 25 from the 13th tick, and the
        // blade is through its 2000 pixels on the 86th.
        genericTimer = Min(genericTimer + kSpeedUp * dt, kTopSpeed);
        velocity = Direction(angle) * genericTimer;
        collision = false;
        // Its reach is in pixels of flight, whatever the frame rate.
        distCounter += Length(velocity) * dt;
        if (distCounter >= kReach) return Despawn();
    }
    // Moved first, so that touches are tested where the blade now is.
    position += velocity * dt;
    CollisionCheck();
}

void DizuzDagger::CollisionCheck() {
    ForEachFoeTouching(*this, hbTouch, faction, [&](HXPlayer& player) {
        if (player.invincibilityTime > 0) return;
        // A hero whose `guardTime` is above 15 gets no hit stun here, but the push and the damage
        // still follow. At a speed of 25 the push is 12.5, and the default power of 10 gives a
        // damage of 1.
        if (player.guardTime <= kFreshGuard) player.hitStun = kHitStun;
        player.hurtKnockbackX = velocity.x * kPushShare;
        player.hurtKnockbackY = velocity.y * kPushShare;
        PendingHurt{.damage = attackPower * kDamageShare}.On(player);
        player.Action_HitSpark(*this);
    });
    if (DadazShield::IsRegistered()) {
        for (DadazShield& shield : DadazShield::Active()) {
            // The blade takes over the shield's owner below, so a shield without one is passed
            // over.
            if (!shield.parentObject || shield.faction == faction) continue;
            if (!HXCollision::CheckOOBB(shield, shield.hbAttack, *this, hbTouch)) continue;
            HXAudio::PlaySfx(HXAudio::SFX_BLOCK);
            // Both must change: the next step rebuilds the velocity from `angle`, so a reversed
            // velocity alone would last one step. Taking the shield's side keeps that shield from
            // turning the blade again, and clearing the distance gives it its full reach for the
            // way back.
            velocity = -velocity;
            angle += 180;
            parentObject = shield.parentObject;
            faction = shield.faction;
            HitBlock::Spawn((shield.position + position) / 2.0f + Scatter(kBlockScatter));
            distCounter = 0;
        }
    }
    const float dt = HXStage::deltaTime;
    // Holds the hit box off for about one tick of flight. With steps of 0.5, `hitstun` is left at
    // 0.5, the first flying step brings it to 0 and the second turns the box on.
    if (collision) {
        hbTouch.enabled = false;
        hitstun = 1 - dt;
    } else if (hitstun > 0) {
        hitstun -= dt;
    } else {
        hbTouch.enabled = true;
    }
}

}  // namespace headlong
