#pragma once

#include "game/runtime/hx_base_object.hpp"

namespace headlong {

/// The places in `HXBaseObject::collisionSensors`. Left and right are the body's own.
namespace Sensor {
enum : int {
    kNone = -1,
    kFloorLeft,
    kFloorCentre,
    kFloorRight,
    kFloorHalfLeft,  ///< This and the next are used on the ground only.
    kFloorHalfRight,
    kMiddleLeft,
    kMiddleRight,
    kLowLeft,
    kLowRight,
    kHighLeft,
    kHighRight,
    kRoofLeft,  ///< The roof sensors are used in the air only.
    kRoofCentre,
    kRoofRight,
};
}  // namespace Sensor

/// Turned by `sensorAngle`, from which it also sets `quadrant`.
void PositionSensorsOnGround(HXBaseObject& body);
/// Upright, and only their starts.
void PositionSensorsInAir(HXBaseObject& body);

/// 0 for a floor, 90 for a wall that faces left; from -180 to 180.
inline float SurfaceAngle(Vec2 normal) {
    return -Atan2Deg(normal.x, normal.y);
}

/// The same as a body keeps it: from 0 up to 360.
inline float GroundAngleOf(Vec2 normal) {
    return WrapAngle(SurfaceAngle(normal) + 360);
}

inline void SetTouching(HXSensor& sensor, bool touching) {
    sensor.collision = sensor.debugCollision = touching;
}

/// The wall sensors that a move needs: those on the side that it goes to, or both sides when it goes nowhere.
struct WallSensors {
    static constexpr float kStandstill = 0.001f;

    int first = Sensor::kMiddleLeft;
    int stride = 1;

    static WallSensors Towards(float speed) {
        if (Abs(speed) < kStandstill) return {};
        return {speed > 0 ? Sensor::kMiddleRight : Sensor::kMiddleLeft, 2};
    }
};

/// Platforms stop nothing from the side. The ground stops only the middle sensors, so that slopes can be
/// climbed; any other obstacle stops them all.
bool IsWallFor(int sensor, const CastHit& hit);

/// Picks the sensor whose hit is nearest; of equals, the first.
class NearestSensor {
public:
    void Offer(int sensor, Vec2 reach) {
        const float squared = Dot(reach, reach);
        if (squared >= nearestSquared) return;
        nearestSquared = squared;
        chosen = sensor;
    }
    int Chosen() const { return chosen; }

private:
    int chosen = Sensor::kNone;
    float nearestSquared = kInfinity;
};

}  // namespace headlong
