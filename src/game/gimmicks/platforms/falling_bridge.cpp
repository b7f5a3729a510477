/*
 * Drops a bridge deck in stages: idle, two tilting stages that sag a little, a fall, and rest.
 * Each moving stage calls `MoveDeck` with its own target angle, depth and speeds, and moves on by
 * what it reports. The bridge also spawns two columns of breakable blocks and looks after them
 * until the stage lists them; a `stageListPos` below zero marks a block not listed yet.
 * `State_Idle` starts the sequence once `falling` is set, which a player inside `trigBox` does
 * when `proximityActivated` is on.
 */
#include "game/gimmicks/platforms/falling_bridge.hpp"

#include <algorithm>
#include <cmath>

#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "engine/math/scalar.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/world.hpp"
#include "game/gimmicks/breakables/hx_breakable.hpp"
#include "game/items/effects/hit_sparks.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kStartShake = 15;
constexpr float kSagShake = 5;
constexpr float kLandShake = 20;
constexpr float kScrapeShake = 5;
constexpr float kSagSpeed = 1;  ///< Pixels per tick, in the first two stages.

}  // namespace

DESCRIBE_CLASS(FallingBridge, HXBaseObject) {
    FIELDS(proximityActivated, trigBox, crunchZone, initialBreak, angleSpeed, angle1, angle2, angle3,
           fallSpeed, fallDist1, fallDist2, objColumnSegment, segmentHeight, columnSegments, leftColumnSpawn,
           rightColumnSpawn, sfxStartFall, sfxCreak, sfxHitBottom);
    EVENTS(Activate);
}

void FallingBridge::Begin() {
    SpawnColumns();
    startPosition = position;
    // A child of the bridge, so it moves along with it; `MoveDeck` uses it to find how far a rider
    // is carried.
    playerProxy = CreateObject("Player Proxy", object);
    if (object->ChildCount() > 0) col = object->Child(0)->Get<Collider>();
    state = &FallingBridge::State_Idle;
    StageObject::Begin();
}

void FallingBridge::Tick() {
    if (!HXStage::objectsRegistered) return;
    SpawnColumns();
    ValidateColumns();
    state.Run(*this);
}

void FallingBridge::SpawnColumns() {
    // `Begin`, `Tick` and `OnActivation` all call this, so whichever comes first spawns the blocks
    // and later calls do nothing.
    if (segmentsSpawned) return;
    segmentsSpawned = true;
    spawnedSegments.clear();
    spawnedSegmentsValidatedInObjectList = true;
    if (!objColumnSegment || !leftColumnSpawn || !rightColumnSpawn) return;
    const Ref<Object> parent = object->Parent();
    const Vec3 parentScale = parent ? parent->Scale() : Vec3(1);
    const Vec3 blockScale = objColumnSegment->object->LocalScale() * parentScale;
    // Counting from 1 puts the first block one `segmentHeight` below its spawn point: at 64 the
    // blocks sit 64, 128 and 192 below.
    for (int i = 1; i <= columnSegments; ++i) {
        const Vec3 down(0, segmentHeight * static_cast<float>(i), 0);
        for (const bool right : {false, true}) {
            const Object& top = right ? *rightColumnSpawn : *leftColumnSpawn;
            bool listed = false;
            const Ref<HXBreakable> block =
                StageRegistry::InstantiateHXBaseObject(objColumnSegment,
                                                       {.position = top.Position() - down,
                                                        .angle = object->Angle(),
                                                        .parent = parent,
                                                        .keep = Keep::WorldPose},
                                                       &listed);
            block->object->SetLocalScale(right ? Vec3(-blockScale.x, blockScale.y, blockScale.z)
                                               : blockScale);
            spawnedSegments.push_back(block);
            spawnedSegmentsValidatedInObjectList = spawnedSegmentsValidatedInObjectList && listed;
        }
    }
}

void FallingBridge::ValidateColumns() {
    if (spawnedSegmentsValidatedInObjectList) return;
    bool all = true;
    for (const Ref<HXBreakable>& block : spawnedSegments) {
        // The call stands before `&& all` so that every unlisted block is tried, even after one
        // has failed.
        if (block && block->stageListPos < 0) all = StageRegistry::ValidateStageListPos(block) && all;
    }
    spawnedSegmentsValidatedInObjectList = all;
}

void FallingBridge::OnActivation() {
    StageObject::OnActivation();
    SpawnColumns();
    for (const Ref<HXBreakable>& block : spawnedSegments) {
        if (block && block->stageListPos < 0) StageRegistry::ValidateStageListPos(block);
    }
    SwitchUnlistedColumns(true);
}

void FallingBridge::OnDeactivation() {
    StageObject::OnDeactivation();
    SwitchUnlistedColumns(false);
}

void FallingBridge::SwitchUnlistedColumns(bool on) {
    // Blocks that the stage does not list yet follow the bridge until it does.
    for (const Ref<HXBreakable>& block : spawnedSegments) {
        if (!block || block->stageListPos >= 0 || block->object->IsActive() == on) continue;
        block->object->SetActive(on);
        if (on) {
            block->OnActivation();
        } else {
            block->OnDeactivation();
        }
    }
}

void FallingBridge::Shake(float ticks) {
    if (HXCamera::stageCamera && HXCamera::stageCamera->targetPlayer) HXCamera::Shake(ticks);
}

void FallingBridge::State_Idle() {
    if (proximityActivated) {
        for (const HXPlayer& player : HXPlayer::Active()) {
            if (HXCollision::CheckOOBB(*this, trigBox, player, player.hbTouch)) falling = true;
        }
    }
    if (!falling) return;
    state = &FallingBridge::State_Crunch1;
    Shake(kStartShake);
    // Keeps the bridge running out of range, so that the fall is not cut off halfway;
    // `State_Falling` puts it back to a range on landing.
    activationMode = ALWAYS_ACTIVE;
    HXAudio::PlaySfx(sfxStartFall);
    for (const Ref<HXBreakable>& block : spawnedSegments) {
        if (block) block->activationMode = ALWAYS_ACTIVE;
    }
    for (const Ref<HXBreakable>& block : initialBreak) {
        if (block) block->Hit(0);
    }
}

std::pair<bool, bool> FallingBridge::MoveDeck(const Stage& stage) {
    const float dt = HXStage::deltaTime;
    Ref<HXPlayer> rider;
    for (HXPlayer& player : HXPlayer::Active()) {
        if (col && player.colliderGround == col) rider = &player;
    }

    // Each step stops at the target, so that no frame length can overshoot it.
    if (angle > stage.target) {
        angle = std::max(angle - stage.step * dt, stage.target);
    } else if (angle < stage.target) {
        angle = std::min(angle + stage.step * dt, stage.target);
    }
    // Checked after the step and then snapped: with `within` at 2, an angle of 8.5 on its way to
    // 10 counts as there and becomes 10.
    const bool tilted = Abs(angle - stage.target) < stage.within;
    if (tilted) angle = stage.target;

    // Depth counts from the start position, not from the previous stage, so `fallDist2` includes
    // `fallDist1`: from 500 with a depth of 20 the deck stops at 480.
    const float bottom = startPosition.y - stage.depth;
    if (position.y > bottom) position.y = std::max(position.y - stage.sinkSpeed * dt, bottom);
    const bool sunk = position.y <= bottom;

    const Vec3 held = rider ? Vec3(rider->position, 0) : Vec3();
    // The proxy must be placed before the deck moves; it then shares the turn as well as the
    // sinking. When the deck turns from 0 to 10 degrees, a rider 100 pixels right of the pivot is
    // shifted by about -1.5 across and 17.4 up.
    if (rider) playerProxy->SetPosition(held);
    object->SetPosition(Vec2(position));
    object->SetAngle(angle);
    if (rider) rider->position += Vec2(playerProxy->Position() - held);
    return {tilted, sunk};
}

void FallingBridge::State_Crunch1() {
    const auto [tilted, sunk] = MoveDeck({angle1, angleSpeed, 2, fallDist1, kSagSpeed});
    // The tilt alone ends this stage. Sinking to `fallDist1` carries on in the next one if need
    // be, and the shared `hasCrunched` lets only one of the two stages shake for it.
    if (tilted) {
        state = &FallingBridge::State_Crunch2;
        HXAudio::PlaySfx(sfxCreak);
    }
    if (sunk && !hasCrunched) {
        hasCrunched = true;
        Shake(kSagShake);
    }
}

void FallingBridge::State_Crunch2() {
    const auto [tilted, sunk] = MoveDeck({angle2, angleSpeed * kSettleTilt, 0.5f, fallDist1, kSagSpeed});
    if (tilted) state = &FallingBridge::State_Falling;
    if (sunk && !hasCrunched) {
        hasCrunched = true;
        Shake(kSagShake);
    }
}

void FallingBridge::State_Falling() {
    const auto [tilted, sunk] = MoveDeck({angle3, angleSpeed, 0.5f, fallDist2, fallSpeed});
    // Depth alone ends the fall, whatever tilt the deck has reached.
    if (sunk) {
        state = &FallingBridge::State_Fallen;
        activationMode = XY_RANGE;
        Shake(kLandShake);
        HXAudio::PlaySfx(sfxHitBottom);
    }
    Shake(kScrapeShake);
    SmashBreakables(*this, crunchZone, [&](HXBreakable&) {
        const float r1 = Random::Float(-kSparkScatter, kSparkScatter);
        const float r2 = Random::Float(-kSparkScatter, kSparkScatter);
        // The sparks start `kSparkReach` along the tilted deck: at -30 degrees that is 0.87 of the
        // reach to the right and half of it down, before the scatter.
        HitSpark::Spawn(position.x + CosDeg(angle) * kSparkReach + r1,
                        position.y + SinDeg(angle) * kSparkReach + r2);
    });
}

}  // namespace headlong
