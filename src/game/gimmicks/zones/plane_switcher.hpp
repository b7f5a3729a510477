#pragma once

#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"
#include "game/runtime/terrain/plane_layer_ids.hpp"

namespace headlong {

/// An unseen zone that puts a player on a collision plane, chosen by the quarter of the zone that it is in.
class PlaneSwitcher final : public StageObject<PlaneSwitcher> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;

    float xsize = 32;
    float ysize = 32;
    PlaneLayerIDs topLeftPlane = PlaneLayerIDs::FG_PLANE_A;
    PlaneLayerIDs topRightPlane = PlaneLayerIDs::FG_PLANE_A;
    PlaneLayerIDs bottomLeftPlane = PlaneLayerIDs::FG_PLANE_A;
    PlaneLayerIDs bottomRightPlane = PlaneLayerIDs::FG_PLANE_A;
    HXHitBox cRect;

    static void Describe(Description<PlaneSwitcher>& type);

    void Begin() override;
    void Tick() override;

    /// Does nothing unless the body's box is in the zone.
    void Switch(HXBaseObject& body, const HXHitBox& hbTouch) const;
};

}  // namespace headlong
