/*
 * Works out poses. The local position, turn and scale are what an object stores; its world pose is
 * a cache, rebuilt from the parent's on the first read after a change. Local setters store a value
 * and call `MarkMoved`, which makes the subtree stale. World setters turn the request into local
 * values through the parent, then write it over the refreshed cache, so that it reads back without
 * rounding.
 */
#include "engine/content/class_info.hpp"
#include "engine/scene/object.hpp"

namespace headlong {
namespace {

/// Exact at the four right angles, so that turned terrain stays level.
Vec2 ExactDirection(float degrees) {
    if (degrees == 0) return {1, 0};
    if (degrees == 90) return {0, 1};
    if (degrees == 180) return {-1, 0};
    if (degrees == 270) return {0, -1};
    return Direction(degrees);
}

Quat AboutAxis(Vec3 axis, float degrees) {
    return glm::angleAxis(degrees * kDegToRad, glm::normalize(axis));
}

}  // namespace

Object::Turn Object::Turn::AboutZ(float degrees) {
    const float angle = WrapAngle(degrees);
    if (angle == 0) return {};
    const Vec2 half = Direction(angle / 2);
    return {.rotation = Quat(half.x, 0, 0, half.y), .angle = angle};
}

Object::Turn Object::Turn::From(Quat rotation) {
    const Mat3 matrix = glm::mat3_cast(rotation);
    // For turns about z, then x, then y, the two entries are cos x sin z and cos x cos z, so their
    // quotient gives z.
    return {.rotation = rotation,
            .angle = WrapAngle(Atan2Deg(matrix[0].y, matrix[1].y)),
            .isFlat = rotation.x == 0 && rotation.y == 0};
}

Object::Turn Object::Turn::After(const Turn& inner) const {
    if (isFlat && angle == 0) return inner;
    if (inner.isFlat && inner.angle == 0) return *this;
    return isFlat && inner.isFlat ? AboutZ(angle + inner.angle) : From(rotation * inner.rotation);
}

Object::Turn Object::Turn::Inverse() const {
    return isFlat ? AboutZ(-angle) : From(glm::conjugate(rotation));
}

Object::Turn Object::Turn::MirroredBy(Vec3 scale) const {
    const Vec3 sign(Sign(scale.x), Sign(scale.y), Sign(scale.z));
    // Mirroring one of x and y reverses the turn, so 30 becomes 330; mirroring both is a half
    // turn, which leaves it as it is.
    if (isFlat) return sign.x == sign.y ? *this : AboutZ(-angle);
    if (sign == Vec3(1)) return *this;
    const Quat& q = rotation;
    return From(Quat(q.w, q.x * sign.y * sign.z, q.y * sign.x * sign.z, q.z * sign.x * sign.y));
}

Mat3 Object::Turn::Matrix() const {
    if (!isFlat) return glm::mat3_cast(rotation);
    const Vec2 x = ExactDirection(angle);
    return {x.x, x.y, 0, -x.y, x.x, 0, 0, 0, 1};
}

void Object::UpdateWorldPose() const {
    Affine local{localTurn.Matrix(), localPosition};
    for (int axis = 0; axis < 3; ++axis) local.basis[axis] *= localScale[axis];
    if (parent) {
        const Pose& outer = parent->WorldPose();
        worldPose = {outer.matrix * local, outer.turn.After(localTurn.MirroredBy(outer.scale)),
                     outer.scale * localScale};
    } else {
        worldPose = {local, localTurn, localScale};
    }
    isPoseStale = false;
}

// Everything below a stale object is stale too, and has been told.
void Object::MarkMoved() {
    if (isPoseStale) return;
    isPoseStale = true;
    if (hasMoveWatchers) {
        for (const auto& component : components) {
            if (component->Class().watchesMoves) component->WhenMoved();
        }
    }
    for (Object* child : children) child->MarkMoved();
}

void Object::SetLocalPosition(Vec3 position) {
    if (localPosition == position) return;
    localPosition = position;
    MarkMoved();
}

void Object::SetPosition(Vec3 position) {
    if (!parent) return SetLocalPosition(position);
    if (Position() == position) return;
    // Comes before `UpdateWorldPose`, so that this object ends up fresh and everything below it
    // stale.
    MarkMoved();
    localPosition = parent->ToLocal(position);
    UpdateWorldPose();
    // The way there and back rounds, and a position snapped to whole pixels must stay whole.
    const Vec3 parentScale = parent->Scale();
    if (parentScale.x != 0 && parentScale.y != 0) worldPose.matrix.origin = position;
}

void Object::SetLocalTurn(const Turn& turn) {
    if (localTurn.rotation == turn.rotation && localTurn.angle == turn.angle) return;
    localTurn = turn;
    MarkMoved();
}

void Object::SetWorldTurn(const Turn& turn) {
    if (!parent) return SetLocalTurn(turn);
    const Pose& outer = parent->WorldPose();
    // Undoes the step in `UpdateWorldPose`: with the parent at 90 and mirrored in x, a world angle
    // of 120 gives 270 + 120, wrapped to 30, then 330 once mirrored.
    SetLocalTurn(outer.turn.Inverse().After(turn).MirroredBy(outer.scale));
    // Refreshes the cache first, or the next read would rebuild it and lose the exact turn.
    WorldPose();
    worldPose.turn = turn;
}

void Object::SetWorldPose(const Pose& pose) {
    const Vec3 outerScale = parent ? parent->Scale() : Vec3(1);
    Vec3 scale = localScale;
    for (int axis = 0; axis < 3; ++axis) {
        // Where the parent's scale is 0 no local scale can help, so the old one stays. Otherwise 6
        // under a parent of 2 gives 3.
        if (outerScale[axis] != 0) scale[axis] = pose.scale[axis] / outerScale[axis];
    }
    SetLocalScale(scale);
    SetWorldTurn(pose.turn);
    // Last, because a change of scale or turn marks the pose stale and would drop the exact
    // origin.
    SetPosition(pose.matrix.origin);
}

void Object::SetLocalEulerAngles(Vec3 degrees) {
    Turn turn = Turn::AboutZ(degrees.z);
    if (WrapAngle(degrees.x) != 0 || WrapAngle(degrees.y) != 0) {
        turn.rotation = AboutAxis({0, 1, 0}, degrees.y) * AboutAxis({1, 0, 0}, degrees.x) * turn.rotation;
        turn.isFlat = false;
    }
    SetLocalTurn(turn);
}

void Object::RotateAround(Vec3 point, Vec3 axis, float degrees) {
    const Quat swing = AboutAxis(axis, degrees);
    SetRotation(glm::normalize(swing * Rotation()));
    SetPosition(point + swing * (Position() - point));
}

void Object::LookAt(Vec3 target, Vec3 up) {
    if (target == Position()) return;
    const Vec3 forward = glm::normalize(target - Position());
    const bool isAlongUp = glm::length(glm::cross(forward, up)) < 1e-6f;
    // An `up` along the line of sight gives no sideways direction, so the components of `forward`
    // are cycled to get another: (0, 1, 0) yields (1, 0, 0).
    SetRotation(glm::quatLookAtLH(forward, isAlongUp ? Vec3(forward.y, forward.z, forward.x) : up));
}

void Object::SetLocalScale(Vec3 scale) {
    if (localScale == scale) return;
    localScale = scale;
    MarkMoved();
}

Vec3 Object::ToLocal(Vec3 worldPoint) const {
    const Vec3 offset = (parent ? parent->ToLocal(worldPoint) : worldPoint) - localPosition;
    // Takes off position, turn and scale in the reverse order of `UpdateWorldPose`. The matrix is
    // a pure rotation, so its transpose is its inverse.
    Vec3 local = glm::transpose(localTurn.Matrix()) * offset;
    for (int axis = 0; axis < 3; ++axis)
        local[axis] = localScale[axis] == 0 ? 0 : local[axis] / localScale[axis];
    return local;
}

}  // namespace headlong
