#pragma once

#include <cstdint>

#include "engine/base/array.hpp"
#include "engine/math/vector.hpp"
#include "game/gimmicks/riders.hpp"
#include "game/player/bot_hints.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class LineRenderer;

/// A touch box laid along one stretch of a stream.
struct RotatedHitBox {
    HXHitBox hb;
    float angle = 0;  ///< Degrees, counter-clockwise; the box's vertical axis lies along its stretch.
    Vec2 position;    ///< Its middle, in the world.
};

/// A stream of water that pours from its first child down over the ground. A hero who touches it is rolled
/// up and swept along its course, ever faster, and thrown off where it ends, or earlier by a jump.
class TGWaterfall final : public StageObject<TGWaterfall>, public BotHints {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr int kMostPoints = 101;     ///< The course ends there, wherever the ground goes on.
    static constexpr float kCheckSpacing = 32;  ///< Pixels between the points that the ride follows.
    static constexpr float kRecatchTicks = 30;
    static constexpr float kDismountLift = 10;  ///< Pixels per tick, up, as the stream lets go.

    HXObjectState state;
    float waterScrollSpeed = 5;  ///< Texture lengths per second.
    Vec2 waterOffset;
    std::uint32_t terrainMask = 0x100;
    float startSpeed = 5;     ///< Pixels per tick, at the catch.
    float finalSpeed = 20;    ///< Pixels per tick, the most.
    float acceleration = 10;  ///< Pixels per tick, per second.
    float streamWidth = 64;

    Array<Vec2> points;            ///< The traced course, in the world.
    Array<Vec2> distCheckPoints;   ///< The course again, in short even steps.
    Array<RotatedHitBox> hbTouch;  ///< One for each step of `distCheckPoints`.
    float lineDistance = 0;
    bool ignoreLastPoint = false;  ///< The course ended against a wall, whose two points are not ridden.
    int currentSegment = 0;
    float currentProgress = 0;  ///< Along the current step, 0 to 1.
    float speed = 0;
    float waitTime = 0;  ///< Ticks before it catches again.
    Vec2 currMoveVector;
    Vec2 proxyPos;  ///< Where on the course the rider belongs.
    Vec2 fromPos;   ///< Where the blend onto the course began.
    float smoothGrab = 0;

    static void Describe(Description<TGWaterfall>& type);
    void CheckContent(const Node& where) const override;

    void ResetStaticVars() override { classID = -1; }
    void Begin() override;
    void Tick() override;

    void State_Idle();
    void State_Active();

    /// Traces the course from the first child down over the ground, and lays the line and the boxes on it.
    void SetUpLinePositions2();
    void SetUpWaypoints();
    void SetActivationBounds();
    /// Finds where on the course a newly caught rider belongs.
    void PlacePlayerAlongPath();
    void Dismount();

    HXPlayer* TargetPlayer() { return hold.Rider(); }
    RideHint RideFor(const HXPlayer& hero, int heldTicks) override;

private:
    void GetNextPosition(bool first, Vec2 origin, bool right, float normalx);
    /// Appends a point of the ground, lifted off it by half the stream's width.
    void AppendOffGround(Vec2 point, Vec2 normal);
    bool Touches(const HXPlayer& player, const RotatedHitBox& box) const;
    Vec2 Checkpoint(int i) const { return distCheckPoints[i]; }

    RideHold hold;
    Ref<LineRenderer> line;
};

}  // namespace headlong
