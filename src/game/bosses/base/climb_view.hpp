#pragma once

#include "engine/scene/component.hpp"

namespace headlong {

class BossBase;
class HXBaseEnemy;
class HXCamera;
class HXCameraHotspot;

/// Beside the hotspot of an arena whose boss climbs or leaps above what the hotspot's view reaches: as the
/// boss rises over its start the view draws back further and rises with it, so that the boss at its highest
/// is in sight as well as the hero on the floor, which stays on the same row of the screen, above the
/// controls and the boss bar. It opens on the left, beyond the hotspot's edge if it must (the fire machine's
/// hall opens over the way in). Back down, the view returns to the hotspot's own. A boss placed on the floor
/// with a `climb` of a pixel keeps the wide view for the whole fight, as the acrobat's pool does. An arena
/// that opens out instead names the `riser` whose climb draws the view back, and how far its floor drops as
/// it does (`floorDrop`), as the golmech's walls part. A boss that starts in mid-air, as the last foe does,
/// names how far below its start the climb is measured from (`climbBelow`). Under a hotspot with a top, the
/// top rises with the view, so that a roof holds back neither view nor zoom. Naming neither boss nor riser,
/// it measures whichever boss the hotspot looks towards, as a chain of forms hands the view from each to the
/// next, or a foe that is no boss, as a rival in a yard. With a `spread`, a boss that fights far from the
/// hero draws the view back as a climb does, once it has woken. With an `openZoom`, an arena that has opened
/// out frames the fight instead of drawing back all the way: as near as `openZoom`, so that the hero reads,
/// and as far back as the top of the boss, or of the hero, needs to stay under the gauges, at most
/// `widestZoom`, so that the view rises with the boss's leaps and comes back down after them.
class ClimbView final : public Component {
public:
    Ref<BossBase> boss;
    float climb = 480;        ///< Pixels above its start at which the view has drawn back all the way.
    float climbBelow = 0;     ///< Pixels below its start at which the view begins to draw back, for a boss
                              ///< that starts in mid-air, high in its arena.
    float widestZoom = 3.2f;  ///< At the top of the climb.
    float floorBelow = 100;   ///< Pixels from where the machine starts down to the floor.
    Ref<Object> riser;        ///< Measured in place of the boss, from where it stood as the view began.
    float floorDrop = 0;      ///< Pixels that the floor lies lower once the view has drawn back all the way.
    float spread = 0;         ///< Pixels kept in sight beyond the boss and the hero when they stand further
                              ///< apart than the view shows, which draws back until both are in it; 0 leaves
                              ///< the view to the climb alone.
    float openZoom = 0;       ///< The nearest the view of an arena that has opened out comes; 0 leaves it
                              ///< drawn back all the way.

    static void Describe(Description<ClimbView>& type);

    void Begin() override;
    void Tick() override;

    float Share() const { return share; }

private:
    /// How far the view must draw back for the boss and the hero both to be in it.
    float ApartShare(const HXCamera& camera) const;

    void Measure();
    /// How far the view of the opened arena must draw back to frame the fight over `floor`, whose row of the
    /// screen lies `row` pixels of the view above its foot.
    float OpenShare(const HXCamera& camera, float floor, float row, bool fighting);

    Ref<HXCameraHotspot> hotspot;
    Ref<HXBaseEnemy> measured;  ///< The boss, or the foe that the hotspot looks towards.
    float share = 0;            ///< 0 on the floor, 1 at the top of the climb.
    float riserStart = 0;
    float startY = 0;   ///< Of the boss, where it began.
    float lastTop = 0;  ///< Of what is seen of the boss, a frame ago.
    bool followsAim = false;
};

}  // namespace headlong
