/*
 * Runs plant blocks through standing, bursting and lying as a remnant, with an optional fall that
 * works beside those states. Tick runs the state first and CheckFall after it, so a block that
 * bursts in mid-air still drops to its landing place. Blows, cutters and landing on a player all
 * lead to State_Death, which does its work in one tick and hands over to State_Inactive. The
 * trigger box latches its active flag, which its blocks read for themselves on their own ticks.
 */
#include "game/gimmicks/hazards/plant_block.hpp"

#include <vector>

#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/gimmicks/hazards/plant_leaves.hpp"
#include "game/gimmicks/hazards/proto_pincer_ball.hpp"
#include "game/gimmicks/respawn_watch.hpp"
#include "game/gimmicks/swings/falling_log.hpp"
#include "game/items/effects/debris.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kFallGravity = 0.3f;
constexpr float kFastestFall = -15;
constexpr float kLeafReach = 12;
constexpr int kBurstLeaves = 16;
constexpr float kDepthStep = 0.1f;
constexpr float kTriggerShake = 10;
const Color kRemnant{0.2f, 0.35f, 0.35f, 1};

// The list is built on first use, so files may add their rows during static initialisation,
// whichever of them comes first.
std::vector<PlantCutter>& Cutters() {
    static std::vector<PlantCutter> cutters;
    return cutters;
}

/// Eight directions, two turns round, each leaf a little faster than the last.
Vec2 LeafFlight(float index) {
    // Leaf 3 flies at 157.5 degrees with speed 2.75; leaf 11 takes the same direction a turn later
    // at 4.75.
    return Direction(45 * index + 22.5f) * (2 + index / 4);
}

void MoveInDepth(Object& object, float dz) {
    const Vec3 at = object.Position();
    object.SetPosition(Vec3(at.x, at.y, at.z + dz));
}

}  // namespace

void PlantCutter::Add(PlantCutter cutter) {
    Cutters().push_back(cutter);
}

// The span looks straight into the vector, and a later Add may move the storage, so fetch it
// afresh for each walk instead of keeping it.
std::span<const PlantCutter> PlantCutter::All() {
    return Cutters();
}

DESCRIBE_CLASS(PlantBlock, HXBaseEnemy) {
    FIELDS(respawnEnabled, fallTrigger, logTrigger, fallDistance, sfxHit, debrisSprites, leafSprite);
    EVENTS(Action_Debris);
}

void PlantBlock::Begin() {
    boxCollider = object->Get<BoxCollider>();
    spriteRenderer = object->Get<SpriteRenderer>();
    startY = position.y;
    isHarmless = true;
    state = &PlantBlock::State_Default;
    StageObject::Begin();
}

void PlantBlock::Tick() {
    if (invincibility > 0) invincibility -= HXStage::deltaTime;
    if (HXStage::objectsRegistered) state.Run(*this);
    scale.x = direction == FACING_RIGHT ? 1 : -1;
    CheckFall();
}

// State_Death already counts as dead, though its debris is not thrown until that state runs.
bool PlantBlock::IsDead() const {
    return state == &PlantBlock::State_Death || state == &PlantBlock::State_Inactive;
}

// Falling.

bool PlantBlock::IsToldToFall() const {
    // A fall trigger, where there is one, decides alone, and the log is then ignored.
    if (fallTrigger) return fallTrigger->active;
    return logTrigger && logTrigger->state == &FallingLog::State_TreeHit;
}

void PlantBlock::CheckFall() {
    // A block that may not move keeps its surface, even when it is told to fall.
    if (fallDistance >= 0) return;
    if (!isFalling) {
        // The exact match with startY keeps a landed block from falling again, since its trigger
        // stays active for good.
        if (position.y != startY || !IsToldToFall()) return;
        isFalling = true;
        if (boxCollider) boxCollider->SetEnabled(false);
        activationMode = ALWAYS_ACTIVE;
        return;
    }
    // With startY 100 and fallDistance -64 the landing is at 36. At a deltaTime of 1 the first
    // moving tick takes the block to 99.7 and the second to 99.1.
    const float landing = startY + fallDistance;
    if (position.y <= landing) return;
    accel = Max(accel - kFallGravity * HXStage::deltaTime, kFastestFall);
    position.y = Max(position.y + accel, landing);
    // Max returns the landing value itself when the block would pass it, so the exact comparison
    // holds.
    if (position.y == landing) Land();
}

void PlantBlock::Land() {
    accel = 0;
    const float r = Random::Float(0, 16);
    DropLeaf(position - Vec2(0, kLeafReach), leafSprite, LeafFlight(r));
    isFalling = false;
    // A block that burst on the way down keeps its activation, or it could never grow back.
    if (IsDead()) return;
    if (boxCollider) boxCollider->SetEnabled(true);
    activationMode = XY_RANGE;
    // The first player found under the block is enough. Burst only sets the state, so the shards
    // fly when Tick next runs it.
    for (const HXPlayer& player : HXPlayer::Active()) {
        if (!HXCollision::CheckOOBB(*this, hbWeakpoint, player, player.hbTouch)) continue;
        HXAudio::PlaySfx(sfxHit);
        Burst();
        return;
    }
}

void PlantBlock::Burst() {
    if (boxCollider) boxCollider->SetEnabled(false);
    state = &PlantBlock::State_Death;
}

// States.

void PlantBlock::State_Default() {
    CheckCutters();
    // A cutter may have just burst the block, and going on to DamageCheck could burst it a second
    // time in the same tick.
    if (IsDead()) return;
    if (DamageCheck() != KILLED) return;
    HXAudio::PlayStaticSfx(sfxHit);
    MoveInDepth(*object, kDepthStep);
    state = &PlantBlock::State_Death;
}

void PlantBlock::CheckCutters() {
    for (const PlantCutter& cutter : PlantCutter::All()) {
        for (HXBaseObject& blade : StageRegistry::ForEach(*cutter.classID)) {
            if (!HXCollision::CheckOOBB(*this, hbWeakpoint, blade, cutter.blade(blade))) continue;
            HXAudio::PlayStaticSfx(sfxHit);
            state = &PlantBlock::State_Death;
            return;
        }
    }
}

void PlantBlock::State_Death() {
    // Each piece's flight depends on its index, so shuffling changes which sprite goes which way.
    Random::Shuffle(debrisSprites);
    for (int i = 0; i < debrisSprites.Count(); ++i) Action_Debris(i);
    ShedLeaves();
    SmokeBlast::Spawn(position);
    if (boxCollider) boxCollider->SetEnabled(false);
    if (spriteRenderer) spriteRenderer->color = kRemnant;
    activationMode = ALWAYS_ACTIVE;
    state = &PlantBlock::State_Inactive;
}

void PlantBlock::Action_Debris(int sprite) {
    Glass::Throw(position, DebrisFanFlight(sprite, debrisSprites.Count()), debrisSprites[sprite]);
}

void PlantBlock::ShedLeaves() {
    for (int i = 0; i < kBurstLeaves; ++i) {
        const float index = static_cast<float>(i);
        DropLeaf(position + Direction(45 * index + 22.5f) * kLeafReach, leafSprite, LeafFlight(index));
    }
}

void PlantBlock::State_Inactive() {
    if (!respawnEnabled) return;
    // The watch lives for one call only. Its flag has to be copied in and back out, or it would
    // forget between ticks what it had seen.
    RespawnWatch watch{readyToReset};
    const bool reappears = watch.ShouldReappear(*this, position);
    readyToReset = watch.readyToReset;
    if (!reappears) return;
    activationMode = XY_RANGE;
    if (boxCollider) boxCollider->SetEnabled(true);
    if (spriteRenderer) spriteRenderer->color = kWhite;
    health = 1;
    MoveInDepth(*object, -kDepthStep);
    // Nothing here puts position back to startY, so a fallen block grows again where it landed and
    // stays there.
    state = &PlantBlock::State_Default;
}

// The trigger.

DESCRIBE_CLASS(PlantBlockFallTrigger, HXBaseObject) {
    FIELDS(range, sfxTrigger, active);
}

// The edges are worked out once, so the box does not follow a trigger that is moved later. They
// lie outside the box themselves: a range of 0 on either axis lets nothing in.
void PlantBlockFallTrigger::Begin() {
    edgeLeft = position.x - range.x;
    edgeRight = position.x + range.x;
    edgeBottom = position.y - range.y;
    edgeTop = position.y + range.y;
    StageObject::Begin();
}

void PlantBlockFallTrigger::Tick() {
    // Once set off, the box is never tested again, and only the shake is left to run down.
    if (active) {
        if (shakeTimer <= 0) return;
        shakeTimer -= HXStage::deltaTime;
        HXCamera::Shake(kTriggerShake);
        return;
    }
    for (const HXPlayer& player : HXPlayer::Active()) {
        if (Inside(player.position)) SetOff();
    }
    for (const ProtoPincerBall& ball : ProtoPincerBall::Active()) {
        if (Inside(ball.position)) SetOff();
    }
}

bool PlantBlockFallTrigger::Inside(Vec2 point) const {
    return point.x > edgeLeft && point.x < edgeRight && point.y > edgeBottom && point.y < edgeTop;
}

void PlantBlockFallTrigger::SetOff() {
    active = true;
    shakeTimer = kShakeTicks;
    HXAudio::PlaySfx(sfxTrigger);
}

}  // namespace headlong
