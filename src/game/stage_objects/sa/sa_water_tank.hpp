#pragma once

#include "engine/base/array.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class Collider;

/// A coolant tank that heroes stand on and ride. It waits, then travels its chain of waypoints without
/// stopping between them, carrying whoever stands on it; at the last one it is back where it was placed at
/// once and waits again, or, where the scene says so, is gone for the rest of the run.
class SAWaterTank final : public StageObject<SAWaterTank> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;

    HXObjectState state;
    Array<Vec2> pathWaypoints;  ///< From where it was placed.
    int startWaypoint = 0;      ///< Where the first trip counts from.
    float stopDuration = 100;   ///< Ticks.
    float moveSpeed = 4;        ///< Pixels per tick.
    bool deactivateAtEnd = false;
    int currentWaypoint = 0;  ///< The one it travels to.
    float movementTimer = 0;  ///< Ticks of waiting, or the share of the leg travelled.
    Vec2 start;
    Array<Ref<Collider>> colliderPlatform;

    static void Describe(Description<SAWaterTank>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void ResetStaticVars() override { classID = -1; }
    void Tick() override;

    void State_Stop();
    void State_MoveForward();

    /// Carries those who stand on it; `platformDelta` is where it was less where it is.
    void PlatformCollision(Vec2 platformDelta);

private:
    Vec2 Waypoint(int index) const;
    void EndTrip();
};

}  // namespace headlong
