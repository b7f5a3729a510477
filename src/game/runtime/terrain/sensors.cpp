/*
 * Sets out the points from which a body feels for terrain, and decides which hits count as walls.
 * Both placements start from one table of contact points in the body's own frame, whose order has
 * to match the Sensor enum, since its index picks the sensor. On the ground the points turn with
 * the body; in the air they are only shifted.
 */
#include "game/runtime/terrain/sensors.hpp"

#include <array>

#include "game/runtime/terrain/terrain_tags.hpp"

namespace headlong {
namespace {

constexpr float kCornerInset = 2;
constexpr float kGripDepth =
    12;  ///< How far a floor or roof sensor reaches to either side of the body's edge.

/// Where each sensor touches, from the centre of the body.
std::array<Vec2, HXBaseObject::SENSOR_COUNT> ContactPoints(const HXBaseObject& body) {
    const float w = body.halfWidth;
    const float h = body.halfHeight;
    const float x = w - kCornerInset;
    const float y = h - kCornerInset;
    // clang-format off
    return {{{-x, -h}, {0, -h}, {x, -h}, {-w / 2, -h}, {w / 2, -h},
             {-w, body.wallOffset}, {w, body.wallOffset}, {-w, -y}, {w, -y}, {-w, y}, {w, y},
             {-x, h}, {0, h}, {x, h}}};
    // clang-format on
}

Vec2 CentreOffset(const HXBaseObject& body) {
    // The sideways offset flips with the body: an offset of 3 becomes -3 when scale.x is negative.
    return {body.sensorOffsetX * Sign(body.scale.x), body.sensorOffsetY};
}

}  // namespace

void PositionSensorsOnGround(HXBaseObject& body) {
    const Vec2 right = Direction(body.sensorAngle);
    const Vec2 up(-right.y, right.x);
    const auto inWorld = [&, offset = CentreOffset(body)](Vec2 local) {
        return right * (local.x + offset.x) + up * (local.y + offset.y) + body.position;
    };

    const auto points = ContactPoints(body);
    for (int i = 0; i < HXBaseObject::SENSOR_COUNT; ++i) {
        HXSensor& sensor = body.collisionSensors[i];
        sensor.start = inWorld(points[i]);
        // Wall sensors grip from the body's centre line at their own height, and their end is left
        // as it was.
        if (i >= Sensor::kMiddleLeft && i <= Sensor::kHighRight) {
            sensor.gripStart = inWorld({0, points[i].y});
        } else {
            // The grip runs through the contact point from inside to outside. With a halfHeight of
            // 20, a floor sensor touches at -20, starts at -8 and ends at -32.
            const Vec2 outward(0, i < Sensor::kMiddleLeft ? -kGripDepth : kGripDepth);
            sensor.gripStart = inWorld(points[i] - outward);
            sensor.end = inWorld(points[i] + outward);
        }
    }
    // Adding 45 makes each quadrant reach 45 degrees to both sides of its axis: 44 gives 0, 45
    // gives 1 and 315 gives 0 again. The 360 keeps small negative angles from leaving a negative
    // remainder.
    body.quadrant = (ToInt(body.sensorAngle) + 360 + 45) % 360 / 90;
}

void PositionSensorsInAir(HXBaseObject& body) {
    const auto points = ContactPoints(body);
    const Vec2 centre = body.position + CentreOffset(body);
    for (int i = 0; i < HXBaseObject::SENSOR_COUNT; ++i) body.collisionSensors[i].start = centre + points[i];
}

bool IsWallFor(int sensor, const CastHit& hit) {
    // The comparison relies on the middle sensors coming before the low and high ones in the enum.
    return hit && !IsPlatform(hit) && (sensor <= Sensor::kMiddleRight || !IsSolidTerrain(hit));
}

}  // namespace headlong
