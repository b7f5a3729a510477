#pragma once

#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

/// A buzz saw on an arm that swings like a pendulum about the angle it was placed at, its blade spinning. It
/// nicks a hero who touches it, and smashes any junk cube that it meets.
class SABuzzSaw final : public StageObject<SABuzzSaw> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;

    Ref<Object> blade;    ///< Spun; nothing else of it is used.
    HXHitBox hbTouch;     ///< In the saw's own frame: it turns with the arm.
    float moveSpeed = 0;  ///< Degrees of the swing's phase per tick.
    float radius = 0;     ///< Degrees either way of `startAngle`.
    float startAngle = 0;
    float turnOffset = 0;  ///< The swing's phase, in degrees.

    static void Describe(Description<SABuzzSaw>& type);

    void Begin() override;
    void ResetStaticVars() override { classID = -1; }
    void Tick() override;

private:
    void Swing();
    void CutPlayers();
    void SmashCubes();
};

}  // namespace headlong
