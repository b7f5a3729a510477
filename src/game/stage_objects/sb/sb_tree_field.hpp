#pragma once

#include "engine/base/array.hpp"
#include "engine/math/vector.hpp"
#include "engine/scene/component.hpp"
#include "game/runtime/camera/parallax_layer.hpp"

namespace headlong {

class ArenaSpawner;
class HXBaseObject;
class HXCameraHotspot;
class HXMovingPlatform;
class RotatingSprite;
class SpriteRenderer;

/// The forest far below the bridge, in a layer behind it: lines of trees rise out of the haze at the
/// horizon and grow as they sweep down and outward, as if the bridge flew low over the treetops. It also
/// closes the stretch of the ride over the forest: once the battle on the platform is won, the forest
/// sweeps up and away, the trees go, what belonged to the ride shrinks away and the way on appears. A restart
/// past the stretch finds it closed.
class SBTreeField final : public Component {
public:
    static constexpr float kEndTransition = 360;  ///< Degrees of the closing sweep,
    static constexpr float kEndSpeed = 0.5f;      ///< taken at this many a tick: 720 ticks in all.
    static constexpr float kTreesGoAt = 180;
    static constexpr float kShrinkFrom = 240;
    static constexpr float kCalmFrom = 270;
    static constexpr float kSwingCalming = 0.2f;     ///< Degrees of swing lost a tick.
    static constexpr float kPlatformCalming = 0.5f;  ///< Pixels of travel lost a tick,
    static constexpr float kPlatformLeast = 16;      ///< down to this.
    static constexpr float kReducedSpeed = 0.6f;     ///< With background effects off,
    static constexpr float kReducedAlpha = 0.1f;     ///< and so faint.
    static constexpr int kSprites = 3;

    StageLayerIDs currentLayer = StageLayerIDs::BG_LAYER_0;
    Ref<Object> pfTree;  ///< One tree; its children carry three sprite renderers at least.
    int maxTrees = 0;
    int treesPerLine = 1;
    float treeSpawnPeriod = 1;  ///< Ticks between lines.
    float xSpread = 0;          ///< Pixels, half the horizon's width.
    float ySpread = 0;          ///< The lowest local height a tree reaches, below the horizon.
    float maxDepth = 0;         ///< The local height at which a tree is full size.
    float moveSpeed = 0;
    int startTreesPopulationNumber = 0;
    float startTreesPopulationTimeStep = 0;
    Array<Ref<Object>> trees;
    float treeSpawnTimer = 0;
    Ref<ArenaSpawner> arena;  ///< The battle it waits out.
    float yOffset = 0;        ///< Half the height of the closing sweep.
    Array<Ref<Object>> objectsToHide;
    Ref<RotatingSprite> rotatingSprite;
    Ref<HXMovingPlatform> movingPlatform;
    Ref<HXCameraHotspot> cameraHotspot;
    Array<Ref<Object>> shrinkOnEnd;
    Array<Ref<HXBaseObject>> destroyOnEnd;
    Array<Ref<Object>> activateOnEnd;
    float hideCheckpointX = 0;  ///< A checkpoint past this means the stretch is over.
    bool disableFallingKOs = false;
    float startY = 0;
    float transitionTimer = -1;  ///< Degrees of the closing sweep; -1 for none.
    bool treeSpawningEnabled = true;
    Array<Vec3> startScale;
    Array<float> extraTreeYOffset;

    static void Describe(Description<SBTreeField>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;

    void PopulateTrees(int treesToCreate, float timeStep);
    void MoveTrees();
    void MoveTree(int treeIndex, float timeStep);

private:
    void CloseAtOnce();
    void Sweep();
    void CloseTheStretch();
    void CalmTheRide();
    bool FieldInView() const;
    void PlantTree(int treeIndex);
    float MovementScale() const;

    Array<Ref<SpriteRenderer>> treeSprites;  ///< Three of each tree's, in child order.
    bool treesGone = false;
};

}  // namespace headlong
