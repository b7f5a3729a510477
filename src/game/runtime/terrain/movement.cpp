/*
 * Moves a body through one frame against the terrain. The entry method clears the contacts of the
 * last frame, then takes one of three ways: free movement without terrain, a pass along the
 * surface, or a pass through the air. The body's own collider is off while that way runs and on
 * again for what follows, which is conveyors and then the check for terrain inside the body. One
 * log is handed through the passes and finished last.
 */
#include "engine/physics/collider.hpp"
#include "game/runtime/stage/stage_time.hpp"
#include "game/runtime/terrain/collision_log.hpp"
#include "game/runtime/terrain/conveyor_push.hpp"
#include "game/runtime/terrain/sensors.hpp"
#include "game/runtime/terrain/terrain_passes.hpp"

namespace headlong {
namespace {

void ForgetContacts(HXBaseObject& body) {
    body.colliderWall = body.colliderRoof = body.colliderGround = nullptr;
    for (HXSensor& sensor : body.collisionSensors) SetTouching(sensor, false);
}

void MoveFreely(HXBaseObject& body) {
    // The ground speed is a single number along the surface, so it is turned into a velocity
    // first: a groundVel of 5 at angle 0 gives (5, 0).
    if (body.onGround) body.velocity = Direction(body.groundAngle) * body.groundVel;
    body.position += body.velocity * StageTime::deltaTime;
}

void MoveOnGround(HXBaseObject& body, CollisionLog& log) {
    log.Line("Object is onGround, groundAngle = {}", body.groundAngle);
    {
        const CollisionLog::Indent indent(log);
        GroundCollision(body, true, log);
    }
    // This comes after the collision pass, so the fallback replaces whatever speed that pass left
    // and takes effect in the next frame's move. The timer may end below zero, which the test
    // treats as run out.
    if (body.groundFallbackTimer > 0) {
        body.groundVel = body.groundFallback;
        body.groundFallbackTimer -= StageTime::deltaTime;
        log.Line("groundFallback = {} is applied, groundFallbackTimer is now at {}", body.groundFallback,
                 CollisionLog::Precise{body.groundFallbackTimer});
    }
}

void MoveInAir(HXBaseObject& body, CollisionLog& log) {
    log.Line("Object is not onGround, groundAngle = {}", body.groundAngle);
    const CollisionLog::Indent indent(log);
    body.sensorAngle = body.groundAngle;
    AirCollision(body, log);
}

HXHitBox SensorBox(const HXBaseObject& body) {
    return {.left = body.sensorOffsetX - body.halfWidth,
            .top = body.sensorOffsetY + body.halfHeight,
            .right = body.sensorOffsetX + body.halfWidth,
            .bottom = body.sensorOffsetY - body.halfHeight,
            .enabled = true};
}

}  // namespace

void HXBaseObject::Process360Movement() {
    ForgetContacts(*this);
    if (colliderBody) colliderBody->SetEnabled(false);
    HXBaseObject::SavePreviousFrameValues();
    CollisionLog log(*this);

    if (!terrainCollision) {
        MoveFreely(*this);
    } else if (onGround) {
        MoveOnGround(*this, log);
    } else {
        MoveInAir(*this, log);
    }

    if (colliderBody) colliderBody->SetEnabled(true);
    mustRotate = false;
    // onGround is read afresh here, so a body that landed in this very frame is already pushed.
    if (onGround && pushByConveyors) pushByConveyors(*this, SensorBox(*this));
    if (playerTerrainCheck && terrainCollision) TerrainCheck(*this);
    log.Finish(*this);
}

}  // namespace headlong
