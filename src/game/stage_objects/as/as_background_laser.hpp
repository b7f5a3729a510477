#pragma once

#include "engine/math/vector.hpp"
#include "engine/scene/component.hpp"

namespace headlong {

/// A bolt that Zerazed sweeps across the sky far behind the fleet: it flies, bending a little, and fades out.
/// Scenery: it touches nothing.
class ASBackgroundLaser final : public Component {
public:
    static constexpr float kLifetime = 120;  ///< Ticks of running stage time.
    static constexpr float kMostClimb = 5;   ///< Pixels per tick, up or down.

    Vec2 velocity;    ///< Pixels per tick.
    float accel = 0;  ///< Of the vertical speed, per tick.
    float decay = 0;  ///< Its age, in ticks.

    static void Describe(Description<ASBackgroundLaser>& type);

    void Tick() override;

    void State_Default();
};

}  // namespace headlong
