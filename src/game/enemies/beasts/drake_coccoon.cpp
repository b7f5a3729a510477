#include "game/enemies/beasts/drake_coccoon.hpp"

#include <algorithm>

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/gimmicks/breakables/hx_breakable.hpp"
#include "game/items/boxes/container_helpers.hpp"
#include "game/items/effects/debris.hpp"
#include "game/items/effects/delay_spark.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/pickups/item_crystal.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr int kKnotCapacity = 8;
constexpr int kStrandCapacity = 32;

constexpr float kWalkRamp = 0.1f;  ///< Of full speed, per tick.
constexpr float kSettleTicks = 5;  ///< Of its shot clip, before its end counts.

constexpr Vec2 kSparkBelow{0, -64};
constexpr Vec2 kSparkWarningBox{64, 64};
constexpr float kSparkWarningTicks = 120;

constexpr float kHangTime = 50;  ///< Of its death timer, which runs three to the tick, before it drops.
constexpr float kHangPace = 3;
constexpr float kFallGravity = 0.25f;
constexpr float kFallLimit = -16;       ///< Pixels per tick.
constexpr float kFloorReach = 240;      ///< Beside its drift box, within which floors give way under it.
constexpr float kBreakWaveSpeed = 6;    ///< Pixels a tick, to each side, once it has crashed.
constexpr float kBreakWaveDepth = 100;  ///< Below the last crash, to which the wave reaches.
constexpr float kCrashBounce = 4;
constexpr float kGroundClearance = 160;  ///< Below its drift box, where the ground can stop it.
constexpr float kRestTicks = 2;          ///< On the ground, before it bursts.
constexpr float kBurstShake = 20;

constexpr Vec2 kCrystalsAbove{0, 30};
constexpr float kCrystalSpeed = 5;
constexpr Fan kCrystalFan{.count = 5, .first = 50, .last = 130};

constexpr float kKnotDeathGravity = 0.3f;
constexpr float kKnotDeathProbe = 24;

constexpr float kStrandShake = 10;
constexpr float kStrandDebrisSpread = 6;
constexpr float kStrandDebrisRise = 3;  ///< More for each piece.
constexpr float kStrandDebrisLift = 2;

/// The cocoon drifts, but what it hangs in does not.
void LeaveTheCocoon(Object& part, const Ref<DrakeCoccoon>& cocoon) {
    if (cocoon && part.Parent() == cocoon->object) part.SetParent(nullptr);
}

}  // namespace

DESCRIBE_CLASS(DCWeakPoint, EnemyBase) {
    FIELDS(parentObject, destroyedSprite);
}

DESCRIBE_CLASS(DCWeb, HXBaseObject) {
    FIELDS(parentObject, debrisSprites);
}

DESCRIBE_CLASS(DrakeCoccoon, EnemyBase) {
    FIELDS(walkRange, walkSpeed, shootDelay, hbHitGround, sfxStep, sfxShoot);
    EVENTS(Action_WalkStep, Action_Spark);
}

// The cocoon.

DrakeCoccoon::DrakeCoccoon() {
    listWebWeakPoints.reserve(kKnotCapacity);
    listWebPieces.reserve(kStrandCapacity);
}

void DrakeCoccoon::Begin() {
    start = Vec2(object->Position());
    velocity = {walkSpeed, walkSpeed};
    webWeakPointsDestroyed = false;
    webDismantled = false;
    RegularEnemy::Begin();
}

bool DrakeCoccoon::RegisterWebWeakPoint(const Ref<DCWeakPoint>& webWeakPoint) {
    if (!webWeakPoint || std::ranges::find(listWebWeakPoints, webWeakPoint) != listWebWeakPoints.end())
        return false;
    listWebWeakPoints.push_back(webWeakPoint);
    return true;
}

bool DrakeCoccoon::RegisterWebPiece(const Ref<DCWeb>& webPiece) {
    if (!webPiece || std::ranges::find(listWebPieces, webPiece) != listWebPieces.end()) return false;
    listWebPieces.push_back(webPiece);
    return true;
}

// Once the last knot is cut, it drops out of the web, taking its sparks with it.
void DrakeCoccoon::Tick() {
    RegularEnemy::Tick();
    if (!HXStage::objectsRegistered || state == &EnemyBase::State_Death) return;
    if (!webWeakPointsDestroyed) webWeakPointsDestroyed = EveryKnotIsCut();
    if (webWeakPointsDestroyed) FallWithTheWeb();
}

// Knots that have been given to another cocoon are forgotten on the way. With none left, it never falls so.
bool DrakeCoccoon::EveryKnotIsCut() {
    for (size_t i = 0; i < listWebWeakPoints.size();) {
        const Ref<DCWeakPoint>& knot = listWebWeakPoints[i];
        if (!knot || knot->parentObject.Get() != this) {
            listWebWeakPoints.erase(listWebWeakPoints.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (!knot->IsDestroyed()) return false;
        ++i;
    }
    return !listWebWeakPoints.empty();
}

void DrakeCoccoon::FallWithTheWeb() {
    genericTimer = 0;
    health = 0;
    velocity = {};
    walkState = 0;
    state = &EnemyBase::State_Death;
    activationMode = ALWAYS_ACTIVE;
    for (DelaySpark& spark : DelaySpark::Active()) {
        if (spark.parentObject.Get() == this) HXStage::DestroyStageObject(&spark);
    }
}

void DrakeCoccoon::State_Default() {
    if (InteractWithObjects()) return;
    animator->Play("Walking");
    if (invincibility <= kStillWhileRecovering) {
        Action_Movement();
        animator->speed = 1;
    } else {
        animator->speed = 0;
    }
    genericTimer += HXStage::deltaTime;
    if (genericTimer > shootDelay) {
        state = &DrakeCoccoon::State_Shooting;
        walking = false;
        genericTimer = 0;
    }
}

// It slows to a stop, then sheds its spark; its clip runs on even while it recovers from a hit.
void DrakeCoccoon::State_Shooting() {
    if (InteractWithObjects()) return;
    if (invincibility <= kStillWhileRecovering) Action_Movement();
    animator->speed = 1;
    if (walkState > 0) return;
    animator->Play("Shoot");
    genericTimer += HXStage::deltaTime;
    if (genericTimer > kSettleTicks && animator->Finished()) {
        state = &DrakeCoccoon::State_Default;
        walking = true;
        genericTimer = 0;
    }
}

// Diagonally, bouncing off the sides of its box.
void DrakeCoccoon::Action_Movement() {
    const float t = HXStage::deltaTime;
    position += velocity * walkState * t;
    if ((velocity.x > 0 && position.x > start.x + walkRange.x) ||
        (velocity.x < 0 && position.x < start.x - walkRange.x)) {
        velocity.x = -velocity.x;
    }
    if ((velocity.y > 0 && position.y > start.y + walkRange.y) ||
        (velocity.y < 0 && position.y < start.y - walkRange.y)) {
        velocity.y = -velocity.y;
    }
    if (walking && walkState < 1) {
        walkState = Min(walkState + kWalkRamp * t, 1.0f);
    } else if (!walking && walkState > 0) {
        walkState = Max(walkState - kWalkRamp * t, 0.0f);
    }
}

void DrakeCoccoon::Action_WalkStep() {
    HXAudio::PlaySfx(sfxStep);
}

void DrakeCoccoon::Action_Spark() {
    const Ref<DelaySpark> spark = DelaySpark::Spawn(position + kSparkBelow);
    HXAudio::PlaySfx(sfxShoot);
    if (!spark) return;
    spark->parentObject = this;
    spark->faction = faction;
    AttackWarning{
        .parent = spark->object, .size = kSparkWarningBox, .ticks = kSparkWarningTicks, .everyEdge = true}
        .Show();
}

void DrakeCoccoon::OnHit(DamageResult result) {
    if (result == KILLED) velocity.y = 0;
}

// It lets go of its web, hangs a moment, and drops straight down.
void DrakeCoccoon::DeathStep() {
    animator->speed = 0;
    if (!webDismantled) {
        DismantleWeb();
        webDismantled = true;
    }
    const float t = HXStage::deltaTime;
    genericTimer += kHangPace * t;
    if (genericTimer <= kHangTime) return;
    velocity.y = Max(velocity.y - kFallGravity * t, kFallLimit);
    position.y += velocity.y * t;
    if (breakTimer > 0) breakTimer += kBreakWaveSpeed * t;
    CrashThroughFloors();
    LieOnTheGround();
}

void DrakeCoccoon::DismantleWeb() {
    const auto notMine = [this](const auto& part) { return !part || part->parentObject.Get() != this; };
    std::erase_if(listWebPieces, notMine);
    for (const Ref<DCWeb>& strand : listWebPieces) {
        strand->activationMode = ALWAYS_ACTIVE;
        strand->breakInitiated = true;
        strand->breakDelayValue = Abs(start.x - strand->position.x) / kWebBreakSpeed;
        // Only the two lighter of the small blasts.
        strand->breakSfxId = HXAudio::SFX_EXPLODESMALL[Random::Int(0, 2)];
    }
    std::erase_if(listWebWeakPoints, notMine);
    for (const Ref<DCWeakPoint>& knot : listWebWeakPoints) {
        knot->activationMode = ALWAYS_ACTIVE;
        knot->fallDelayValue = Abs(start.x - knot->position.x) / kWebBreakSpeed;
        knot->fallInitiated = true;
    }
}

// Floors that only give way to a script break under it: the one it meets with a crash, and after that a
// widening stretch of those a little below.
void DrakeCoccoon::CrashThroughFloors() {
    const float reach = walkRange.x + kFloorReach;
    for (HXBreakable& floor : HXBreakable::Active()) {
        if (!floor.scriptedBreakOnly) continue;
        const float x = floor.position.x;
        if (x <= start.x - reach || x >= start.x + reach) continue;
        floor.activationMode = ALWAYS_ACTIVE;
        if (position.x - breakTimer < x && x < position.x + breakTimer && floor.position.y < start.y &&
            floor.position.y > lastFloorHitY - kBreakWaveDepth) {
            floor.Hit(0);
        }
        if (HXCollision::CheckOOBB(*this, hbHitGround, floor, floor.hbSolid)) {
            velocity.y = kCrashBounce;
            breakTimer = 1;
            lastFloorHitY = position.y;
            floor.Hit(0);
            HXAudio::PlaySfx(sfxBigExplode);
        }
    }
}

// Only well below its web can the ground stop it; there it bursts.
void DrakeCoccoon::LieOnTheGround() {
    const bool low = position.y < start.y - walkRange.y - kGroundClearance;
    if (!low || !HXCollision::CheckTerrainOOBB(*this, hbWeakpoint) || velocity.y > 0) {
        floorTimer = 0;
        return;
    }
    floorTimer += HXStage::deltaTime;
    if (floorTimer <= kRestTicks) return;
    Action_ReleaseCrystals();
    Explosion::Spawn(position);
    HXCamera::Shake(kBurstShake);
    animator->SetEnabled(false);
    HXStage::DismantleBoss(*object);
    EndDeath();
    HXAudio::PlaySfx(sfxBigExplode);
}

void DrakeCoccoon::Action_ReleaseCrystals() {
    ReleaseFan<ItemCrystal>(kCrystalFan, {.at = position + kCrystalsAbove, .speed = Vec2(kCrystalSpeed)});
}

void DrakeCoccoon::Action_Debris(int sprite, const HXChildSprite& parent) {
    const Ref<Debris> piece =
        Debris::Throw(Vec2(parent.object->Position()), DebrisFanFlight(sprite, debrisSprites.Count()),
                      debrisSprites[sprite]);
    if (!piece) return;
    piece->SetScale(parent.object->LocalScale());
    if (piece->spriteRenderer && parent.childSprite) {
        piece->spriteRenderer->sortingOrder = parent.childSprite->sortingOrder;
    }
}

// A knot.

void DCWeakPoint::Begin() {
    spriteRenderer = object->Get<SpriteRenderer>();
    LeaveTheCocoon(*object, parentObject);
    RegularEnemy::Begin();
    if (parentObject) parentObject->RegisterWebWeakPoint(this);
}

void DCWeakPoint::ObjectCreated() {
    RegularEnemy::ObjectCreated();
    flash.time = 0;
    fallDelayValue = 0;
    fallDelayTimer = 0;
    flash.on = false;
    fallInitiated = false;
    fallCompleted = false;
    parentObject = nullptr;
}

// Its fall waits for its turn, counted from the moment the web comes apart.
void DCWeakPoint::Tick() {
    if (!HXStage::objectsRegistered) return;
    RegularEnemy::Tick();
    if (!fallInitiated || fallCompleted) return;
    if (fallDelayTimer >= fallDelayValue) {
        velocity.x = 0;
        fallCompleted = true;
        state = &EnemyBase::State_Death;
    } else {
        fallDelayTimer += HXStage::deltaTime;
    }
}

bool DCWeakPoint::IsDestroyed() const {
    return state == &DCWeakPoint::State_Deactivated || state == &EnemyBase::State_Death;
}

void DCWeakPoint::Action_Fall(float fallDelay) {
    fallDelayValue = fallDelay;
    fallInitiated = true;
}

void DCWeakPoint::OnHit(DamageResult result) {
    if (result != KILLED) return;
    if (spriteRenderer) spriteRenderer->sprite = destroyedSprite;
    SmokeBlast::Spawn(position);
    EndTickIn(&DCWeakPoint::State_Deactivated);
}

// Nothing can hurt it as it falls; it spins at a steady rate whatever the frame's length.
void DCWeakPoint::DeathStep() {
    velocity.y -= kKnotDeathGravity * HXStage::deltaTime;
    position += velocity * HXStage::deltaTime;
    angle -= deathSpinSpeed;
    if (!HXCollision::CheckTerrainCircleThroughPlatforms(*this, kKnotDeathProbe)) return;
    BreakApart();
    Explosion::Spawn(position);
    EndDeath();
    HXAudio::PlaySfx(sfxExplode);
}

// A strand.

void DCWeb::Begin() {
    LeaveTheCocoon(*object, parentObject);
    StageObject::Begin();
    if (parentObject) parentObject->RegisterWebPiece(this);
}

void DCWeb::ObjectCreated() {
    StageObject::ObjectCreated();
    parentObject = nullptr;
    breakDelayValue = 0;
    breakDelayTimer = 0;
    breakInitiated = false;
    breakCompleted = false;
    breakSfxId.reset();
}

void DCWeb::Action_Break(float breakDelay, std::optional<int> sfxIdToPlay) {
    breakDelayValue = breakDelay;
    breakInitiated = true;
    breakSfxId = sfxIdToPlay;
}

// It waits from the first frame, whether or not the stage has its objects yet.
void DCWeb::Tick() {
    if (!breakInitiated || breakCompleted) return;
    if (breakDelayTimer < breakDelayValue) {
        breakDelayTimer += HXStage::deltaTime;
        return;
    }
    breakCompleted = true;
    for (int i = 0; i < debrisSprites.Count(); ++i) Action_Debris(i);
    Explosion::Spawn(position);
    // The static channel: strands that go together cut each other short.
    if (breakSfxId) HXAudio::PlayStaticSfx(*breakSfxId);
    HXStage::DestroyStageObject(this);
}

void DCWeb::Action_Debris(int sprite) {
    HXCamera::Shake(kStrandShake);
    const float sideways = Random::Float(-kStrandDebrisSpread, kStrandDebrisSpread);
    const float lift = kStrandDebrisRise * static_cast<float>(sprite) + Random::Float(0, kStrandDebrisLift);
    if (const Ref<Debris> piece = Debris::Throw(position, {sideways, lift}, debrisSprites[sprite])) {
        piece->SetScale(scale);
    }
}

}  // namespace headlong
