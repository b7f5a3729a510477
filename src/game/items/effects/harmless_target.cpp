/*
 * Stores a target's place, knocks it loose, parks it and puts it back. `Remember` has to run while
 * the target still hangs under its parent, since `KnockLoose` cuts that link and `PutBack` has
 * only the stored one to go by.
 */
#include "game/items/effects/harmless_target.hpp"

#include <cmath>

#include "game/runtime/hx_base_object.hpp"

namespace headlong {

void HarmlessTarget::Remember(const HXBaseObject& target) {
    parent = target.object->Parent();
    start = parent ? Vec2(target.object->LocalPosition()) : target.position;
}

void HarmlessTarget::KnockLoose(HXBaseObject& target) const {
    target.object->SetParent(nullptr);
    target.position = {std::round(target.position.x), std::round(target.position.y)};
    target.UpdateTransform();
}

void HarmlessTarget::Park(HXBaseObject& target) {
    target.position.x = kParkedX;
    target.velocity = {};
    target.UpdateTransform();
}

void HarmlessTarget::PutBack(HXBaseObject& target) const {
    target.angle = 0;
    if (parent) {
        target.object->SetParent(parent);
        target.object->SetLocalPosition(start);
        // `start` is local here but `position` is in the world, so it is read back once the parent
        // and local place are set.
        target.position = Vec2(target.object->Position());
    } else {
        target.position = start;
    }
    target.UpdateTransform();
}

}  // namespace headlong
