#pragma once

#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class Collider;

/// A platform on a belt: over a half circle at the top, down one side, under a half circle at the bottom and
/// up the other side, carrying whoever stands on it. A scene can make a rider's weight speed it up or hold it
/// back.
class PulleyPlatform final : public StageObject<PulleyPlatform> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kWeightStep = 0.05f;

    float amplitudeX = 0;     ///< Pixels: the radius of the half circles.
    float amplitudeY = 0;     ///< Pixels: half the distance between their centres.
    float platformSpeed = 1;  ///< Degrees per tick round the half circles; negative mirrors the loop.
    float pulleySpeed = 0;    ///< Pixels per tick along the straight runs.
    float pulleyYOffset = 0;  ///< Pixels of straight run still to go at the start.
    int pulleyHalf = 0;       ///< 0 on the top half of the loop, 1 on the bottom.
    float weightForce = 0;    ///< The most that a weight can speed it to, either way.

    float pulleyTimer = 0;
    Vec2 pivotPos;
    float platformAngle = 0;
    bool playerWeight = false;
    float weightSpeed = 1;   ///< A factor on both speeds.
    float genericTimer = 0;  ///< Degrees along the current half circle.
    HXHitBox hbSolid;

    static void Describe(Description<PulleyPlatform>& type);

    void Begin() override;
    void Tick() override;
    void ResetStaticVars() override { classID = -1; }

    /// A weight on the way up holds it back, on the way down speeds it; without one it eases back to 1.
    void WeightShift();

private:
    float Advance();
    Ref<Collider> colliderPlatform;
};

}  // namespace headlong
