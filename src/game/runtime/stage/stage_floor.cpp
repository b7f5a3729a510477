#include "game/runtime/stage/stage_floor.hpp"

#include "engine/physics/collider.hpp"
#include "engine/scene/world.hpp"
#include "game/runtime/terrain/plane_layer_ids.hpp"

namespace headlong {

void StageFloor::MeasureFloor() {
    constexpr std::uint32_t kPlanes = MaskOf(PlaneLayerIDs::FG_PLANE_A) | MaskOf(PlaneLayerIDs::FG_PLANE_B) |
                                      MaskOf(PlaneLayerIDs::FG_PLANE_C) | MaskOf(PlaneLayerIDs::FG_PLANE_D);
    float lowest = std::numeric_limits<float>::max();
    VisitAll<Collider>(
        [&](Collider& collider) {
            if (collider.object->LayerMask() & kPlanes) lowest = Min(lowest, collider.Bounds().min.y);
        },
        Inactive::Include);
    fallOutDepth = lowest == std::numeric_limits<float>::max() ? std::numeric_limits<float>::lowest()
                                                               : lowest - kFallOutMargin;
}

}  // namespace headlong
