#include "game/enemies/throwers/peller.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "game/enemies/throwers/peller_bomb.hpp"
#include "game/items/boxes/container_helpers.hpp"
#include "game/items/pickups/item_crystal.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kCourseTicks = 20;  ///< Between changes of course.
constexpr float kHeroReach = 10000;
constexpr Vec2 kAboveHero{40, 70};  ///< Pixels past the hero, and above.
constexpr float kViewMargin = 100;
constexpr float kRunLead = 15;    ///< Ticks near the view before the first run.
constexpr float kClearance = 32;  ///< Of terrain, round it, to drop bombs.

constexpr float kRunDropping = 50;  ///< Ticks of a run in which bombs fall,
constexpr float kRunTicks = 70;     ///< of the whole run.
constexpr float kBombEvery = 5;
constexpr Vec2 kBombBay{0, -10};
constexpr float kDropSpeed = 3;  ///< Most, forward.
constexpr float kDropFall = 2;   ///< Most, downward.
constexpr float kFuseAfterDrop = 60;
constexpr float kShortestFuse = 95;
constexpr float kNewCourseAtOnce = 99;

constexpr float kDebrisBombScatter = 6;
constexpr float kDebrisBombRise = 1.5f;  ///< Per piece.
constexpr float kDebrisBombFuse = 60;
constexpr float kDebrisBombFuseStep = 10;  ///< Per piece.
constexpr float kCrystalSpeed = 5;

}  // namespace

DESCRIBE_CLASS(Peller, EnemyBase) {
    FIELDS(shootTimer, moveSpeed, shootDelay);
    EVENTS(Action_ReleaseCrystals);
}

void Peller::Begin() {
    start = target = Vec2(object->Position());
    RegularEnemy::Begin();
}

void Peller::State_Default() {
    if (animator) animator->Play("Default");
    onGround = false;
    Process360Movement();
    genericTimer += HXStage::deltaTime;
    if (genericTimer > kCourseTicks) {
        genericTimer = 0;
        SetTarget();
    }
    if (OnScreen(kViewMargin, -kViewMargin, kViewMargin, -kViewMargin)) {
        shootTimer += HXStage::deltaTime;
        if (shootTimer > shootDelay && !HXCollision::CheckTerrainCircle(*this, kClearance)) {
            shootTimer = accumulatedShootTimer = 0;
            activationMode = ALWAYS_ACTIVE;
            state = &Peller::State_Shooting;
        }
    } else {
        shootTimer = shootDelay - kRunLead;
    }
    InteractWithObjects();
}

void Peller::SetTarget() {
    target = start;
    const Ref<HXPlayer> hero = HXStage::FindNearestPlayer(*this, kHeroReach);
    if (!hero) return;
    direction = hero->position.x < position.x ? FACING_LEFT : FACING_RIGHT;
    const float past = hero->position.x < position.x ? -kAboveHero.x : kAboveHero.x;
    target = hero->position + Vec2(past, kAboveHero.y);
    // Already there, it keeps the way it was going.
    const Vec2 course = target - position;
    if (Length(course) > 0) velocity = Normalized(course) * moveSpeed;
}

// It hovers and drops a bomb every few ticks, then sets a new course.
void Peller::State_Shooting() {
    if (animator) animator->Play("Bomb");
    shootTimer += HXStage::deltaTime;
    while (shootTimer <= kRunDropping && accumulatedShootTimer < shootTimer) {
        accumulatedShootTimer += kBombEvery;
        DropBomb({Random::Float(0, kDropSpeed) * Facing(), Random::Float(-kDropFall, 0)},
                 Max(shootTimer + kFuseAfterDrop, kShortestFuse));
    }
    if (shootTimer > kRunTicks) {
        accumulatedShootTimer = 0;
        genericTimer = kNewCourseAtOnce;
        shootTimer = 0;
        activationMode = XY_RANGE;
        state = &Peller::State_Default;
    }
    InteractWithObjects();
}

void Peller::DropBomb(Vec2 flight, float fuse) {
    const Ref<PellerBomb> bomb = PellerBomb::Spawn(position + kBombBay);
    if (!bomb) return;
    bomb->direction = direction;
    bomb->velocity = flight;
    bomb->explodeTimer = fuse;
    bomb->parentObject = this;
    bomb->faction = faction;
}

// Each piece of it throws a bomb as it flies.
void Peller::ShapeDebris(Debris& /*piece*/, int sprite) {
    const float i = static_cast<float>(sprite);
    DropBomb(
        {Random::Float(-kDebrisBombScatter, kDebrisBombScatter), kDebrisBombRise * i + Random::Float(2, 3)},
        kDebrisBombFuseStep * i + kDebrisBombFuse);
}

void Peller::Action_ReleaseCrystals() {
    ReleaseFan<ItemCrystal>({.count = 3, .first = 55, .last = 125},
                            {.at = position, .speed = Vec2(kCrystalSpeed)});
}

}  // namespace headlong
