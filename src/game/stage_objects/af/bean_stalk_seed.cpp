/*
 * Lets a pushable block take root: it tests the ground, sinks, sets its stalk growing and can rise
 * again, or is thrown back out where the ground is poor. TryPlanting picks between the two ways
 * down, and both go through EnterPlanting, which records the `plantPos` that later heights are
 * measured from. The state methods hand over to one another by setting `state`, while Fade follows
 * `seedRendererPlantGlow` alone. `planting` is the flag other objects can read or raise;
 * State_Default and State_Idle react to it.
 */
#include "game/stage_objects/af/bean_stalk_seed.hpp"

#include <algorithm>

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/math/scalar.hpp"
#include "engine/physics/casts.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/object.hpp"
#include "game/items/effects/dust.hpp"
#include "game/items/effects/white_burst.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/stage_objects/af/af_key_fish.hpp"
#include "game/stage_objects/af/af_keyfish_lock.hpp"
#include "game/stage_objects/af/af_keyfish_moveable.hpp"
#include "game/stage_objects/af/bean_stalk.hpp"

namespace headlong {
namespace {

// Climbs from the collider's object through its parents, so a box on a child object still counts
// as its block. The nearest block up the chain wins; null means plain ground.
AFKeyfishMoveable* BlockOf(const Collider& collider) {
    for (Ref<Object> at = collider.object; at; at = at->Parent()) {
        if (const Ref<AFKeyfishMoveable> block = at->Get<AFKeyfishMoveable>()) return block.Get();
    }
    return nullptr;
}

}  // namespace

DESCRIBE_CLASS(BeanStalkSeed, HXPushBlockBase) {
    FIELDS(sfxPlant, sfxFailedPlant, keyfishActivation, seedRendererPlantGlowTimerTarget);
}

void BeanStalkSeed::CheckContent(const Node& where) const {
    HXBaseEnemy::CheckContent(where);
    if (!object->Get<BoxCollider>())
        where.Report("a bean stalk seed needs a box collider, the block that is pushed");
    // Fade divides by this length.
    if (seedRendererPlantGlowTimerTarget <= 0)
        where.ReportAt("seedRendererPlantGlowTimerTarget", "a seed's fade needs a length above 0");
}

void BeanStalkSeed::Begin() {
    seedRenderer = object->Get<SpriteRenderer>();
    seedRendererPlantGlowTimer = 0;
    if (seedRenderer) seedRenderer->color.a = 1;
    planting = seedRendererPlantGlow = false;
    StageObject::Begin();
}

void BeanStalkSeed::SetupProperties() {
    HXPushBlockBase::SetupProperties();
    // Set after the base's own setup, so that the seed's State_Default has the last word.
    state = &BeanStalkSeed::State_Default;
}

void BeanStalkSeed::Tick() {
    if (!HXStage::objectsRegistered) return;
    HXPushBlockBase::Tick();
    // Runs after the state, so a glow switched on this tick starts to fade in the same tick.
    Fade();
}

// Out over its fade while planted, back in twice as fast.
void BeanStalkSeed::Fade() {
    if (!seedRenderer) return;
    const float target = seedRendererPlantGlowTimerTarget;
    float& t = seedRendererPlantGlowTimer;
    // With a target of 30 and a delta of 1, t climbs to 30 in 30 ticks and falls back in 15; at t
    // = 12 the alpha is (30 - 12) / 30 = 0.6.
    t = seedRendererPlantGlow ? std::min(t + HXStage::deltaTime, target)
                              : std::max(t - kFadeBack * HXStage::deltaTime, 0.0f);
    seedRenderer->color.a = (target - t) / target;
}

// False in any state but State_Default, so a second call during the sinking gets false too. A
// refused try still sends the seed through State_FailedPlanting. With the ground check skipped, no
// moving block is recorded.
bool BeanStalkSeed::TryPlanting(bool checkGroundForPlantability) {
    if (state != &BeanStalkSeed::State_Default) return false;
    if (planting) return true;
    if (!onGround) return false;
    Ref<AFKeyfishMoveable> block;
    if (checkGroundForPlantability && !CheckGroundForPlantability(block)) {
        failedPlantingTimer = 0;
        EnterPlanting(&BeanStalkSeed::State_FailedPlanting);
        State_FailedPlanting();
        return false;
    }
    planting = true;
    keyfishMoveablePlantTarget = block;
    EnterPlanting(&BeanStalkSeed::State_Planting);
    State_Planting();
    return true;
}

// Shared by good and failed plantings, so both open with the same sound and fade.
void BeanStalkSeed::EnterPlanting(HXObjectState next) {
    state = next;
    seedRendererPlantGlow = true;
    plantPos = Vec2(object->Position());
    lerpTimer = 0;
    HXAudio::PlaySfx(sfxPlant);
}

// Works only once the seed is fully sunk; a call while it still sinks does nothing.
void BeanStalkSeed::Unburrow() {
    if (state != &BeanStalkSeed::State_Idle) return;
    planting = false;
    seedRendererPlantGlow = false;
    state = &BeanStalkSeed::State_Cancel;
}

// Every floor sensor that touches must touch the same kind of ground. On a moving block, all five must touch
// that block alone.
bool BeanStalkSeed::CheckGroundForPlantability(Ref<AFKeyfishMoveable>& keyfishMoveableGround) const {
    keyfishMoveableGround = nullptr;
    if (!onGround) return false;
    bool hits[kFloorSensors] = {};
    const Collider* colliders[kFloorSensors] = {};
    bool allHit = true;
    std::optional<Tag> common;
    // Its own box would meet every cast that starts inside it.
    const bool own = colliderBlock && colliderBlock->IsEnabled();
    // Every return from here on must switch the box back on first, or the seed would be left
    // without its collider.
    if (own) colliderBlock->SetEnabled(false);
    // The order must match the two masks. With a half width of 32 the feelers stand at -32, 0, 32,
    // -16 and 16.
    const float offsets[kFloorSensors] = {-halfWidth, 0, halfWidth, -halfWidth / 2, halfWidth / 2};
    const float bottom = position.y - halfHeight;
    for (int k = 0; k < kFloorSensors; ++k) {
        const float x = position.x + offsets[k];
        const CastHit hit =
            Physics::LineCast({x, bottom + kFeelAbove}, {x, bottom - kFeelBelow}, collisionLayer);
        hits[k] = static_cast<bool>(hit);
        allHit = allHit && hits[k];
        if (!hits[k]) continue;
        colliders[k] = hit.collider.Get();
        const Tag tag = colliders[k]->object->tag;
        if (common && *common != tag) {
            if (own) colliderBlock->SetEnabled(true);
            return false;
        }
        common = tag;
    }
    if (own) colliderBlock->SetEnabled(true);
    AFKeyfishMoveable* block = nullptr;
    for (int k = 0; k < kFloorSensors; ++k) {
        if (!hits[k]) continue;
        AFKeyfishMoveable* under = BlockOf(*colliders[k]);
        if (block && under != block) return false;
        if (!block && under) {
            // `allHit` is complete only after the first pass, which is why blocks are judged in a
            // second one.
            if (!allHit) return false;
            block = under;
        }
    }
    if (block) {
        keyfishMoveableGround = block;
        return true;
    }
    // If no feeler touched, `common` is empty, matches neither tag and leaves the mask null, so
    // the seed is refused. Solid ground lets the two outer feelers hang over an edge; a platform
    // does not.
    const bool* mask = nullptr;
    if (common == HXResources::STR_TAG_TERRAINPLATFORM) mask = plantColliderMask_TerrainPlatform;
    if (common == HXResources::STR_TAG_TERRAINSOLID) mask = plantColliderMask_TerrainSolid;
    if (!mask) return false;
    for (int k = 0; k < kFloorSensors; ++k) {
        if (mask[k] && !hits[k]) return false;
    }
    return true;
}

void BeanStalkSeed::State_Default() {
    // A raised `planting` flag starts the sinking here without any ground test.
    if (planting) {
        EnterPlanting(&BeanStalkSeed::State_Planting);
        State_Planting();
        return;
    }
    HXPushBlockBase::State_Default();
}

void BeanStalkSeed::SetY(float y) {
    position.y = y;
}

void BeanStalkSeed::State_Planting() {
    position.y -= HXStage::deltaTime;
    lerpTimer = Clamp01(lerpTimer + HXStage::deltaTime / kSlideInTicks);
    // The share grows by a tenth a tick and applies to what distance is left: 100 pixels become
    // 90, then 72, then 50.4, and from the tenth tick the seed sits exactly on the stalk's line.
    if (stalk) position.x = Lerp(position.x, stalk->object->Position().x, lerpTimer);
    if (position.y <= plantPos.y - kPlantDepth) {
        position.y = plantPos.y - kPlantDepth;
        if (stalk) stalk->StartGrowing();
        state = &BeanStalkSeed::State_Idle;
    }
    DustEvery();
}

void BeanStalkSeed::DustEvery() {
    dustTimer -= HXStage::deltaTime;
    if (dustTimer > 0) return;
    SpawnDust();
    dustTimer = kDustTicks;
}

void BeanStalkSeed::State_Idle() {
    if (!planting) state = &BeanStalkSeed::State_Cancel;
}

// At 3 pixels a tick, the 64 pixels take 22 ticks, the last one cut short at `plantPos`.
void BeanStalkSeed::State_Cancel() {
    position.y += kRiseSpeed * HXStage::deltaTime;
    if (position.y >= plantPos.y) {
        position.y = plantPos.y;
        keyfishMoveablePlantTarget = nullptr;
        state = &BeanStalkSeed::State_Default;
    }
    DustEvery();
}

// It sinks a little, bursts, comes back up and hops out, and its lock hands the fish back.
void BeanStalkSeed::State_FailedPlanting() {
    // One branch runs per call. At a delta of 1 it sinks 16 pixels by t = 16, waits until 64, then
    // climbs 2 pixels a tick back to ground level at 72.
    float& t = failedPlantingTimer;
    const float dt = HXStage::deltaTime;
    if (t < kBurstAt) {
        t += dt;
        position.y = std::max(position.y - dt, plantPos.y - kFailDepth);
        DustEvery();
    } else if (t < kPopAt) {
        t += dt;
        if (t >= kPopAt) {
            if (WhiteBurst::IsRegistered()) {
                if (const Ref<WhiteBurst> burst =
                        WhiteBurst::Spawn({position.x, position.y + hbSolid.bottom + 8}))
                    burst->object->SetLocalScale(Vec3(2.5f, 0.5f, 1));
            }
            // Carries the time past the burst into the climb, so that a long tick loses no height.
            position.y += (t - kPopAt) * 2;
            HXAudio::PlaySfx(sfxFailedPlant);
        }
    } else if (t < kHopAt) {
        t += dt;
        position.y += 2 * dt;
    } else if (t < kFailEnd) {
        t += dt;
        const float u = 80 - t;
        // A parabola that meets the ground at both ends: at t = 72 and 88, u is 8 or -8 and 16 -
        // 0.25 * 64 = 0; at t = 80 it peaks 16 pixels up.
        position.y = plantPos.y + kFailDepth - 0.25f * u * u;
    }
    if (t < kFailEnd) return;
    position.y = plantPos.y;
    state = &BeanStalkSeed::State_Default;
    for (int i = 0; i < 4; ++i) SpawnDust();
    dustTimer = 1;
    if (AFKeyfishLock* lock = keyfishActivation.Get(); lock && lock->storedKey && lock->unlocked)
        lock->TransmitKey(lock->storedKey->parentObject.Get());
    seedRendererPlantGlow = false;
}

void BeanStalkSeed::SpawnDust() {
    const float r = hbWeakpoint.right;
    const float x = object->Position().x + Random::Float(-r, r);
    // The height comes from `plantPos`, so the dust stays at the surface while the seed sinks
    // below it.
    Dust::Blow({.at = {x, plantPos.y + hbWeakpoint.bottom},
                .velocity = {static_cast<float>(Random::Int(-2, 2)), 2}});
}

}  // namespace headlong
