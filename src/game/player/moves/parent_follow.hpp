#pragma once

#include "game/runtime/hx_base_object.hpp"

namespace headlong {

class HXBaseObject;

/// The whole pixel at an offset from a parent, which turns with it.
inline Vec2 PixelBeside(const HXBaseObject& parent, Vec2 offset) {
    const bool isTurned = parent.useRotation && parent.angle != 0;
    return Floor(parent.position + (isTurned ? Rotated(offset, parent.angle) : offset));
}

/// Puts `follower` there, at a depth from its parent's, and turned by both their angles.
inline void FollowParent(HXBaseObject& follower, const HXBaseObject& parent, Vec3 offset) {
    follower.position = PixelBeside(parent, Vec2(offset));
    follower.object->SetPosition(Vec3(follower.position, parent.object->Position().z + offset.z));
    if (parent.useRotation) follower.object->SetAngle(parent.angle + follower.angle);
}

}  // namespace headlong
