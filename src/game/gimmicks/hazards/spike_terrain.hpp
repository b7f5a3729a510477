#pragma once

#include <optional>
#include <vector>

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/base/event.hpp"
#include "engine/physics/terrain_path.hpp"
#include "engine/scene/component.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/step_order.hpp"

namespace headlong {

class AudioClip;
class Collider;
class HXPlayer;
class Material;
class PathTerrain;
struct HXSensor;

/// Terrain whose floors, walls or ceilings are spiked, or charged, or molten: a player who touches a spiked
/// face is hurt. A delayed trap arms on the first touch, hurts for a window and then resets; a disintegrating
/// one turns a killing touch into a crush.
class SpikeTerrain final : public Component {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float damageDelayCooldownPeriod = 30;               ///< Ticks of rest after a window.
    static constexpr float SINGLE_DotEqualityDistanceThreshold = 0.01f;  ///< Pixels.

    /// Whose sensors' hits count; found at the start.
    Ref<Collider> collider;
    HXHitBox hbTouch;  ///< When enabled, a plain box replaces the test of the faces.
    bool noWallCheck = false;
    bool noCeilingCheck = false;
    bool noFloorCheck = false;
    float damage = 0.5f;            ///< Petals per hurting tick.
    int element = 4;                ///< Metal.
    float damageDelay = 0;          ///< Ticks from the first touch to the hurting window; 0 for none.
    float damageDelayCooldown = 0;  ///< Ticks that the window lasts.
    bool disintegratePlayer = false;
    bool textureScroll = false;
    Vec2 textureScrollSpeed;  ///< Of the texture offset, per tick.
    Asset<AudioClip> sfxTouch;
    Asset<AudioClip> sfxDamageStart;

    float delayTimer = 0;  ///< Ticks since the trap armed.
    bool isDelayActivated = false;
    float particleTimer = 0;
    bool soundPlayed = false;

    /// Raised with the trap itself when a touch arms it.
    Event<SpikeTerrain&> DelayActivated;

    static void Describe(Description<SpikeTerrain>& type);

    void Begin() override;
    void Tick() override;

    /// Arms it without a touch, as if `delayTimer` ticks ago. Nothing when it is armed.
    void ForceDelayActivation(float delayTimerForcedValue);
    /// 0 disarmed, 2 in the hurting window, 1 otherwise.
    unsigned char DamageState() const;
    void Damage(HXPlayer& player);
    void OnDelayActivated_Self(SpikeTerrain& /*armed*/) {}

    /// Whether `q` lies on the edge from `a` to `b`, within the threshold.
    static bool PointOnEdge(Vec2 q, Vec2 a, Vec2 b);

private:
    struct EdgeRef {
        int polyline = 0;
        int vertex = 0;
        bool operator==(const EdgeRef&) const = default;
    };

    void BuildColliderTables();
    bool Touches(HXPlayer& player);
    bool TouchesAFace(HXPlayer& player);
    void CollectGroup(const HXPlayer& player, int first, int last, int step,
                      std::vector<int>& touching) const;
    TerrainFacing FaceOf(const HXPlayer& player, int sensor) const;
    std::optional<EdgeRef> EdgeUnder(Vec2 point, std::optional<TerrainFacing> facing) const;
    bool Hurts(TerrainFacing face) const;
    void TouchEffects(HXPlayer& player);
    void DamageStage(HXPlayer& player);
    void ThrowDust(HXPlayer& player);
    void ResetTrap();

    Ref<PathTerrain> pathTerrain;
    Array<Array<int>> pathSegments;
    Array<TerrainFacing> pathSegDirections;
    Array<Array<Vec2>> colliderVerts;
    std::vector<std::vector<EdgeRef>> colliderSegments;
    std::vector<std::vector<std::vector<TerrainFacing>>> colliderNominalDirections;
    std::vector<Material*> textureMaterial;
};

}  // namespace headlong
