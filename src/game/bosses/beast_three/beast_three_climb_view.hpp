#pragma once

#include "engine/scene/component.hpp"

namespace headlong {

class BeastThree;
class HXCameraHotspot;

/// Beside the hotspot of the fire machine's hall: while the machine climbs the walls, the view draws back
/// further and rises with it, so that at its top wall stop the machine and its volley are in sight as well as
/// the hero on the floor, which stays on the same row of the screen, above the controls and the boss bar. It
/// opens over the way in, left of the hall, since beyond the right wall there is nothing to see. Back on the
/// floor, the view returns to the hotspot's own.
class BeastThreeClimbView final : public Component {
public:
    Ref<BeastThree> boss;
    float climb = 480;        ///< Pixels above its start at which the view has drawn back all the way.
    float widestZoom = 3.2f;  ///< At the top of the climb.
    float floorBelow = 100;   ///< Pixels from where the machine starts down to the floor.

    static void Describe(Description<BeastThreeClimbView>& type);

    void Begin() override;
    void Tick() override;

    float Share() const { return share; }

private:
    Ref<HXCameraHotspot> hotspot;
    float share = 0;  ///< 0 on the floor, 1 at the top of the climb.
};

}  // namespace headlong
