/*
 * Describes the colliders' fields, builds their shapes in world space and reports changes to the
 * broad phase. `Build` works from the fields and the object's transform as they are at the call. A
 * shape is therefore out of date once either changes, and has to be marked.
 */
#include "engine/physics/collider.hpp"

#include "engine/content/description.hpp"
#include "engine/physics/broad_phase.hpp"

namespace headlong {

DESCRIBE_CLASS(Collider, Component) {
    FIELDS(offset);
}
DESCRIBE_CLASS(BoxCollider, Collider) {
    FIELDS(size);
}
DESCRIBE_CLASS(CircleCollider, Collider) {
    FIELDS(radius);
}
DESCRIBE_CLASS(PathCollider, Collider) {
    FIELDS(points);
}
REGISTER_CLASS(PolygonCollider, PathCollider);
REGISTER_CLASS(EdgeCollider, PathCollider);

void Collider::WhenEnabled() {
    BroadPhase::Current().Enter(*this);
}
// Disabling doesn't take a collider out; queries skip it while it is inactive.
void Collider::WhenDestroyed() {
    BroadPhase::Current().Leave(*this);
}
void Collider::MarkChanged() {
    BroadPhase::Current().MarkStale(*this);
}

Rect Collider::Bounds() {
    // `isStale` stays set, so the broad phase still knows that the collider is due.
    if (isStale || id == 0) Build(worldShape);
    return worldShape.Bounds();
}

void BoxCollider::Build(WorldShape& shape) const {
    const Vec2 half = size * 0.5f;
    const Vec2 corners[] = {{-half.x, half.y}, half, {half.x, -half.y}, -half};
    shape.SetPath(corners, Offset(), object->World(), true);
}

void CircleCollider::Build(WorldShape& shape) const {
    const Vec3 scale = glm::abs(object->Scale());
    shape.SetCircle(object->World() * Offset(), radius * Max(scale.x, scale.y));
}

void PolygonCollider::Build(WorldShape& shape) const {
    shape.SetPath(Points(), Offset(), object->World(), true);
}

void EdgeCollider::Build(WorldShape& shape) const {
    shape.SetPath(Points(), Offset(), object->World(), false);
}

}  // namespace headlong
