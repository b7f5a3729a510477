/*
 * Drives a chain of segments: Move pushes the head against its own up axis, reads the arrow keys,
 * then draws each later segment towards the one before it. Begin builds the chain by repeated
 * AddSegment, so `segments` must already hold a head.
 */
#include "game/menus/debug/snake_movement.hpp"

#include "engine/content/description.hpp"
#include "engine/input/input.hpp"
#include "engine/math/scalar.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/world.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

/// Turns `from` towards `to` by the share t of the angle between them, and its length likewise.
Vec3 Slerp(Vec3 from, Vec3 to, float t) {
    const float fromLength = glm::length(from);
    const float toLength = glm::length(to);
    // A zero vector has no direction to turn from.
    if (fromLength == 0 || toLength == 0) return Lerp(from, to, t);
    // Positions turn about the origin: halfway from (100, 0) to (0, 100) is about (71, 71), still
    // 100 long, where a straight blend gives (50, 50).
    const float angle = LerpAngle(AngleOf(Vec2(from)), AngleOf(Vec2(to)), t);
    const float length = Lerp(fromLength, toLength, t);
    return Vec3(Direction(angle) * length, Lerp(from.z, to.z, t));
}

}  // namespace

DESCRIBE_CLASS(SnakeMovement, Component) {
    FIELDS(segments, minDistance, startSize, speed, rotationSpeed, pfBody);
}

void SnakeMovement::Begin() {
    for (int i = 1; i < startSize; ++i) AddSegment();
}

// The new segment starts on top of the last one, so its distance is 0 and it stays put until that
// one moves off.
void SnakeMovement::AddSegment() {
    const Object& last = *segments.back();
    const Ref<Object> segment = Instantiate(pfBody, {.position = last.Position()});
    segment->SetRotation(last.Rotation());
    segments.push_back(segment);
}

void SnakeMovement::Move() {
    const float d = HXStage::deltaTime;
    Object& head = *segments[0];
    const Vec3 up = head.Rotation() * Vec3(0, 1, 0);
    head.SetPosition(head.Position() - up * (speed * d));

    if (Input::Key(KeyCode::LeftArrow).held) object->SetAngle(object->Angle() + rotationSpeed * d);
    if (Input::Key(KeyCode::RightArrow).held) object->SetAngle(object->Angle() - rotationSpeed * d);

    for (int i = 1; i < segments.Count(); ++i) {
        currentSegment = segments[i];
        prevSegment = segments[i - 1];
        distance = Distance(currentSegment->Position(), prevSegment->Position());
        // The share grows with the gap, so a segment that lags catches up; the cap stops it from
        // going more than halfway in one tick.
        const float t = Min(speed * HXStage::frameTime * distance / minDistance, 0.5f);
        currentSegment->SetPosition(Slerp(currentSegment->Position(), prevSegment->Position(), t));
        currentSegment->SetRotation(glm::slerp(currentSegment->Rotation(), prevSegment->Rotation(), t));
    }
}

}  // namespace headlong
