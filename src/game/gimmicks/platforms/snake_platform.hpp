#pragma once

#include <utility>

#include "engine/base/array.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class Collider;
class HXPlayer;

/// One block of a snake platform, and where it is on the path.
struct SnakePlatformBlock {
    Ref<Object> block;
    Ref<Collider> collider;
    int currentWaypoint = 0;  ///< At the start of its leg.
    float progress = 0;       ///< From 0 to 1 along the leg.
    float finalProgress = 0;  ///< Where it rests on the last leg of an open path.
    bool finalWaypoint = false;
    bool waiting = false;  ///< Held at a corner.
    Vec2 delta;            ///< Old position minus new, of this frame.

    static void Describe(Description<SnakePlatformBlock>& type);

    Vec2 GetPos() const { return Vec2(block->Position()); }
    void SetPos(Vec2 at) { block->SetPosition(Vec3(at, 0)); }
};

/// A chain of blocks that crawls along a path of waypoints once stood on, one behind the other, gathering at
/// each corner. It carries its rider, and shrinks away and grows back at its start once left.
class SnakePlatform final : public StageObject<SnakePlatform> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;

    Array<Vec2> localWaypoints;  ///< From the platform; two at least.
    Array<Vec2> globalWaypoints;
    float speed = 0;  ///< Pixels per tick.
    int numSegments = 5;
    float dismountTime = 2;  ///< Ticks without a rider before it shrinks.
    float dismountTimer = 0;
    bool requirePlayerContact = true;
    bool cyclic = false;
    bool stopOnEachCorner = true;
    Ref<Object> objSegment, objFiller, objRail, objNode;
    float segmentHeight = 48, segmentWidth = 48;  ///< The width is the blocks' spacing too.
    float shrinkSpeed = 0.1f;                     ///< Scale per tick.
    float railLength = 64;                        ///< Of the rail at scale 1.
    bool moving = false, shrinking = false, growing = false;
    Array<SnakePlatformBlock> blocks;
    int currentSegment = -1;
    Ref<HXPlayer> targetPlayer;
    float initalTimer = 0.5f;  ///< Ticks.
    Array<Ref<Object>> filler;
    float offset = 0;  ///< Pixels along the path, for every block's start.
    bool moveXOnly = false;

    static void Describe(Description<SnakePlatform>& type);

    void Begin() override;
    void Tick() override;
    void ResetStaticVars() override { classID = -1; }

    void Reset();

private:
    int WaypointCount() const { return static_cast<int>(globalWaypoints.size()); }
    int NextWaypoint(int waypoint) const;
    float LegLength(int waypoint) const;
    /// The leg that a distance from waypoint 0 falls on, and how far along it.
    std::pair<int, float> PlaceOnPath(float distance) const;
    void IsStandingOnAnySegment();
    void MoveSegments();
    Vec2 CollectRise(int from, int to) const;
    /// Scales every block and filler by `by` and returns the smallest (shrinking) or largest block scale.
    float Scale(float by);
    void PlaceFillers();
    Vec2 FirstDirection() const;
};

}  // namespace headlong
