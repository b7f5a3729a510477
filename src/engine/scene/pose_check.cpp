/*
 * Walks the scene from its roots and reports each object whose stored local pose holds a NaN or an
 * infinity, with its path and classes to help find the cause.
 */
#include "engine/scene/pose_check.hpp"

#include <fmt/format.h>

#include <cmath>

#include "engine/base/fault.hpp"
#include "engine/content/class_info.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/world.hpp"

namespace headlong {
namespace {

bool IsFinite(auto vector) {
    for (int i = 0; i < vector.length(); ++i) {
        if (!std::isfinite(vector[i])) return false;
    }
    return true;
}

std::string ClassesOf(const Object& object) {
    std::string classes;
    for (int i = 0; i < object.ComponentCount(); ++i) {
        classes += fmt::format("{}{}", i ? ", " : "", object.ComponentAt(i).Class().name);
    }
    return classes;
}

void Check(const Object& object) {
    // Local values are checked, not world ones, so a bad parent is not reported again for each of
    // its children.
    const Vec3 position = object.LocalPosition();
    const Vec3 scale = object.LocalScale();
    const Quat rotation = object.LocalRotation();
    if (!IsFinite(position) || !IsFinite(scale) ||
        !IsFinite(Vec4(rotation.w, rotation.x, rotation.y, rotation.z))) {
        ReportFault(
            fmt::format("{} ({}) has a pose that is not a number: at ({}, {}, {}), scale ({}, {}, {}), "
                        "rotation ({}, {}, {}, {})",
                        object.Path(), ClassesOf(object), position.x, position.y, position.z, scale.x,
                        scale.y, scale.z, rotation.w, rotation.x, rotation.y, rotation.z));
    }
    // Goes on below a bad object too, since a child may have a fault of its own.
    for (const Object* child : object.Children()) Check(*child);
}

}  // namespace

void CheckPoses() {
    for (const Object* root : SceneRoots()) Check(*root);
}

}  // namespace headlong
