/*
 * Looks after what stage objects share: their pose, their ground and air speeds, view tests and
 * the debug marks of their sensors. Create and Begin take position and layer from the scene
 * object, and LateTick then writes the pose out at the end of the frame, or reads it back when
 * allowFloatPositions is set. Debug marks are made on the first draw and removed when the display
 * is turned off or the object is disabled.
 */
#include "game/runtime/hx_base_object.hpp"

#include "engine/content/description.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/line_renderer.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_common.hpp"
#include "game/runtime/stage/stage_debug.hpp"
#include "game/runtime/stage/stage_registry.hpp"

namespace headlong {
namespace {

Ref<LineRenderer> MakeSensorMark(int layer) {
    const Ref<Object> mark = CreateObject("DebugCollider");
    mark->SetLayer(layer);
    const Ref<LineRenderer> line = mark->Add<LineRenderer>();
    line->sortingOrder = 9;
    line->color = {1, 0, 1};
    line->loop = true;
    return line;
}

}  // namespace

DESCRIBE_CLASS(HXBaseObject, Component) {
    FIELDS(activationMode, activationRange, interactWithObjects);
    FIELDS(allowFloatPositions, useScaling, useRotation, disablePositionSnap);
    FIELDS(position, velocity, direction, angle, scale, scaleSet);
    FIELDS(enablePhysics, terrainCollision, playerTerrainCheck, logCollisionData, onGround, groundVel,
           groundAngle);
    FIELDS(halfWidth, halfHeight, wallOffset, sensorOffsetX, sensorOffsetY);
    FIELDS(angleGripLimitIncline, angleGripLimitDecline, gravityAngle);
}

REGISTER_CLASS(HXBase360, HXBaseObject);

void HXBaseObject::Create() {
    position = Vec2(object->Position());
    collisionLayer = object->LayerMask();
}

void HXBaseObject::Begin() {
    // Read again to pick up any move or layer change made since Create.
    position = Vec2(object->Position());
    collisionLayer = object->LayerMask();
    if (!scaleSet) SetScale(Vec3(1));
    if (enablePhysics) colliderBody = object->Get<Collider>();
}

void HXBase360::Begin() {
    // Must come before the base Begin, which fetches colliderBody only when physics is enabled.
    enablePhysics = true;
    HXBaseObject::Begin();
}

void HXBaseObject::LateTick() {
    if (StageDebug::showColliders && enablePhysics && terrainCollision) {
        DrawColliders();
    } else if (!StageDebug::showColliders) {
        DestroyDebugColliders();
    }
    UpdateTransform();
}

void HXBaseObject::WhenEnabled() {
    ResetSensorsDebugCollision();
}
void HXBaseObject::WhenDisabled() {
    DestroyDebugColliders();
}
void HXBaseObject::WhenDestroyed() {
    StageRegistry::DestroyHXBaseObjectScript(*this);
}
void HXBaseObject::Despawn() {
    StageRegistry::DestroyStageObject(this);
}

void HXBaseObject::ObjectCreated() {
    // Undoes the mode left by the last use, so an override that wants another mode must set it
    // after calling this.
    activationMode = XY_RANGE;
    ResetSensorsDebugCollision();
}

void HXBaseObject::SavePreviousFrameValues() {
    prevPosition = position;
    prevVelocity = velocity;
    prevGroundVel = groundVel;
    prevAngle = angle;
    prevGroundAngle = groundAngle;
    onGroundLastFrame = onGround;
}

void HXBaseObject::UpdateTransform() {
    if (allowFloatPositions) {
        position = Vec2(object->Position());
        if (useScaling) scale = object->LocalScale();
        if (useRotation) angle = object->Angle();
        return;
    }
    // Only the drawn pose is floored; `position` keeps its fraction, so slow movement still adds
    // up. 10.7 is drawn at 10, and -0.3 at -1.
    object->SetPosition(disablePositionSnap ? position : Floor(position));
    if (useRotation) object->SetAngle(angle);
    if (useScaling) object->SetLocalScale(scale);
}

void HXBaseObject::SetScale(Vec3 newScale) {
    scale = newScale;
    scaleSet = true;
}

void HXBaseObject::EqualizeAirVelocityToGroundVelocity() {
    // On a wall at 90 degrees, a groundVel of 6 becomes a velocity of (0, 6).
    velocity = HXCommon::CleanDirection(groundAngle) * groundVel;
}

void HXBaseObject::EqualizeGroundVelocityToAirVelocity() {
    // Keeps only the part of the velocity along the ground: (3, -4) gives 3 on a floor and -4 at
    // 90 degrees.
    groundVel = Dot(velocity, Direction(groundAngle));
}

void HXBaseObject::EqualizeAirAndGroundVelocity() {
    if (onGround) {
        EqualizeAirVelocityToGroundVelocity();
    } else {
        EqualizeGroundVelocityToAirVelocity();
    }
}

bool HXBaseObject::WithinDegreeRange(float rangeStart, bool rangeStartInclusive, float rangeEnd,
                                     bool rangeEndInclusive, float checkAngle) {
    const float start = WrapAngle(rangeStart);
    float end = WrapAngle(rangeEnd);
    float checked = WrapAngle(checkAngle);
    // A range that passes 360 is unrolled. From 315 to 45 the end becomes 405, so 10 is tested as
    // 370 and lies inside, while 180 becomes 540 and lies outside.
    if (end < start) {
        end += 360;
        if (checked < start) checked += 360;
    }
    return (rangeStartInclusive ? checked >= start : checked > start) &&
           (rangeEndInclusive ? checked <= end : checked < end);
}

bool HXBaseObject::OnScreen(float topOffset, float bottomOffset, float rightOffset, float leftOffset) const {
    const HXCamera& view = *HXCamera::stageCamera;
    return position.y < view.top + topOffset && position.y > view.bottom + bottomOffset &&
           position.x < view.right + rightOffset && position.x > view.left + leftOffset;
}

bool HXBaseObject::IsNearView(float margin) const {
    return HXCamera::stageCamera->View().Grown(Vec2(margin)).Contains(position);
}

void HXBaseObject::ResetSensorsDebugCollision() {
    // Without marks there is nothing to reset, and the loop below would allocate the sensor set of
    // an object that has never used it.
    if (debugColliders.empty()) return;
    for (HXSensor& sensor : collisionSensors) sensor.debugCollision = false;
}

void HXBaseObject::DrawColliders() {
    const Vec2 kCorners[] = {{-4, 4}, {4, 4}, {4, -4}, {-4, -4}};
    while (debugColliders.Count() < SENSOR_COUNT) debugColliders.push_back(MakeSensorMark(object->Layer()));
    for (int i = 0; i < SENSOR_COUNT; ++i) {
        Array<Vec3>& points = debugColliders[i]->points;
        // Cleared before the check, so a sensor that no longer collides loses its square.
        points.clear();
        if (!collisionSensors[i].debugCollision) continue;
        for (const Vec2 corner : kCorners) points.emplace_back(collisionSensors[i].start + corner, -2);
    }
}

void HXBaseObject::DestroyDebugColliders() {
    for (const Ref<LineRenderer>& mark : debugColliders) {
        if (mark) Destroy(mark->object);
    }
    debugColliders.clear();
}

}  // namespace headlong
