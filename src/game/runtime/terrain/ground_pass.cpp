/*
 * Moves a body along the ground it stands on. Run splits the distance into short steps; each one
 * looks for a wall, then for a floor at the far end, and snaps the body to that floor and its
 * angle. A wall or a lost floor ends the loop after the step in hand. The speed lives in
 * groundVel, and velocity is derived from it and groundAngle, so the angle must be current
 * whenever velocity is set. AirCollision comes here with the wall test off to finish a landing.
 */
#include "engine/physics/casts.hpp"
#include "game/runtime/stage/stage_time.hpp"
#include "game/runtime/terrain/collision_log.hpp"
#include "game/runtime/terrain/sensors.hpp"
#include "game/runtime/terrain/terrain_passes.hpp"
#include "game/runtime/terrain/terrain_tags.hpp"

namespace headlong {
namespace {

constexpr float kLongestStep = 12;  ///< Pixels; no more than the floor sensors reach.
constexpr int kMostSteps = 1000;    ///< So that a speed gone wrong cannot hang the game.
constexpr float kFallbackTicks = 2;

using Precise = CollisionLog::Precise;

bool IsWallLike(float groundAngle) {
    return (groundAngle > 45 && groundAngle < 135) || (groundAngle > 225 && groundAngle < 315);
}

WallSensors LeadingWallSensors(const HXBaseObject& body) {
    const bool isCarried = Abs(body.groundVel) < WallSensors::kStandstill;
    // A body that a platform carries has next to no groundVel to show its direction. The cosine
    // turns the platform's x into a speed along the ground: at 180 degrees, 3 becomes -3.
    return WallSensors::Towards(isCarried ? body.platformVelocity.x * CosDeg(body.groundAngle)
                                          : body.groundVel);
}

/// What the floor sensors found where a step ends.
struct Footing {
    // Takes in hits that are too steep as well, unlike normalSum, so the nearest may be one
    // without grip.
    NearestSensor nearest;
    Vec2 normalSum;  ///< Of the hits that can be gripped.
    int gripCount = 0;
};

class GroundPass {
public:
    GroundPass(HXBaseObject& mover, bool testWalls, CollisionLog& stepLog)
        : body(mover), log(stepLog), doWalls(testWalls), wallSensors(LeadingWallSensors(mover)) {}

    void Run() {
        const float total = body.groundVel * StageTime::deltaTime;
        // 28 pixels give 2 + 1 = 3 steps of 9.33. The added 1 gives a standing body a step too,
        // which checks that its floor is still there.
        const int stepCount = Min(ToInt(Abs(total) / kLongestStep), kMostSteps) + 1;
        const float stepVel = total / static_cast<float>(stepCount);
        LogPlan(total, stepCount, stepVel);
        for (step = 0; step < stepCount && !isCutShort; ++step) {
            if (stepCount > 1) log.Line("Ground collision starts processing step {}", step);
            Step(stepVel);
        }
        // The last step may have changed groundAngle since it set velocity. After LeaveGround this
        // must be skipped, as the angle is 0 by then and would level the launch.
        if (body.onGround) body.velocity = GroundVelocity();
    }

private:
    Vec2 GroundVelocity() const { return Direction(body.groundAngle) * body.groundVel; }

    CastHit Cast(const HXSensor& sensor) const {
        // The cast starts at gripStart while moves are measured from start, so a hit between the
        // two draws the body back out of the surface.
        return Physics::LineCast(sensor.gripStart, sensor.end, body.collisionLayer);
    }

    void LogPlan(float total, int stepCount, float stepVel) {
        log.Line(stepCount > 1 ? "Ground collision processing of groundVel ({}) over deltaTime ({}) = {} is "
                                 "split into {} steps of stepVel = {}"
                               : "Ground collision processing of groundVel ({}) over deltaTime ({}) = {} is "
                                 "calculated in a single step",
                 body.groundVel, Precise{StageTime::deltaTime}, Precise{total}, stepCount, Precise{stepVel});
    }

    void Step(float stepVel) {
        const CollisionLog::Indent indent(log);
        // At rest the sensors keep their angle, unless mustRotate asks for the turn.
        if (body.groundVel != 0 || body.mustRotate) body.sensorAngle = body.groundAngle;
        body.velocity = GroundVelocity();
        body.destination = Direction(body.sensorAngle) * stepVel;
        log.Line("velocity = {}, step's destination = {}", body.velocity, body.destination);
        PositionSensorsOnGround(body);

        const int wall = doWalls ? FindWall() : Sensor::kNone;
        if (wall != Sensor::kNone) StopAtWall(wall);
        if (!doWalls) StartFallback();

        // Has to follow the wall test, since it shifts the sensors by a move that StopAtWall may
        // have cut.
        const Footing footing = FindFooting();
        const int floor = footing.nearest.Chosen();
        // The nearest hit itself must be gripped; a gentler floor farther off does not save the
        // footing. This also ensures a gripCount of at least 1 for the division in TurnToFloor.
        if (floor != Sensor::kNone && body.collisionSensors[floor].collision) {
            SnapToFloor(floor, wall != Sensor::kNone);
            TurnToFloor(footing);
        } else {
            LeaveGround(floor != Sensor::kNone);
        }

        // A body that has just left the ground still makes this move.
        body.position += body.destination;
        log.Line("Object moved on ground with destination = {}, now in position {}", body.destination,
                 body.position);
    }

    int FindWall() {
        const CollisionLog::Indent indent(log);
        NearestSensor nearest;
        for (int i = wallSensors.first; i <= Sensor::kHighRight; i += wallSensors.stride) {
            HXSensor& sensor = body.collisionSensors[i];
            sensor.end = sensor.start + body.destination;
            if (i <= Sensor::kMiddleRight) {
                log.Line("Wall collision sensor {} gripStart = {}, start = {}, end = {}", i, sensor.gripStart,
                         sensor.start, sensor.end);
            }
            sensor.result = Cast(sensor);
            SetTouching(sensor, IsWallFor(i, sensor.result));
            if (!sensor.collision) continue;
            log.Line("Wall collision on sensor {}: {}", i, sensor.result);
            nearest.Offer(i, sensor.result.point - sensor.gripStart);
        }
        return nearest.Chosen();
    }

    void StopAtWall(int wall) {
        const HXSensor& sensor = body.collisionSensors[wall];
        const Vec2 toWall = sensor.result.point - sensor.start;
        log.Line(
            "selSensor for walls is {}, destination altered from {} to {}; the rest of the steps will be "
            "skipped, final step is {}",
            wall, body.destination, toWall, step);
        body.colliderWall = sensor.result.collider;
        // Run or LeaveGround then derives a velocity of 0 from this. The floor is still tested in
        // this step.
        body.groundVel = 0;
        body.destination = toWall;
        isCutShort = true;
    }

    void StartFallback() {
        // A body that lands without speed keeps the fallback it had.
        if (body.groundVel == 0) return;
        body.groundFallback = body.groundVel;
        body.groundFallbackTimer = kFallbackTicks;
        log.Line("groundFallback set to {}", body.groundFallback);
    }

    bool StandsOnSolidTerrain() {
        for (int i = Sensor::kFloorLeft; i <= Sensor::kFloorHalfRight; ++i) {
            // Runs before FindFooting shifts the sensors, so it tests the ground where the step
            // starts. The result is not stored in the sensor.
            if (!IsSolidTerrain(Cast(body.collisionSensors[i]))) continue;
            log.Line("platformIntersection is enabled");
            return true;
        }
        return false;
    }

    Footing FindFooting() {
        // A platform that juts from a wall must not trip a body that is running up that wall.
        const bool ignoresPlatforms = StandsOnSolidTerrain() && IsWallLike(body.groundAngle);
        const CollisionLog::Indent indent(log);
        Footing footing;
        for (int i = Sensor::kFloorLeft; i <= Sensor::kFloorHalfRight; ++i) {
            HXSensor& sensor = body.collisionSensors[i];
            // `start` must stay behind, because SnapToFloor measures from it and so gets the whole
            // step: from a start of (0, 0), a move of (8, 0) that finds the floor at (8, -1)
            // becomes (8, -1).
            sensor.gripStart += body.destination;
            sensor.end += body.destination;
            sensor.result = Cast(sensor);
            if (!sensor.result) {
                SetTouching(sensor, false);
            } else if (ignoresPlatforms && IsPlatform(sensor.result)) {
                // The hit is not offered, so it cannot be chosen as the floor.
                log.Line("Platform collision of sensor {} is culled in accordance with groundAngle = {}", i,
                         body.groundAngle);
            } else {
                TryToGrip(i, footing);
                footing.nearest.Offer(i, sensor.result.point - sensor.gripStart);
            }
        }
        return footing;
    }

    void TryToGrip(int floor, Footing& footing) {
        HXSensor& sensor = body.collisionSensors[floor];
        const float surfaceAngle = SurfaceAngle(sensor.result.normal);
        const float turn = DeltaAngle(surfaceAngle, body.groundAngle);
        // Both limits are exclusive. groundAngle does not change until TurnToFloor, so each sensor
        // is judged against the same angle.
        SetTouching(sensor, -body.angleGripLimitDecline < turn && turn < body.angleGripLimitIncline);
        if (sensor.collision) {
            footing.normalSum += sensor.result.normal;
            ++footing.gripCount;
            log.Line("Floor collision on sensor {}: {}", floor, sensor.result);
        } else {
            log.Line(
                "Floor of sensor {} is too steep: normal = {}; groundAngle = {}; surface angle = {}; "
                "difference = {}; decline limit = {}; incline limit = {}",
                floor, sensor.result.normal, body.groundAngle, surfaceAngle, turn, body.angleGripLimitDecline,
                body.angleGripLimitIncline);
        }
    }

    void SnapToFloor(int floor, bool hitWall) {
        const HXSensor& sensor = body.collisionSensors[floor];
        const Vec2 toFloor = sensor.result.point - sensor.start;
        body.colliderGround = sensor.result.collider;
        log.Line("selSensor for floor is {}, closest collider's tag is {}", floor, body.colliderGround);
        if (hitWall) {
            // Keeps the floor from lengthening a move that the wall has cut. Against a move of (4,
            // 0), a floor at (4, -3) is refused, 25 to 16, and one at (3, -2) is taken, 13 to 16.
            const bool isShorter = Dot(toFloor, toFloor) < Dot(body.destination, body.destination);
            log.Line("Wall collision is present, destination of {} goes against newDest of {}; {}",
                     body.destination, toFloor,
                     isShorter ? "newDest is smaller and writes itself into destination"
                               : "destination is not bigger and thus remains the same");
            // colliderGround is already set by now, and TurnToFloor still follows.
            if (!isShorter) return;
        } else {
            log.Line("Wall collision is not present, destination is altered from {} to {}", body.destination,
                     toFloor);
        }
        body.destination = toFloor;
    }

    void TurnToFloor(const Footing& footing) {
        // Averaging eases the body over a bend: normals of (0, 1) and (-0.6, 0.8) give (-0.3,
        // 0.9).
        const Vec2 normal = footing.normalSum / static_cast<float>(footing.gripCount);
        const float angle = GroundAngleOf(normal);
        log.Line("Average normal for {} sensor collisions is {}, groundAngle altered from {} to {}",
                 footing.gripCount, normal, body.groundAngle, angle);
        body.groundAngle = angle;
    }

    void LeaveGround(bool isTooSteep) {
        // Taken before groundAngle is cleared. It differs from velocity when a wall has set
        // groundVel to 0 in this step.
        const Vec2 launch = GroundVelocity();
        log.Line("{}; velocity altered from {} to {}",
                 isTooSteep ? "selSensor does not have actual collision, so we're transitioning to air"
                            : "Floor collision is not present",
                 body.velocity, launch);
        log.Line(
            "onGround is set to false, groundAngle is set to 0.0; the rest of the steps will be skipped, "
            "final step is {} ",
            step);
        body.velocity = launch;
        body.onGround = false;
        body.groundAngle = 0;
        isCutShort = true;
    }

    HXBaseObject& body;
    CollisionLog& log;
    const bool doWalls;
    // Chosen once for the whole pass, from groundVel as it was before a wall could clear it.
    const WallSensors wallSensors;
    int step = 0;
    bool isCutShort = false;
};

}  // namespace

void GroundCollision(HXBaseObject& body, bool doWalls, CollisionLog& log) {
    log.Line("GroundCollision({}) begins", doWalls);
    {
        const CollisionLog::Indent indent(log);
        GroundPass(body, doWalls, log).Run();
    }
    log.Line("GroundCollision({}) ends", doWalls);
}

}  // namespace headlong
