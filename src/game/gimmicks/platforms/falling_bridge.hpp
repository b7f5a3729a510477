#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class Collider;
class HXBreakable;
class HXPlayer;

/// A bridge deck on two columns of breakable blocks. Set off by a player coming near or by the scene, its
/// first blocks burst, and it tilts and sinks in three stages, carrying its rider and crunching through every
/// breakable block below it, until it lies at the bottom.
class FallingBridge final : public StageObject<FallingBridge> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kSettleTilt = 0.1f;  ///< Of `angleSpeed`, for the slow second tilt.
    static constexpr float kSparkReach = 32;    ///< Pixels along the deck to where it crunches.
    static constexpr float kSparkScatter = 20;

    HXObjectState state = &FallingBridge::State_Idle;
    bool proximityActivated = false;
    HXHitBox trigBox;
    HXHitBox crunchZone;
    Array<Ref<HXBreakable>> initialBreak;
    bool falling = false;
    float angleSpeed = 2;  ///< Degrees per tick.
    float angle1 = -10, angle2 = -15, angle3 = -45;
    float fallSpeed = 1;                 ///< Pixels per tick.
    float fallDist1 = 0, fallDist2 = 0;  ///< Pixels below the start.
    Vec2 startPosition;
    Ref<Collider> col;  ///< The deck's.
    bool hasCrunched = false;
    Ref<Object> playerProxy;
    Ref<HXBreakable> objColumnSegment;
    float segmentHeight = 32;
    int columnSegments = 0;
    Ref<Object> leftColumnSpawn, rightColumnSpawn;  ///< The tops of the columns.
    Array<Ref<HXBreakable>> spawnedSegments;        ///< Left and right in turn, from the top.
    bool segmentsSpawned = false;
    bool spawnedSegmentsValidatedInObjectList = false;
    Asset<AudioClip> sfxStartFall, sfxCreak, sfxHitBottom;

    static void Describe(Description<FallingBridge>& type);

    void Begin() override;
    void Tick() override;
    void OnActivation() override;
    void OnDeactivation() override;
    void ResetStaticVars() override { classID = -1; }

    /// It starts to fall on its next step.
    void Activate() { falling = true; }

    void State_Idle();
    void State_Crunch1();
    void State_Crunch2();
    void State_Falling();
    void State_Fallen() {}

private:
    struct Stage {
        float target;
        float step;       ///< Degrees per tick.
        float within;     ///< Degrees from the target that end the tilt.
        float depth;      ///< Pixels below the start.
        float sinkSpeed;  ///< Pixels per tick.
    };
    /// The shared frame of the moving states. Returns whether the tilt ended and whether it reached its
    /// depth.
    std::pair<bool, bool> MoveDeck(const Stage& stage);
    void SpawnColumns();
    void ValidateColumns();
    void SwitchUnlistedColumns(bool on);
    static void Shake(float ticks);
};

}  // namespace headlong
