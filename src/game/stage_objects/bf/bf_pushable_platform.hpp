#pragma once

#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class Collider;

/// A platform that a blow knocks up or down. It stops at its limit, waits there, and drifts back to where it
/// rests, carrying whoever stands on it; tagged "Terrain Solid", it is a block from every side. Whatever
/// pushes it sets its `velocity.y`.
class BFPushablePlatform final : public StageObject<BFPushablePlatform> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;

    float pushYOffset = 120;     ///< Pixels above or below its rest height that it may be knocked.
    float retractionDelay = 90;  ///< Ticks at its limit.
    float retractionSpeed = 1;   ///< Pixels per tick back to its rest.
    float pushTimer = 0;
    Vec2 pivotPos;  ///< Where it rests.
    HXHitBox hbSolid;

    static void Describe(Description<BFPushablePlatform>& type);
    void CheckContent(const Node& where) const override;

    void ResetStaticVars() override { classID = -1; }
    void Begin() override;
    void Tick() override;

    /// Whether a blow of `radius` at `at` meets its solid box.
    bool Touches(Vec2 at, float radius) const;
    /// Whether it is being knocked, at a limit or drifting back.
    bool IsAway() const { return position.y != pivotPos.y; }

private:
    void Move();
    void MeetPlayers(Vec2 displacement);

    Ref<Collider> colliderPlatform;
};

}  // namespace headlong
