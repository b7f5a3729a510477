#include "game/runtime/stage/stage_floor.hpp"

#include "engine/physics/collider.hpp"
#include "engine/scene/world.hpp"
#include "game/runtime/hx_base_object.hpp"
#include "game/runtime/terrain/plane_layer_ids.hpp"

namespace headlong {

void StageFloor::MeasureFloor() {
    constexpr std::uint32_t kPlanes = MaskOf(PlaneLayerIDs::FG_PLANE_A) | MaskOf(PlaneLayerIDs::FG_PLANE_B) |
                                      MaskOf(PlaneLayerIDs::FG_PLANE_C) | MaskOf(PlaneLayerIDs::FG_PLANE_D);
    float lowest = std::numeric_limits<float>::max();
    VisitAll<Collider>(
        [&](Collider& collider) {
            if (!(collider.object->LayerMask() & kPlanes)) return;
            // A pool's parked copies and the objects that wait to be switched on by others lie wherever they
            // were put away, often far from the stage's ground.
            const Ref<HXBaseObject> owner = collider.object->GetInParents<HXBaseObject>();
            if (owner && owner->activationMode == HXActivationMode::NEVER_ACTIVE) return;
            lowest = Min(lowest, collider.Bounds().min.y);
        },
        Inactive::Include);
    fallOutDepth = lowest == std::numeric_limits<float>::max() ? std::numeric_limits<float>::lowest()
                                                               : lowest - kFallOutMargin;
}

}  // namespace headlong
