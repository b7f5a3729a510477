#include "game/enemies/pests/stinger_bee.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/cast_hit.hpp"
#include "engine/physics/casts.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/player/hazard_hit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kBraking = 0.2f;        ///< Pixels per tick per tick, on each axis, of a throw or a climb.
constexpr float kPatrolSpeed = 5;       ///< Pixels per tick.
constexpr float kHoverRestartMax = 20;  ///< Ticks into the next stretch at most, picked at random.
constexpr float kHoverEase = 0.02f;     ///< Of the way to its hover height, each tick.
constexpr float kDiveAfter = 20;        ///< Ticks into a stretch before it may dive.
constexpr float kTerrainProbe = 24;
constexpr Vec2 kWindUp{-1.5f, 2.19f};  ///< Pixels per tick, back and up.
constexpr Vec2 kStoop{10, -14.6f};     ///< Pixels per tick, forward and down.
constexpr float kRecoverTicks = 10;
constexpr float kClimbMin = 6;  ///< Pixels per tick, of the climb back.
constexpr float kClimbMax = 10;
constexpr float kFarFromPost = 300;  ///< Pixels above or below its post, past which it climbs harder.
constexpr float kHarderClimb = 4;
constexpr float kUnderTheViewTop =
    40;  ///< Pixels: its hover stays this far inside the view, where it may dive.
// Across, from a hero's middle to the side of her box: the stoop's sign reaches this much beyond the
// stinger's way, so that a hero whose middle stands outside it is never stung.
constexpr float kHeroReach = 12;
constexpr float kFloorSearch = 1000;  ///< Under a stoop that ends in the air, for the floor.
// Over the floor, of the top of a hero at the height of her leap: the stoop's sign reaches back under
// wherever the stinger comes down within it, since a steep stoop meets a leaping hero before it meets a
// standing one.
constexpr float kLeapReach = 240;

}  // namespace

DESCRIBE_CLASS(StingerBee, EnemyBase) {
    FIELDS(flyRange, hbAttack, sfxDive);
}

void StingerBee::Create() {
    RegularEnemy::Create();
    fullHealth = health;
}

void StingerBee::Begin() {
    start = Vec2(object->Position());
    spriteRenderer = object->Get<SpriteRenderer>();
    RegularEnemy::Begin();
}

void StingerBee::ObjectCreated() {
    RegularEnemy::ObjectCreated();
    Thaw();
    health = fullHealth;
    flash.time = 0;
    activationMode = XY_RANGE;
    state = &StingerBee::State_Spawn;
    start = {0, 0};
    genericTimer = 0;
    climbingBack = false;
    signsItsStoop = false;
    holdsItsStoop = false;
    angle = 0;
    if (spriteRenderer) spriteRenderer->color = kWhite;
}

void StingerBee::State_Spawn() {
    if (animator) animator->Play("Default");
    const float t = HXStage::deltaTime;
    velocity.x = MoveTowards(velocity.x, 0, kBraking * t);
    velocity.y = MoveTowards(velocity.y, 0, kBraking * t);
    // A climb back that would carry it out over the view's top ends at the edge: up there it would hang
    // unseen and never dive again.
    if (climbingBack && velocity.y > 0 && position.y > HXCamera::stageCamera->top - kUnderTheViewTop)
        velocity.y = 0;
    if (velocity.x > 0) direction = FACING_RIGHT;
    if (velocity.x < 0) direction = FACING_LEFT;
    position += velocity * t;
    if (velocity.x == 0 && velocity.y == 0) {
        if (start.x == 0) start = Vec2(object->Position());
        climbingBack = false;
        state = &StingerBee::State_Default;
    }
    InteractWithObjects();
}

void StingerBee::State_Default() {
    genericTimer += HXStage::deltaTime;
    Patrol();
    if (OnScreen(0, 0, 0, 0)) {
        GoForTheHero();
    } else {
        genericTimer = 0;
    }
    InteractWithObjects();
}

// Stretches of flight to and fro about its post, with a hover between them.
void StingerBee::Patrol() {
    if (genericTimer < kPatrolTicks) {
        position.x += kPatrolSpeed * Facing() * HXStage::deltaTime;
        if (position.x > start.x + flyRange) direction = FACING_LEFT;
        if (position.x < start.x - flyRange) direction = FACING_RIGHT;
        if (animator) animator->Play("Fly");
        return;
    }
    if (animator) animator->Play("Default");
    if (genericTimer > kHoverEnd) genericTimer = Random::Float(0, kHoverRestartMax);
}

void StingerBee::GoForTheHero() {
    const Ref<HXPlayer> hero = HXStage::FindNearestPlayer(*this, kSightRange);
    if (!hero) return;
    // A view drawn in closer than its hover height would leave it above the view's top, where it never dives.
    const float hover = Min(hero->position.y + kHoverHeight, HXCamera::stageCamera->top - kUnderTheViewTop);
    if (!HXCollision::CheckTerrainCircle(*this, kTerrainProbe))
        position.y += (hover - position.y) * kHoverEase * HXStage::deltaTime;
    if (!holdsItsStoop && genericTimer > kDiveAfter && position.y > hero->position.y) {
        genericTimer = 0;
        direction = position.x > hero->position.x ? FACING_LEFT : FACING_RIGHT;
        stoopStretch.reset();
        state = &StingerBee::State_Dive;
    }
}

// It draws back and up before the stoop.
void StingerBee::State_Dive() {
    if (animator) animator->Play("Dive");
    const float t = HXStage::deltaTime;
    genericTimer += t;
    position += Vec2(kWindUp.x * Facing(), kWindUp.y) * t;
    if (genericTimer >= kWindUpTicks) {
        genericTimer = 0;
        state = &StingerBee::State_Dive2;
        HXAudio::PlaySfx(sfxDive);
    }
    SignTheStoop();
    InteractWithObjects();
}

void StingerBee::State_Dive2() {
    if (animator) animator->Play("Dive2");
    const float t = HXStage::deltaTime;
    genericTimer += t;
    position += Vec2(kStoop.x * Facing(), kStoop.y) * t;
    HazardHit::Touch(
        hbAttack, {.damage = kStingDamage, .rule = PendingHurt::ADD, .element = HXResources::ELEMENT_METAL})
        .Strike(*this);
    if (genericTimer > kStoopTicks || HXCollision::CheckTerrainCircle(*this, kTerrainProbe)) {
        genericTimer = 0;
        state = &StingerBee::State_Dive3;
    } else {
        SignTheStoop();
    }
    InteractWithObjects();
}

// The stoop is a straight line from where the wind-up ends, so where it comes down is known from the
// wind-up's start: the stretch of the floor over which the stinger's box runs within a leap's reach of it,
// down to a standing hero's height and on.
void StingerBee::SignTheStoop() {
    if (!signsItsStoop) return;
    const bool windingUp = state == &StingerBee::State_Dive;
    const Vec2 from =
        windingUp ? position + Vec2(kWindUp.x * Facing(), kWindUp.y) * Max(kWindUpTicks - genericTimer, 0.0f)
                  : position;
    const Vec2 step(kStoop.x * Facing(), kStoop.y);
    const float ticks = windingUp ? kStoopTicks + 1 : Max(kStoopTicks + 1 - genericTimer, 0.0f);
    const CastHit met = Physics::RayCast(from, Normalized(step), Length(step) * ticks, collisionLayer);
    const Vec2 end = met ? met.point : from + step * ticks;
    const CastHit floor = met ? met : Physics::RayCast(end, {0, -1}, kFloorSearch, collisionLayer);
    const HXHitBox sting = hbAttack.MirroredIf(Facing() < 0);
    const float standing = (floor ? floor.point.y : end.y - kFloorSearch) + kStandingHero;
    const float leap = standing - kStandingHero + kLeapReach;
    if (end.y + sting.bottom <= standing) {
        // Where its box's foot comes down through a leaping hero's top, or where it is if already lower.
        const float down = Max(from.y + sting.bottom - leap, 0.0f) / -step.y;
        const float first = from.x + step.x * Min(down, ticks);
        // The stretch only grows through the dive, so that it never draws in behind the stinger.
        const Vec2 stretch(Min(first, end.x) + sting.left - kHeroReach,
                           Max(first, end.x) + sting.right + kHeroReach);
        stoopStretch =
            stoopStretch ? Vec2(Min(stoopStretch->x, stretch.x), Max(stoopStretch->y, stretch.y)) : stretch;
        stoopFloor = standing - kStandingHero;
    }
    if (!stoopStretch) return DropSign(stoopSign, *object);
    const float left = stoopStretch->x, right = stoopStretch->y;
    HoldSign(stoopSign, {.parent = object,
                         .size = {right - left, kStandingHero},
                         .snap = false,
                         .at = Vec2((left + right) / 2, stoopFloor + kStandingHero / 2),
                         .underHeroes = true});
}

// A moment at the bottom, then the climb back, braked as a throw is.
void StingerBee::State_Dive3() {
    genericTimer += HXStage::deltaTime;
    if (genericTimer > kRecoverTicks) {
        velocity.y = Random::Float(kClimbMin, kClimbMax);
        if (Abs(position.y - start.y) > kFarFromPost) velocity.y += kHarderClimb;
        climbingBack = true;
        genericTimer = 0;
        state = &StingerBee::State_Spawn;
    }
    InteractWithObjects();
}

void StingerBee::SendAway(Vec2 flight) {
    velocity = flight;
    genericTimer = 0;
    state = &StingerBee::State_Retreat;
}

void StingerBee::State_Retreat() {
    if (animator) animator->Play("Fly");
    position += velocity * HXStage::deltaTime;
    if (velocity.x > 0) direction = FACING_RIGHT;
    if (velocity.x < 0) direction = FACING_LEFT;
    genericTimer += HXStage::deltaTime;
    if (genericTimer > kRetreatTicks) {
        HXStage::DestroyStageObject(this);
        return;
    }
    InteractWithObjects();
}

void StingerBee::EndDeath() {
    SmokeBlast::Spawn(position);
    RegularEnemy::EndDeath();
}

}  // namespace headlong
