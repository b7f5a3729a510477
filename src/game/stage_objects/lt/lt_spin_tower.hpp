#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/math/vector.hpp"
#include "game/runtime/hx_object_state.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class Collider;
class HXPlayer;
class LTRailMine;

/// One place on the spin tower where a rail mine rides: a pivot on the tower's axis and, away from it, the
/// point that the mine follows.
struct MinePosition {
    Ref<Object> obj;    ///< The pivot, turned about the vertical axis.
    Ref<Object> child;  ///< The mount point, under `obj`.
    float angle = 0;    ///< Degrees; kept with the point for the author.
    bool inUse = false;

    static void Describe(Description<MinePosition>& type);
};

/// A great turning cylinder in the storm with a rail that winds round it in waves. A hero who drops onto the
/// rail sets it turning and grinds round its front, up to 40 degrees either way, as the waves rise and sink
/// under their feet; the sky turns behind it. Mines circle it on their mount points. Stopped, it sets the
/// rail's shape down as solid ground.
class LTSpinTower final : public StageObject<LTSpinTower> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kRideLimit = 40;  ///< Degrees either side of the front.

    HXObjectState state;
    Ref<Object> floorObj;       ///< Turned to the rider; its first child holds the rail collider.
    Ref<Object> floorObjLeft;   ///< 2 degrees to one side of it, for the slope.
    Ref<Object> floorObjRight;  ///< And to the other.
    Array<Ref<Object>> spin;    ///< Turned with the tower; the first is the cylinder.
    float rotAngle = 0;         ///< Degrees.
    float rotSpeed = 0;         ///< Degrees per second it heads for.
    float rotSpeed2 = 0;        ///< Degrees per second it turns at.
    float amplitude = 30;       ///< Of the rail's waves, pixels.
    float frequency = 3;        ///< Waves round the tower.
    float floorPos = 0;         ///< The floor carrier's y scale, read as it begins.
    float floorOffset = 0;      ///< The wave's height under the rider.
    float floorOffset2 = 0;     ///< The rail's height above the tower's position.
    float radius = 450;         ///< Pixels.
    Ref<HXPlayer> targetPlayer;
    HXDirection targetDirection = FACING_LEFT;  ///< Of a rider whose grind starts.
    float angleOffset = 0;                      ///< The rider's degrees round the tower; positive is left.
    float speedUp = 45;                         ///< Degrees per second that left or right moves the rider.
    float playerAngle = 0;                      ///< Of the rail under the rider, degrees.
    Array<MinePosition> minePositions;
    bool playerAboveRail = false;
    bool clampPlayerPos = false;
    Asset<AudioClip> sfxRailStart;
    Asset<AudioClip> sfxRailLoop;
    Array<Ref<Object>> activateOnStop;
    float minX = 0;  ///< Where the ride ends on the left.
    float maxX = 0;
    float genericTimer = 0;  ///< Ticks, between grind sparks.
    float angle = 0;         ///< Degrees; what the last of the `Get...AtX` found.

    static void Describe(Description<LTSpinTower>& type);
    void CheckContent(const Node& where) const override;

    void ResetStaticVars() override { classID = -1; }
    void Begin() override;
    void Tick() override { state.Run(*this); }

    void State_Waiting();
    void State_Spinning();
    void State_Stopping();
    void State_Stopped();

    void MountPlayer(HXPlayer& player);
    /// It slows down and stops by itself.
    void StopTower();
    /// It stops at once and becomes ground.
    void Stop();

    /// The rail's height above its base at world `x`. Each of these three leaves its angle in `angle`.
    float GetOffsetAtX(float x);
    /// What something standing on the rail at `x` turns its feet by.
    float GetAngleAtX(float x);
    /// Degrees round the tower at world `x`: 0 at its right edge, 90 in the middle, 180 at its left.
    float GetPlatformAngleAtX(float x);
    float getXAtAngle(float degrees) const;

    /// Puts a mine on the first free mount point, `y` degrees round.
    void SpawnMineAtRotation(float y);
    MinePosition* GetFreeRoot();

    /// The spark that flies from a heel grinding along the rail, at `at`, turned `degrees`.
    static void ThrowGrindSpark(Vec2 at, float degrees);

private:
    /// The degrees round the tower of world `x`, whatever `x`: beyond the tower's edge it is the edge.
    float ArcAtX(float x) const;
    float WaveAt(float degrees) const;
    void Turn();
    void FollowRider();
    void PlayerMovement();
    void HandleJumpDisc();
    void ScrollBackground();

    Ref<Collider> floorCollider;
};

}  // namespace headlong
