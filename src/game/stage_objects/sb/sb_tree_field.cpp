/*
 * Runs a forest backdrop from a fixed pool of trees and, once its arena is gone, the closing of
 * that stretch of the stage. Begin builds the pool with two arrays beside it, and MoveTree looks
 * into all three by tree index, so their order must stay in step. Tick drives two parts: the
 * trees, gated by treeSpawningEnabled, and the ending, gated by transitionTimer, which waits at 0
 * and then runs to 360. Sweep joins them by switching the trees off halfway. A restart past the
 * checkpoint bypasses both through CloseAtOnce.
 */
#include "game/stage_objects/sb/sb_tree_field.hpp"

#include <fmt/format.h>

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/math/scalar.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/world.hpp"
#include "game/arena/arena_spawner.hpp"
#include "game/gimmicks/platforms/hx_moving_platform.hpp"
#include "game/gimmicks/rotating/rotating_sprite.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/camera/hx_camera_hotspot.hpp"
#include "game/runtime/hx_common.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/settings.hpp"

namespace headlong {
namespace {

constexpr float kGrowth = 0.2f;    ///< Of a tree's depth, how much faster it sweeps as it nears.
constexpr float kSpread = 0.005f;  ///< Of a tree's depth and distance out, how fast it sweeps outward.
constexpr float kLeaveAt = 100;    ///< Pixels beyond the horizon's half-width, a tree leaves at the side.
constexpr float kDepthStep = 0.01f;
constexpr float kDepthPerHeight = 0.5f;
constexpr float kHazeFrom = -10;  ///< Depth beyond which a tree rises through the haze without lift.

bool IsBackgroundLayer(StageLayerIDs layer) {
    const auto bits = static_cast<std::uint32_t>(layer);
    // The last test wants a single bit: 0b0100 & 0b0011 is 0 and passes, while a mask of two
    // layers, 0b0110 & 0b0101, leaves 0b0100 and is refused.
    return bits >= static_cast<std::uint32_t>(StageLayerIDs::BG_LAYER_0) &&
           bits <= static_cast<std::uint32_t>(StageLayerIDs::BG_LAYER_15) && (bits & (bits - 1)) == 0;
}

// A tree is drawn in the field's own layer, whatever its template says.
void PutInLayer(Object& part, int layer) {
    part.SetLayer(layer);
    for (Object* child : part.Children()) PutInLayer(*child, layer);
}

}  // namespace

DESCRIBE_CLASS(SBTreeField, Component) {
    FIELDS(currentLayer, pfTree, maxTrees, treesPerLine, treeSpawnPeriod, xSpread, ySpread, maxDepth,
           moveSpeed, startTreesPopulationNumber, startTreesPopulationTimeStep);
    FIELDS(arena, yOffset, objectsToHide, rotatingSprite, movingPlatform, cameraHotspot, shrinkOnEnd,
           destroyOnEnd, activateOnEnd, hideCheckpointX, disableFallingKOs);
}

// Reports bad content but changes nothing. PopulateTrees divides by treesPerLine and MoveTree by
// maxDepth without testing them again.
void SBTreeField::CheckContent(const Node& where) const {
    if (!pfTree) {
        where.ReportAt("pfTree", "the forest needs its tree");
    } else if (const auto sprites = pfTree->GetAllInChildren<SpriteRenderer>(Inactive::Include);
               sprites.size() < kSprites) {
        where.ReportAt("pfTree", fmt::format("a tree needs {} sprite renderers in its children, not {}",
                                             kSprites, sprites.size()));
    }
    if (!IsBackgroundLayer(currentLayer))
        where.ReportAt("currentLayer", "the forest lies in one of the camera's background layers");
    if (treeSpawnPeriod <= 0) where.ReportAt("treeSpawnPeriod", "ticks between lines of trees: above 0");
    if (treesPerLine < 1) where.ReportAt("treesPerLine", "a line holds one tree at least");
    if (!arena) where.ReportAt("arena", "the forest closes once the battle of its `arena` spawner is won");
    if (maxDepth == 0) where.ReportAt("maxDepth", "the height at which a tree is full size: not 0");
}

void SBTreeField::Begin() {
    // A checkpoint exactly at hideCheckpointX still plays the ride. Returning here leaves the pool
    // empty and transitionTimer at -1, so Tick neither sweeps nor calms anything.
    if (hideCheckpointX < HXStage::checkpointPos.x) return CloseAtOnce();
    startScale.clear();
    for (const Ref<Object>& part : shrinkOnEnd) startScale.push_back(part ? part->LocalScale() : Vec3(1));
    trees.clear();
    treeSprites.clear();
    extraTreeYOffset.clear();
    for (int i = 0; i < maxTrees; ++i) {
        const Ref<Object> tree = Instantiate(pfTree, {.parent = object});
        PutInLayer(*tree, object->Layer());
        tree->SetLocalPosition(Random::Float(-xSpread, xSpread), 0, 0);
        tree->SetActive(false);
        trees.push_back(tree);
        extraTreeYOffset.push_back(0);
        const Array<Ref<SpriteRenderer>> sprites = tree->GetAllInChildren<SpriteRenderer>(Inactive::Include);
        // A tree takes exactly kSprites slots, padded with null, because MoveTree finds them by
        // multiplying: tree 4 owns slots 12 to 14.
        for (int s = 0; s < kSprites; ++s) {
            treeSprites.push_back(s < static_cast<int>(sprites.size()) ? sprites[s] : nullptr);
        }
    }
    PopulateTrees(startTreesPopulationNumber, startTreesPopulationTimeStep);
    for (const Ref<Object>& shown : activateOnEnd) {
        if (shown) shown->SetActive(false);
    }
    treeSpawnTimer = 0;
    startY = object->Position().y;
    // 0 arms the ending: Sweep runs from the first tick, but its angle stays at 0 until the arena
    // reference turns null. Without an arena the timer keeps its -1 and no ending starts.
    if (arena) transitionTimer = 0;
}

// Restarting past the stretch: the ride is already over.
void SBTreeField::CloseAtOnce() {
    const Ref<HXCamera> camera = HXCamera::stageCamera;
    if (disableFallingKOs && camera) camera->enableFallingKO = false;
    if (cameraHotspot) Destroy(cameraHotspot->object);
    if (arena) Destroy(arena->object);
    for (const Ref<Object>& hidden : objectsToHide) {
        if (hidden) hidden->SetActive(false);
    }
    for (const Ref<HXBaseObject>& leftover : destroyOnEnd) {
        if (leftover) HXStage::DestroyStageObject(leftover);
    }
    for (const Ref<Object>& shown : activateOnEnd) {
        if (shown) shown->SetActive(true);
    }
    if (movingPlatform) HXStage::DestroyStageObject(movingPlatform);
    treeSpawningEnabled = false;
}

void SBTreeField::PopulateTrees(int treesToCreate, float timeStep) {
    const int count = Clamp(treesToCreate, 0, static_cast<int>(trees.size()));
    for (int i = 0; i < count; ++i) {
        if (!trees[i]) continue;
        if (!trees[i]->IsActive()) PlantTree(i);
        // Later lines get a longer step: with treesPerLine 3 and timeStep 10, trees 0 to 2 move by
        // 10 and trees 3 to 5 by 20. A fresh tree has depth 0, where the growth and sideways terms
        // in MoveTree vanish, so one large step keeps its x.
        MoveTree(i, static_cast<float>(i / treesPerLine + 1) * timeStep);
    }
}

void SBTreeField::PlantTree(int treeIndex) {
    trees[treeIndex]->SetActive(true);
    trees[treeIndex]->SetLocalPosition(Random::Float(-xSpread, xSpread), 0, 0);
    // Cleared together with the height, since MoveTree subtracts it to get the depth; a value left
    // from the tree's last run would start it off the horizon.
    extraTreeYOffset[treeIndex] = 0;
}

void SBTreeField::Tick() {
    if (HXStage::IsPaused()) return;
    if (treeSpawningEnabled) {
        // The count stops once it reaches the period, so a long spell out of view does not store
        // up a burst of lines.
        if (treeSpawnTimer < treeSpawnPeriod) treeSpawnTimer += HXStage::deltaTime;
        if (FieldInView()) MoveTrees();
    }
    // Sweep caps the timer at 360, which fails this test from then on, so the stretch closes once.
    // The timer rests there and keeps CalmTheRide running.
    if (transitionTimer >= 0 && transitionTimer < kEndTransition) Sweep();
    if (transitionTimer > kCalmFrom) CalmTheRide();
}

// Only while the view reaches down to the forest's layer do its trees move on.
bool SBTreeField::FieldInView() const {
    const Ref<HXCamera> camera = HXCamera::stageCamera;
    if (!camera) return true;
    for (std::size_t i = 1; i < camera->parallaxLayers.size(); ++i) {
        const ParallaxLayer& layer = camera->parallaxLayers[i];
        if (layer.layerMask != currentLayer) continue;
        // A yFactor of 0 is answered first to keep it out of the division. At y -400 and yFactor
        // 0.5 the camera's bottom is compared with -800. A field whose layer isn't found counts as
        // in view.
        return layer.yFactor == 0 || camera->bottom > object->Position().y / layer.yFactor;
    }
    return true;
}

void SBTreeField::MoveTrees() {
    bool lineDue =
        HXCommon::RoundToQuantumWithinErrorThreshold(treeSpawnTimer, treeSpawnPeriod) >= treeSpawnPeriod;
    if (lineDue) treeSpawnTimer -= treeSpawnPeriod;
    int planted = 0;
    for (int i = 0; i < static_cast<int>(trees.size()); ++i) {
        if (!trees[i]) break;
        float shortening = 0;
        if (lineDue && !trees[i]->IsActive()) {
            PlantTree(i);
            shortening = treeSpawnTimer - treeSpawnPeriod;
            if (++planted == treesPerLine) {
                planted = 0;
                treeSpawnTimer = HXCommon::RoundToQuantumWithinErrorThreshold(
                    treeSpawnTimer - treeSpawnPeriod, treeSpawnPeriod);
                lineDue = treeSpawnTimer >= treeSpawnPeriod;
            }
        }
        if (trees[i]->IsActive()) MoveTree(i, shortening + HXStage::deltaTime);
    }
}

float SBTreeField::MovementScale() const {
    return Settings::bgEffects != 0 ? 1 : kReducedSpeed;
}

void SBTreeField::MoveTree(int treeIndex, float timeStep) {
    if (treeIndex < 0 || treeIndex >= static_cast<int>(trees.size())) return;
    const Ref<Object>& tree = trees[treeIndex];
    if (!tree || !tree->IsActive()) return;
    const float s = MovementScale();
    const Vec3 at = tree->LocalPosition();
    // Last call's lift is taken off again, so it never feeds back into the speed.
    const float depth = at.y - extraTreeYOffset[treeIndex];
    // Depth is 0 at the horizon and negative below it, and the fall quickens on the way: the
    // factor is -1 at depth 0 and 0.2 * -10 - 1 = -3 at depth -10.
    const float height = depth + s * moveSpeed * (kGrowth * depth - 1) * timeStep;
    // With maxDepth -100, a height of -45 gives 0.45 + 0.1 = 0.55, and the cap of 1 is already met
    // at -90.
    const float size = Min(height / maxDepth + 0.1f, 1);
    const float z = kDepthStep * static_cast<float>(treeIndex) + kDepthPerHeight * height;
    float lift = 0;
    if (z >= kHazeFrom) {
        // The cap of -2 keeps the divisor away from its zero at z = -1.5. With ySpread -100 the
        // floor is -4, so the lift goes from 1 / -0.5 + 1 = -1 near the horizon to 1 / -2.5 + 1 =
        // 0.6 at the floor, and drops to 0 past kHazeFrom.
        const float c = Clamp(z, 0.025f * ySpread - 1.5f, -2.0f);
        lift = -0.01f * ySpread / (c + 1.5f) + 1;
    }
    extraTreeYOffset[treeIndex] = lift + 2;
    const float y = height + extraTreeYOffset[treeIndex];
    // Switching a tree off hands it back to the pool, where PlantTree gives it a new place.
    if (y < ySpread) return tree->SetActive(false);
    // Depth is negative, so the step has the sign of x and leads away from the middle: x 100 at
    // depth -10 gains 5 * moveSpeed a tick, before scaling, while x 0 stays put.
    const float x = at.x + s * moveSpeed * (-kSpread * at.x * depth) * timeStep;
    if (x > xSpread + kLeaveAt || x < -xSpread - kLeaveAt) return tree->SetActive(false);
    tree->SetLocalPosition(x, y, z);
    tree->SetLocalScale(Vec3(size, size, 1));
    const bool effects = Settings::bgEffects != 0;
    for (int i = 0; i < kSprites; ++i) {
        const Ref<SpriteRenderer>& sprite = treeSprites[treeIndex * kSprites + i];
        if (!sprite) continue;
        if (!effects) {
            sprite->color.a = kReducedAlpha;
        } else if (i == 1) {
            sprite->color.a = 1 - size;
        }
    }
}

// Once the battle is won, the forest sweeps up and back down out of sight over 720 ticks.
void SBTreeField::Sweep() {
    if (!arena) transitionTimer = Min(transitionTimer + kEndSpeed * HXStage::deltaTime, kEndTransition);
    const Vec3 at = object->Position();
    // Angle 0 gives startY, 180 gives startY + 2 * yOffset and 360 gives startY again, so a
    // waiting sweep leaves the field in place.
    object->SetPosition(Vec3(at.x, startY + yOffset - CosDeg(transitionTimer) * yOffset, at.z));
    // The trees go at the far end of the sweep. Spawning stops with them, so MoveTrees no longer
    // runs over the destroyed pool, and treesGone keeps this from repeating.
    if (transitionTimer >= kTreesGoAt && !treesGone) {
        treesGone = true;
        treeSpawningEnabled = false;
        for (const Ref<Object>& hidden : objectsToHide) {
            if (hidden) hidden->SetActive(false);
        }
        for (const Ref<Object>& tree : trees) {
            if (tree) Destroy(tree);
        }
    }
    if (transitionTimer >= kShrinkFrom) {
        const float t = (transitionTimer - kShrinkFrom) / (kEndTransition - kShrinkFrom);
        for (std::size_t i = 0; i < shrinkOnEnd.size() && i < startScale.size(); ++i) {
            if (shrinkOnEnd[i]) shrinkOnEnd[i]->SetLocalScale(Lerp(startScale[i], Vec3(0), t));
        }
    }
    if (transitionTimer >= kEndTransition) CloseTheStretch();
}

void SBTreeField::CloseTheStretch() {
    const Ref<HXCamera> camera = HXCamera::stageCamera;
    if (cameraHotspot) {
        if (camera) camera->ResetRequestCameraHotspot(cameraHotspot);
        cameraHotspot->object->SetActive(false);
    }
    for (const Ref<Object>& part : shrinkOnEnd) {
        if (part) part->SetActive(false);
    }
    for (const Ref<HXBaseObject>& leftover : destroyOnEnd) {
        if (leftover) HXStage::DestroyStageObject(leftover);
    }
    for (const Ref<Object>& shown : activateOnEnd) {
        if (shown) shown->SetActive(true);
    }
    if (disableFallingKOs && camera) camera->enableFallingKO = false;
}

// The swinging set piece and the platform settle, each only if the scene has it.
void SBTreeField::CalmTheRide() {
    const float dt = HXStage::deltaTime;
    if (rotatingSprite) rotatingSprite->amplitude = Max(rotatingSprite->amplitude - kSwingCalming * dt, 0);
    // Travel of 116 pixels takes 200 ticks to reach 16, longer than the 180 ticks the sweep has
    // left at 270 degrees, so this must go on after the stretch has closed.
    if (movingPlatform)
        movingPlatform->amplitudeX = Max(movingPlatform->amplitudeX - kPlatformCalming * dt, kPlatformLeast);
}

}  // namespace headlong
