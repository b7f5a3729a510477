/*
 * Swings an object sideways on a sine whose width grows, and bobs and tilts it to match. Begin
 * fixes the pivot from where the object stands; Tick works out each new place from that pivot and
 * the running phase.
 */
#include "game/menus/debug/pendulum_test.hpp"

#include "engine/content/description.hpp"
#include "engine/math/scalar.hpp"
#include "engine/scene/object.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
DESCRIBE_CLASS(PendulumTest, Component) {
    FIELDS(swingOffset, swingIntensity, maxWidth);
}

void PendulumTest::Begin() {
    const Vec3 at = object->Position();
    swingStart = Vec2(at.x, at.y + kPivotHeight);
}

void PendulumTest::Tick() {
    const float d = HXStage::deltaTime;
    swingOffset += kPhaseSpeed * d;
    swingIntensity = Min(swingIntensity + kSwingGrowth * d, kWidestSwing);
    const float swing = SinDeg(swingOffset) * swingIntensity;

    const float left = swingStart.x - maxWidth;
    const float right = swingStart.x + maxWidth;
    const auto isInside = [&](float x) { return x > left && x < right; };
    const Vec3 at = object->Position();
    // At the full 30 degrees the reach is 424 * sin 30 = 212 pixels, so the default maxWidth of
    // 128 cuts it short.
    const float x = Clamp(swingStart.x - kChainLength * SinDeg(swing), left, right);
    float y = at.y;
    if (isInside(at.x)) {
        y = swingStart.y - kPivotHeight * CosDeg(swing) - 0.5f * swingIntensity * CosDeg(2 * swingOffset);
    }
    object->SetPosition(x, y, 0);
    if (isInside(x)) object->SetAngle(180 - SinDeg(swingOffset) * swingIntensity);
}

}  // namespace headlong
