/*
 * Runs a crane through a cycle of four states: gather and lift, travel out, drop, travel back.
 * Tick hands control to the current state, and each state picks the next one when its wait or its
 * last leg is done. All four share movementTimer, which counts ticks in the two waiting states and
 * a fraction of a leg in the two travelling ones, so it has to be zero at each change of state.
 * currentWaypoint carries the place on the path from one state to the next.
 */
#include "game/stage_objects/rg/rg_magnet.hpp"

#include <algorithm>

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/scalar.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/world.hpp"
#include "game/gimmicks/riders.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kPartsApart = 5;  ///< Ticks between one part rising and the next.
constexpr float kPartRiseSpeed = 20;
constexpr float kDropsApart = 3;  ///< Ticks between one part dropping and the one before it.
constexpr float kPartGravity = 0.375f;
constexpr float kPartFallLimit = -20;

}  // namespace

DESCRIBE_CLASS(RGMagnet, HXBaseObject) {
    FIELDS(hbTouch, pathWaypoints, stopDuration, moveSpeed, parts, partOffsetStart, partOffsetEnd);
}

// The travelling states read a waypoint and the one before it, so a path of one point has no leg.
void RGMagnet::CheckContent(const Node& where) const {
    if (pathWaypoints.Count() < 2)
        where.ReportAt("pathWaypoints", "a magnet crane needs at least two waypoints to travel between");
}

// Rest heights are recorded before the parts are shifted, because State_Grab raises each part back
// to that height. partGravity and partYStart share their index with parts and are emptied first,
// so a second run leaves them the same length.
void RGMagnet::Begin() {
    partGravity.clear();
    partYStart.clear();
    for (const Ref<Object>& part : parts) {
        const Vec3 at = part->LocalPosition();
        partGravity.push_back(0);
        partYStart.push_back(at.y);
        part->SetLocalPosition(at.x, at.y + partOffsetStart, at.z);
        part->SetActive(false);
    }
    colliderPlatform = object->GetAll<Collider>();
    start = position;
    state = &RGMagnet::State_Grab;
    StageObject::Begin();
    object->SetActive(false);
}

void RGMagnet::Tick() {
    state.Run(*this);
}

void RGMagnet::State_Grab() {
    const float dt = HXStage::deltaTime;
    movementTimer += dt;
    for (int i = 0; i < parts.Count(); ++i) {
        // Part i waits 5 * i ticks, so the third one (i = 2) shows after 10. Its climb is clamped
        // to the rest height.
        if (movementTimer < kPartsApart * static_cast<float>(i)) continue;
        parts[i]->SetActive(true);
        const Vec3 at = parts[i]->LocalPosition();
        parts[i]->SetLocalPosition(at.x, std::min(at.y + kPartRiseSpeed * dt, partYStart[i]), at.z);
    }
    // The index now names the end of the first leg: 0 becomes 1, and State_MoveForward runs from
    // waypoint 0 to waypoint 1.
    if (movementTimer >= stopDuration) {
        movementTimer = 0;
        ++currentWaypoint;
        state = &RGMagnet::State_MoveForward;
        activationMode = ALWAYS_ACTIVE;
    }
    for (HXPlayer& player : HXPlayer::Active()) Lift(player);
}

void RGMagnet::Lift(HXPlayer& player) const {
    if (player.IsIn(&HXPlayer::State_Hanging, &HXPlayer::State_Ball) || player.IsKOdOrRecovering(false))
        return;
    if (!HXCollision::CheckAABB(*this, hbTouch, player, player.hbTouch)) return;
    // Speed matters only on the ground; a hero in the air is lifted however fast he moves.
    if (player.onGround && Abs(player.groundVel) > kPassingSpeed) return;
    const float dt = HXStage::deltaTime;
    if (player.state == &HXPlayer::State_Ground) player.ReleaseIntoAir();
    if (player.currentAnimation == "Jumping" && player.velocity.y > 0) player.SetPlayerAnimation("Spring");
    player.jumpReleaseFlag = player.jumpAbilityFlag = false;
    player.boostCount = 0;
    // Running speed becomes horizontal speed, so leaving the ground does not stop him.
    if (player.onGround) {
        player.angle = 0;
        player.onGround = false;
        player.velocity.x = player.groundVel;
    }
    // The cap also slows a hero who is already rising faster than 10.
    player.velocity.y =
        std::min(player.velocity.y - player.gravityStrength * dt + kLiftAcceleration * dt, kTopLiftSpeed);
}

// Advances by a share of the leg, which keeps the pixel speed equal on long and short legs: 4
// pixels per tick over 200 pixels adds 0.02 per tick, 50 ticks in all. The timer is cleared on
// arrival, and whatever the last step had left over is dropped.
bool RGMagnet::Travel(Vec2 from, Vec2 to) {
    const Vec2 was = position;
    // A leg of no length is crossed at once: the step is infinite and the clamp ends it.
    movementTimer = Clamp(movementTimer + moveSpeed / Length(to - from) * HXStage::deltaTime, 0.0f, 1.0f);
    position = from + (to - from) * movementTimer;
    PlatformCollision(was - position);
    if (movementTimer < 1) return false;
    movementTimer = 0;
    return true;
}

void RGMagnet::State_MoveForward() {
    if (!Travel(start + pathWaypoints[currentWaypoint - 1], start + pathWaypoints[currentWaypoint])) return;
    // With three waypoints the index goes 1, 2, 3 and the crane stops at 3, one past the end.
    // State_Release steps it back to 2 for the return.
    if (++currentWaypoint < pathWaypoints.Count()) return;
    state = &RGMagnet::State_Release;
    activationMode = XY_RANGE;
}

void RGMagnet::State_Release() {
    const float dt = HXStage::deltaTime;
    movementTimer += dt;
    const int n = parts.Count();
    for (int i = 0; i < n; ++i) {
        // Parts fall in reverse order: with four of them, part 3 goes after 3 ticks and part 0
        // after 12.
        if (movementTimer < kDropsApart * static_cast<float>(n - i)) continue;
        partGravity[i] = std::max(partGravity[i] - kPartGravity * dt, kPartFallLimit);
        const Vec3 at = parts[i]->LocalPosition();
        parts[i]->SetLocalPosition(at.x, at.y + partGravity[i] * dt, at.z);
        if (at.y + partGravity[i] * dt <= partYStart[i] + partOffsetEnd) PutBack(i);
    }
    if (movementTimer < stopDuration) return;
    // Catches parts still falling when the wait ends, and clears every fall speed, so the next
    // gathering starts from the same offsets.
    for (int i = 0; i < n; ++i) PutBack(i);
    movementTimer = 0;
    --currentWaypoint;
    state = &RGMagnet::State_MoveBackward;
    activationMode = ALWAYS_ACTIVE;
}

void RGMagnet::PutBack(int part) {
    const Vec3 at = parts[part]->LocalPosition();
    parts[part]->SetLocalPosition(at.x, partYStart[part] + partOffsetStart, at.z);
    partGravity[part] = 0;
    parts[part]->SetActive(false);
}

void RGMagnet::State_MoveBackward() {
    if (!Travel(start + pathWaypoints[currentWaypoint], start + pathWaypoints[currentWaypoint - 1])) return;
    // Index 0 means the first waypoint is reached, which is the value State_Grab counts up from.
    if (--currentWaypoint > 0) return;
    state = &RGMagnet::State_Grab;
    activationMode = XY_RANGE;
    PlatformCollision({0, 0});
}

void RGMagnet::PlatformCollision(Vec2 platformDelta) {
    for (const Ref<Collider>& collider : colliderPlatform) {
        if (!collider) continue;
        for (HXPlayer& player : HXPlayer::Active()) {
            // A move from x 100 to 104 arrives as -4, and the minus sign turns it back into +4 for
            // the rider.
            if (player.colliderGround == collider) Riders::CarryRider(player, -platformDelta);
        }
    }
}

}  // namespace headlong
