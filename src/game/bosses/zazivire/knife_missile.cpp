#include "game/bosses/zazivire/knife_missile.hpp"

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/physics/cast_hit.hpp"
#include "engine/physics/casts.hpp"
#include "engine/render/material.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/bosses/zazivire/way_out.hpp"
#include "game/items/effects/vapor.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/lighting/sprite_ghost.hpp"
#include "game/player/hazard_hit.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/mech/targeting_reticle.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr Color kWarnFrom{0, 1, 1, 0};
constexpr Color kWarnTo{0.1f, 1, 0.2f, 1};
constexpr Color kGhostEnd{1, 1, 1, 0};
constexpr float kGhostLife = 0.5f;
constexpr float kGhostGrowth = 2;
constexpr float kTrailScale = 1.5f;
constexpr float kRingNear = 64;  ///< Pixels along the blade, of the two rings that a stab leaves.
constexpr float kRingFar = 128;
constexpr float kArrived = 1;

float Seconds() {
    return HXStage::deltaTime / 60;
}

}  // namespace

DESCRIBE_CLASS(KnifeMissile, HXBaseObject) {
    FIELDS(maxStabs, hbAttack, sfxFire, vaporLeft, vaporRight, trail, warning, matCol, stabInterval,
           windUpTime, overShoot);
}

void KnifeMissile::CheckContent(const Node& where) const {
    StageObject::CheckContent(where);
    if (!allowFloatPositions) where.Report("it needs `allowFloatPositions`: its states move its pose");
    if (!useRotation) where.Report("it needs `useRotation`, or its box never turns along the stab");
    if (!trail || !warning) where.Report("it needs its `trail` and its `warning` strip");
    if (!vaporLeft || !vaporRight) where.Report("it needs `vaporLeft` and `vaporRight`, where a stab puffs");
    if (maxStabs < 1) where.ReportAt("maxStabs", "`maxStabs` must be at least 1");
    if (windUpTime <= 0 || stabInterval <= 0)
        where.Report("`windUpTime` and `stabInterval` must be above 0: its timers divide by them");
}

void KnifeMissile::Begin() {
    sprite = object->Get<SpriteRenderer>();
    Blade().SetColor("_Tint", matCol);
    state = &KnifeMissile::State_Idle;
    StageObject::Begin();
}

void KnifeMissile::ObjectCreated() {
    StageObject::ObjectCreated();
    state = &KnifeMissile::State_Idle;
    angle = 0;
    object->SetLocalAngle(0);
    targetPosition = {};
    timer = 0;
    stabCount = 0;
    inPosition = attacking = finished = false;
    parent = nullptr;
    target = nullptr;
    if (warning) warning->color = kClear;
    if (trail) trail->color = kClear;
    if (sprite) sprite->sortingOrder = 0;
}

Material& KnifeMissile::Blade() const {
    return sprite->OwnMaterial();
}

void KnifeMissile::Tick() {
    if (HXStage::objectsRegistered) state.Run(*this);
    UpdateTransform();
    if (hbAttack.enabled) HazardHit{.box = hbAttack, .hurt = {.damage = 1}}.Strike(*this);
}

void KnifeMissile::Activate() {
    state = &KnifeMissile::State_MoveToPosition;
    activationMode = ALWAYS_ACTIVE;
}

void KnifeMissile::Fire() {
    attacking = true;
    state = &KnifeMissile::State_Charging;
    targetPosition = {};
    timer = 0;
}

void KnifeMissile::Die() {
    hbAttack.enabled = false;
    state = &KnifeMissile::State_Die;
}

bool KnifeMissile::FlyTo(Vec2 at, float speed) {
    const Vec2 here = Vec2(object->Position());
    object->SetPosition(MoveTowards(here, at, HXStage::deltaTime * speed / 60));
    return Distance(Vec2(object->Position()), at) <= kArrived;
}

// Its local y axis points at `at`.
void KnifeMissile::PointAt(Vec2 at) {
    const Vec2 here = Vec2(object->Position());
    object->SetAngle(Atan2Deg(at.y - here.y, at.x - here.x) - 90);
}

void KnifeMissile::Ghost(Vec2 at) {
    if (!SpriteGhost::IsRegistered() || !sprite) return;
    if (const Ref<SpriteGhost> ghost = SpriteGhost::SpawnLike(*sprite, at))
        ghost->SetUp(sprite->sprite, kWhite, kGhostEnd, kGhostLife, kGhostGrowth);
}

void KnifeMissile::State_MoveToPosition() {
    const bool there = FlyTo(targetPosition, kFlySpeed);
    timer += Seconds();
    if (timer >= kGhostEvery) {
        Ghost(position);
        timer = 0;
    }
    if (!there) return;
    sprite->sortingOrder = 12;
    state = &KnifeMissile::State_Idle;
    inPosition = true;
    timer = 0;
}

void KnifeMissile::State_Charging() {
    if (targetPosition == Vec2()) {
        targetPosition = target->position;
        if (TargetingReticle::IsRegistered()) TargetingReticle::Spawn(targetPosition);
        SignTheStab();
        return;
    }
    const Vec2 from = Vec2(object->Position());
    const Vec2 aim = targetPosition;
    const Vec2 end = aim + Normalized(aim - from) * overShoot;
    timer += Seconds() / stabWindUp;
    warning->object->SetPosition((from + end) * 0.5f);
    warning->object->SetLocalScale(Lerp(1.0f, 0.0f, timer), Distance(from, end) / kWarningLength);
    warning->color = Lerp(kWarnFrom, kWarnTo, timer);
    PointAt(aim);
    if (timer >= 1) Stab(from, aim, end);
}

// Where its stab will pass through any height that a hero standing or leaping under it reaches is signed on
// the floor under her, through its wind-up and the stab's hurting part: from where its line comes down into
// a leap's reach to where it meets the floor or ends, past its mark, widened by the blade and by her. So a
// hero who jumps inside the sign meets no stab over it, and one in the air finds the sign where she lands.
// Its wind-up lasts until she can have run out of the sign, by its far edge if a wall closes the near one.
void KnifeMissile::SignTheStab() {
    const Vec2 from = Vec2(object->Position());
    const Vec2 aim = targetPosition;
    const Vec2 end = aim + Normalized(aim - from) * overShoot;
    const float floor = FloorUnderTarget();
    // Where the line from `from` to `end` stands at a height, or where it ends short of it.
    const auto at = [&](float y) { return Lerp(from.x, end.x, Clamp01((y - from.y) / (end.y - from.y))); };
    const float reach = (hbAttack.right - hbAttack.left) / 2 + target->halfWidth;
    // Over the stretch where it passes between two heights, at the lower: all of a level stab between them.
    const auto span = [&](float low, float high) {
        const bool level = Abs(end.y - from.y) < 1;
        const bool between = from.y >= low && from.y <= high;
        const float a = level ? (between ? from.x : end.x) : at(low);
        const float b = level ? end.x : at(high);
        return Vec2(Min(a, b) - reach, Max(a, b) + reach);
    };
    const Vec2 onTheFloor = span(floor, floor + kLeapReach);
    const Ref<HXPlayer> hero = target.As<HXPlayer>();
    stabWindUp = Max(windUpTime, hero ? SecondsToLeave(*hero, onTheFloor.x, onTheFloor.y, terrainMask) : 0);
    const auto sign = [&](float low, float high) {
        const Vec2 across = span(low, high);
        AttackWarning{.parent = object,
                      .size = {across.y - across.x, kStabSignHeight},
                      .ticks = (stabWindUp + kHurtsFor * stabInterval) * 60,
                      .snap = false,
                      .at = Vec2((across.x + across.y) / 2, low + kStabSignHeight / 2)}
            .Show();
    };
    sign(floor, floor + kLeapReach);
    // A hero up a wall, or higher than a leap takes her, is signed where she is too.
    const float feet = aim.y - target->halfHeight;
    if (feet - floor > kLeapReach - 2 * target->halfHeight) sign(feet, feet + 2 * target->halfHeight);
}

// Where the hero's feet are, or will be once she lands.
float KnifeMissile::FloorUnderTarget() const {
    const float feet = target->position.y - target->halfHeight;
    if (target->onGround) return feet;
    const CastHit floor = Physics::RayCast(target->position, {0, -1}, kFloorSearch, terrainMask);
    return floor ? floor.point.y : feet;
}

void KnifeMissile::Stab(Vec2 from, Vec2 aim, Vec2 end) {
    const auto ring = [&](Vec2 at, float size) {
        if (!VaporRing::IsRegistered()) return;
        const Ref<VaporRing> puff = VaporRing::Spawn(at);
        puff->object->SetRotation(object->Rotation());
        puff->object->SetLocalScale(size, size);
    };
    ring(aim, 1);
    targetPosition = end;
    PointAt(end);
    if (VaporCloud::IsRegistered()) {
        for (const Ref<Object>& point : {vaporLeft, vaporRight}) {
            const Ref<VaporCloud> cloud = VaporCloud::Spawn(Vec2(point->Position()));
            cloud->object->SetRotation(point->Rotation());
        }
    }
    const Vec2 along = Normalized(end - from);
    ring(from + along * kRingNear, 1);
    ring(from + along * kRingFar, 0.5f);
    const float length = Distance(from, end);
    hbAttack.enabled = true;
    angle = object->Angle();
    hbAttack.bottom = -length;
    trail->color = matCol;
    trail->object->SetLocalScale(kTrailScale, 1);
    trail->size = {kTrailWidth, length};
    warning->color = kClear;
    Blade().SetFloat("_Fade", 1);
    Blade().SetColor("_Tint", matCol);
    Ghost(from);
    object->SetPosition(end);
    timer = 0;
    ++stabCount;
    HXAudio::PlaySfx(sfxFire);
    state = &KnifeMissile::State_Attack;
}

void KnifeMissile::State_Attack() {
    timer += Seconds() / stabInterval;
    if (timer >= kHurtsFor) hbAttack.enabled = false;
    trail->object->SetLocalScale(Lerp(kTrailScale, 0.0f, timer), 1);
    Blade().SetFloat("_Fade", 1 - timer);
    if (timer < 1) return;
    trail->color = kClear;
    timer = 0;
    if (stabCount < maxStabs) {
        targetPosition = {};
        state = &KnifeMissile::State_Charging;
    } else {
        targetPosition = parent->position;
        state = &KnifeMissile::State_Return;
        sprite->sortingOrder = 0;
    }
}

// It follows the boss home, through its teleports too.
void KnifeMissile::State_Return() {
    targetPosition = parent->position;
    PointAt(targetPosition);
    if (!FlyTo(targetPosition, kReturnSpeed)) return;
    state = &KnifeMissile::State_Idle;
    finished = true;
}

void KnifeMissile::State_Die() {
    Despawn();
}

}  // namespace headlong
