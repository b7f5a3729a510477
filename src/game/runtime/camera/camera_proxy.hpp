#pragma once

#include "engine/base/ref.hpp"
#include "engine/math/vector.hpp"

namespace headlong {

class HXBaseObject;

/// A bare stage object named "Camera Proxy" that the camera follows in place of the hero: the mech's, or the
/// flying segment's. It is in no list of the stage; its late step writes `position` to its pose.
Ref<HXBaseObject> MakeCameraProxy(Vec2 at);

}  // namespace headlong
