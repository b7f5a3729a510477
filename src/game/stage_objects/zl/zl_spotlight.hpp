#pragma once

#include "engine/scene/component.hpp"

namespace headlong {

/// A searchlight of the park's night show, sweeping 30 degrees either way in step with the stage's shared
/// clock, once every 360 ticks.
class ZLSpotlight final : public Component {
public:
    static constexpr float kSweep = 30;  ///< Degrees either way.

    float offset = 0;  ///< Degrees of phase, so that neighbours sweep out of step.

    static void Describe(Description<ZLSpotlight>& type);

    void WhenEnabled() override { Sweep(); }
    void Tick() override { Sweep(); }

private:
    void Sweep();
};

}  // namespace headlong
