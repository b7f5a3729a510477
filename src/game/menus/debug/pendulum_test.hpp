#pragma once

#include "engine/math/vector.hpp"
#include "engine/scene/component.hpp"

namespace headlong {

/// Swings its object from a pivot above it, wider and wider up to a limit, like a lamp on a long chain.
class PendulumTest final : public Component {
public:
    static constexpr float kChainLength = 424;  ///< Pixels from the pivot, sideways.
    static constexpr float kPivotHeight = 208;  ///< Pixels above the object.
    static constexpr float kPhaseSpeed = 4;     ///< Degrees per tick.
    static constexpr float kSwingGrowth = 0.25f;
    static constexpr float kWidestSwing = 30;  ///< Degrees.

    Vec2 swingStart;           ///< The pivot.
    float swingOffset = 0;     ///< The phase, in degrees.
    float swingIntensity = 0;  ///< Degrees.
    float maxWidth = 128;      ///< Pixels either side of the pivot.

    static void Describe(Description<PendulumTest>& type);

    void Begin() override;
    void Tick() override;
};

}  // namespace headlong
