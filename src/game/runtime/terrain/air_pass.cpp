/*
 * Moves an airborne body through one step and stops it at walls, floors and roofs. Run places the
 * sensors, casts those for walls along x and those for the floor or roof along y, cuts the planned
 * move to what they hit, applies it, and lastly corrects the velocity. The casts use world axes,
 * while the choice of sensors and the corrections go by `fall`, the velocity turned into the frame
 * of the body's gravity. A landing goes on into GroundCollision within the same step.
 */
#include "engine/physics/casts.hpp"
#include "game/runtime/stage/stage_time.hpp"
#include "game/runtime/terrain/collision_log.hpp"
#include "game/runtime/terrain/sensors.hpp"
#include "game/runtime/terrain/sheer_face.hpp"
#include "game/runtime/terrain/terrain_passes.hpp"
#include "game/runtime/terrain/terrain_tags.hpp"

namespace headlong {
namespace {

/// Gentle slopes keep the speed across; on steeper ones a fall that is faster becomes a slide downhill.
float LandingSpeed(Vec2 velocity, float groundAngle) {
    constexpr float kSlideOnSlope = 0.84f;
    if (groundAngle < 30 || groundAngle > 330) return velocity.x;
    const float share = groundAngle < 60 || groundAngle > 300 ? kSlideOnSlope : 1;
    // The sign points the slide downhill: falling at (2, -10) onto 45 degrees gives -8.4, which
    // outweighs the 2, and onto 315 degrees it gives 8.4.
    const float slide = (groundAngle < 180 ? share : -share) * velocity.y;
    return Abs(velocity.x) > Abs(slide) ? velocity.x : slide;
}

/// Pixels a tick along a sheer face that hold a body there.
constexpr float kHoldingSpeed = 3;

/// Whether a surface stands up enough for that sensor to take it for a wall.
bool IsUprightFor(int sensor, Vec2 normal) {
    constexpr float kFlattestAtCorner = 0.9f;
    // Up to kMiddleRight any surface but a level one passes. The sensors above that index need
    // about 26 degrees of tilt, so a normal.y of 0.95 is a wall to the first group and not to the
    // second.
    return Abs(normal.y) < (sensor <= Sensor::kMiddleRight ? 1 : kFlattestAtCorner);
}

class AirPass {
public:
    AirPass(HXBaseObject& mover, CollisionLog& stepLog)
        : body(mover),
          log(stepLog),
          fall(Rotated(mover.velocity, -mover.gravityAngle)),
          isRising(fall.y > 0) {}

    void Run() {
        PositionSensorsInAir(body);
        body.destination = body.velocity * StageTime::deltaTime;
        log.Line("Starting air destination = {}", body.destination);

        const int wall = FindWall();
        // StopAtWall replaces the x of the move and MeetFloorOrRoof its y, so a body in a corner
        // is held on both axes.
        if (wall != Sensor::kNone) StopAtWall(wall);
        const int vertical = FindFloorOrRoof();
        const Ref<Collider> floorOrRoof = vertical != Sensor::kNone ? MeetFloorOrRoof(vertical) : nullptr;

        // The move comes before the velocity, because Land may replace the position and runs a
        // ground pass that starts from it.
        body.position += body.destination;
        log.Line("Object moved in air with destination = {}, now in position {}", body.destination,
                 body.position);
        if (wall != Sensor::kNone || floorOrRoof) CorrectVelocity(wall != Sensor::kNone, floorOrRoof);
    }

private:
    void Cast(HXSensor& sensor, Vec2 move) const {
        sensor.end = sensor.start + move;
        sensor.result = Physics::LineCast(sensor.start, sensor.end, body.collisionLayer);
    }

    int FindWall() {
        const CollisionLog::Indent indent(log);
        const WallSensors sensors = WallSensors::Towards(fall.x);
        NearestSensor nearest;
        for (int i = sensors.first; i <= Sensor::kHighRight; i += sensors.stride) {
            HXSensor& sensor = body.collisionSensors[i];
            Cast(sensor, {body.destination.x, 0});
            SetTouching(sensor, IsWallFor(i, sensor.result) && IsUprightFor(i, sensor.result.normal));
            if (!sensor.collision) continue;
            log.Line("Wall collision on sensor {}: {}", i, sensor.result);
            nearest.Offer(i, sensor.result.point - sensor.start);
        }
        return nearest.Chosen();
    }

    void StopAtWall(int wall) {
        const HXSensor& sensor = body.collisionSensors[wall];
        // With the sensor at x = 100 and the wall at 104, a move of 9 becomes 4. The y is kept, so
        // the body still falls or rises along the wall.
        const Vec2 toWall(sensor.result.point.x - sensor.start.x, body.destination.y);
        log.Line("selSensor for walls is {}, destination altered from {} to {}", wall, body.destination,
                 toWall);
        body.colliderWall = sensor.result.collider;
        body.destination = toWall;
    }

    int FindFloorOrRoof() {
        const CollisionLog::Indent indent(log);
        const int first = isRising ? Sensor::kRoofLeft : Sensor::kFloorLeft;
        const int last = isRising ? Sensor::kRoofRight : Sensor::kFloorRight;
        NearestSensor nearest;
        for (int i = first; i <= last; ++i) {
            HXSensor& sensor = body.collisionSensors[i];
            Cast(sensor, {0, body.destination.y});
            SetTouching(sensor, static_cast<bool>(sensor.result));
            if (!sensor.collision) continue;
            log.Line("{} collision on sensor {}: {}", isRising ? "Roof" : "Floor", i, sensor.result);
            // A vertical face counts as touched, but it offers no height to stop at.
            if (Abs(sensor.result.normal.x) < 1) nearest.Offer(i, sensor.result.point - sensor.start);
        }
        return nearest.Chosen();
    }

    /// Returns what stopped the body: nothing, when it passes through a platform.
    Ref<Collider> MeetFloorOrRoof(int vertical) {
        const HXSensor& sensor = body.collisionSensors[vertical];
        const CastHit& hit = sensor.result;
        log.Line("selSensor for {} is {}, closest collider's tag is {}", isRising ? "roof" : "floor",
                 vertical, hit.collider);
        // A platform stops a body that is falling. At fall.y = 0 the floor sensors are cast, yet a
        // platform does not hold the body.
        const bool stops = !IsPlatform(hit) || fall.y < 0;
        const float angle = GroundAngleOf(hit.normal);
        if (stops) {
            const Vec2 toSurface(body.destination.x, hit.point.y - sensor.start.y);
            log.Line(isRising ? "destination is altered from {} to {}"
                              : "destination is altered from {} to {}, groundAngle is altered from {} to {}",
                     body.destination, toSurface, body.groundAngle, angle);
            body.destination = toSurface;
            if (!isRising) body.groundAngle = angle;
            landing = hit;
        }
        if (isRising) {
            log.Line("ceilingAngle is altered from {} to {}", body.ceilingAngle, angle);
            // Noted even for a platform that the body passes through on its way up.
            body.ceilingAngle = angle;
        }
        return stops ? hit.collider : nullptr;
    }

    void CorrectVelocity(bool hitWall, Ref<Collider> floorOrRoof) {
        log.Line(
            "Adjusting the original velocity due to collisions; tempVel set to {}{}", fall,
            hitWall ? " but its x set to 0.0 due to wall collision, along with groundVel set to 0.0" : "");
        // Cleared before Land, so LandingSpeed sees no speed across, but a steep slope can still
        // turn the fall into a slide.
        if (hitWall) fall.x = body.groundVel = 0;
        if (floorOrRoof && !isRising) return Land(floorOrRoof);
        if (floorOrRoof) {
            log.Line("Roof collision detected, tempVel's y set to 0.0");
            body.colliderRoof = floorOrRoof;
            fall.y = 0;
        }
        SetVelocity(Rotated(fall, body.gravityAngle));
    }

    void Land(Ref<Collider> floor) {
        body.colliderGround = floor;
        // The ground pass below tests no walls, so a wall met in this step would otherwise stay
        // set.
        body.colliderWall = nullptr;
        body.onGround = true;
        body.groundVel = LandingSpeed(fall, body.groundAngle);
        log.Line("Ground collision detected, according to groundAngle = {} groundVel is set to {}",
                 body.groundAngle, body.groundVel);
        SetVelocity(Direction(body.groundAngle) * body.groundVel);
        if (body.seatsOnSheerFaces && IsSheer(body.groundAngle) && Abs(body.groundVel) < kHoldingSpeed)
            SeatOnFace();

        log.Line("AirCollision() transferring to GroundCollision(false)");
        // Spends groundVel on a move along the floor. The pass may find no grip and clear onGround
        // again, so a body need not be on the ground after Land.
        GroundCollision(body, false, log);
        log.Line("AirCollision() continuing from GroundCollision(false)");
    }

    /// Upright, it touched the face with the corner of its feet, and its body is half in the face.
    void SeatOnFace() {
        const Vec2 right = Direction(body.groundAngle);
        const Vec2 up(-right.y, right.x);
        const Vec2 offset(body.sensorOffsetX * Sign(body.scale.x), body.sensorOffsetY);
        // Puts the point at the sensor offset halfHeight away from the face. At 90 degrees right
        // is (0, 1) and up is (-1, 0), so with no offset, a hit at (100, 50) and a halfHeight of
        // 20 give (80, 50).
        const Vec2 seat = landing.point + up * body.halfHeight - right * offset.x - up * offset.y;
        log.Line("Too slow for a sheer face, position altered from {} to {}", body.position, seat);
        body.position = seat;
        body.sensorAngle = body.groundAngle;
        // Makes the ground pass take groundAngle for its sensors even at a speed of 0.
        body.mustRotate = true;
    }

    void SetVelocity(Vec2 velocity) {
        log.Line("Altering velocity according to tempVel = {} from {} to {}", fall, body.velocity, velocity);
        body.velocity = velocity;
    }

    HXBaseObject& body;
    CollisionLog& log;
    Vec2 fall;  ///< The velocity as the body's gravity sees it.
    // Initialised from `fall`, which must stay declared above it. It keeps its value when
    // CorrectVelocity changes `fall`.
    const bool isRising;
    CastHit landing;  ///< Where a floor sensor met the surface it lands on.
};

}  // namespace

void AirCollision(HXBaseObject& body, CollisionLog& log) {
    log.Line("AirCollision() begins");
    {
        const CollisionLog::Indent indent(log);
        AirPass(body, log).Run();
    }
    log.Line("AirCollision() ends");
}

}  // namespace headlong
