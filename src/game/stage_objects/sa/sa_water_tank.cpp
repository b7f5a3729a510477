#include "game/stage_objects/sa/sa_water_tank.hpp"

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/physics/collider.hpp"
#include "game/gimmicks/riders.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

DESCRIBE_CLASS(SAWaterTank, HXBaseObject) {
    FIELDS(pathWaypoints, startWaypoint, stopDuration, moveSpeed, deactivateAtEnd);
}

void SAWaterTank::CheckContent(const Node& where) const {
    StageObject::CheckContent(where);
    if (pathWaypoints.Count() == 0) where.ReportAt("pathWaypoints", "a tank with no waypoints goes nowhere");
    if (startWaypoint < 0)
        where.ReportAt("startWaypoint", "the first trip counts from a waypoint of the list");
    if (moveSpeed <= 0) where.ReportAt("moveSpeed", "a tank that does not move never ends its trip");
}

void SAWaterTank::Begin() {
    colliderPlatform = object->GetAll<Collider>();
    start = Vec2(object->Position());
    state = &SAWaterTank::State_Stop;
    currentWaypoint = startWaypoint;
    StageObject::Begin();
    // It runs only while the stage's range activation has it on.
    object->SetActive(false);
}

void SAWaterTank::Tick() {
    if (HXStage::IsPaused()) return;
    state.Run(*this);
}

void SAWaterTank::State_Stop() {
    movementTimer += HXStage::deltaTime;
    if (movementTimer < stopDuration) return;
    movementTimer = 0;
    ++currentWaypoint;
    state = &SAWaterTank::State_MoveForward;
}

void SAWaterTank::State_MoveForward() {
    const Vec2 from = Waypoint(currentWaypoint - 1);
    const Vec2 to = Waypoint(currentWaypoint);
    // A leg of no length is done at once: the share comes out infinite and is clamped.
    const float share = moveSpeed / Distance(from, to) * HXStage::deltaTime;
    movementTimer = Clamp(movementTimer + share, 0.0f, 1.0f);
    const Vec2 before = position;
    position = from + (to - from) * movementTimer;
    // Its lid must stand where the tank now is before the riders, who step after it, look for their floor.
    UpdateTransform();
    PlatformCollision(before - position);
    if (movementTimer < 1) return;
    movementTimer = 0;
    if (++currentWaypoint >= pathWaypoints.Count()) EndTrip();
}

Vec2 SAWaterTank::Waypoint(int index) const {
    return start + pathWaypoints[Min(index, pathWaypoints.Count() - 1)];
}

void SAWaterTank::EndTrip() {
    state = &SAWaterTank::State_Stop;
    currentWaypoint = 0;
    // Back where it was placed in one jump, leaving its riders at the end of the line.
    position = start;
    if (!deactivateAtEnd) return;
    activationMode = NEVER_ACTIVE;
    object->SetActive(false);
}

void SAWaterTank::PlatformCollision(Vec2 platformDelta) {
    for (const Ref<Collider>& platform : colliderPlatform) {
        if (!platform) continue;
        for (HXPlayer& player : HXPlayer::Active()) {
            if (player.colliderGround == platform) Riders::CarryRider(player, -platformDelta);
        }
    }
}

}  // namespace headlong
