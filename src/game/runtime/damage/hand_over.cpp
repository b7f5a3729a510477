/*
 * Switches a following fight off and later wakes it, by its activation mode or its object.
 */
#include "game/runtime/damage/hand_over.hpp"

#include "engine/scene/object.hpp"
#include "game/runtime/hx_base_object.hpp"

namespace headlong {

void HandOver::Hold(const Ref<HXBaseObject>& next) {
    // The activation mode is left alone, since `Wake` tells a held fight from a parked one by it.
    if (next) next->object->SetActive(false);
}

void HandOver::Wake(const Ref<HXBaseObject>& next) {
    if (!next) return;
    if (next->activationMode == NEVER_ACTIVE) {
        next->activationMode = ALWAYS_ACTIVE;
    } else {
        next->object->SetActive(true);
    }
}

void HandOver::Wake(std::span<const Ref<HXBaseObject>> next) {
    for (const Ref<HXBaseObject>& fight : next) Wake(fight);
}

}  // namespace headlong
