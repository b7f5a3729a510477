#pragma once

#include "engine/scene/component.hpp"

namespace headlong {

/// The car of the drop tower far behind the park, rising slowly and plunging once every 300 ticks, as the
/// hero's own ride does.
class ZLBackgroundTower final : public Component {
public:
    float startY = 0;  ///< Its own height as placed.
    float step = 0;    ///< Degrees of phase, from -300 to 300; as placed, where its cycle starts.

    static void Describe(Description<ZLBackgroundTower>& type);

    void Begin() override;
    void Tick() override;

    /// Of the car over `startY` at a phase.
    static float HeightAt(float phase);
};

}  // namespace headlong
