#pragma once

#include "engine/base/array.hpp"
#include "engine/math/vector.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class Collider;
class HXPlayer;

/// A crane magnet over a gap. At the start of its path it gathers scrap under itself and pulls heroes up
/// to it; then it carries whoever stands on it along its waypoints, drops the scrap at the far end, and
/// comes back.
class RGMagnet final : public StageObject<RGMagnet> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kPassingSpeed = 14;     ///< Pixels per tick; a hero running faster is not lifted.
    static constexpr float kLiftAcceleration = 1;  ///< Pixels per tick per tick, over the hero's gravity.
    static constexpr float kTopLiftSpeed = 10;

    HXObjectState state;
    HXHitBox hbTouch;           ///< The field that lifts heroes.
    Array<Vec2> pathWaypoints;  ///< From where it starts; the first is where it gathers.
    float stopDuration = 100;   ///< Ticks at each end.
    float moveSpeed = 4;        ///< Pixels per tick.
    Array<Ref<Object>> parts;   ///< Scrap under it, its children.
    float partOffsetStart = 0;  ///< Below its rest height, where a part first shows.
    float partOffsetEnd = 0;    ///< Below its rest height, where a dropped part vanishes.
    Array<float> partGravity;   ///< Pixels per tick.
    Array<float> partYStart;    ///< Local rest heights.
    int currentWaypoint = 0;
    float movementTimer = 0;  ///< Ticks while it waits; 0 .. 1 along a leg.
    Vec2 start;

    static void Describe(Description<RGMagnet>& type);
    void CheckContent(const Node& where) const override;

    void ResetStaticVars() override { classID = -1; }
    void Begin() override;
    void Tick() override;

    void State_Grab();
    void State_MoveForward();
    void State_Release();
    void State_MoveBackward();

    /// Carries its riders by the opposite of `platformDelta`, its old position less its new one.
    void PlatformCollision(Vec2 platformDelta);

private:
    /// Returns whether it has reached `to`.
    bool Travel(Vec2 from, Vec2 to);
    void Lift(HXPlayer& player) const;
    void PutBack(int part);

    Array<Ref<Collider>> colliderPlatform;
};

}  // namespace headlong
