#pragma once

#include "engine/base/ref.hpp"
#include "engine/math/vector.hpp"

namespace headlong {

class HXBaseObject;

/// The view of a running shooter segment, the only place where the airship's tiny guns fire. The segment's
/// manager fills it as it starts; once that manager is gone there is no view, and no tiny shot.
struct ShooterView {
    Ref<HXBaseObject> manager;
    bool (*isOnScreen)(const HXBaseObject& manager, Vec2 at) = nullptr;

    bool Shows(Vec2 at) const { return manager && isOnScreen && isOnScreen(*manager, at); }
};

inline ShooterView shooterView;

}  // namespace headlong
