/*
 * Carries objects and one player round with a turning carrier by way of proxies, children of the
 * carrier placed where the bodies are. Build makes them once; BeforeTurn must run before the
 * carrier's angle changes, to note that angle and place the proxies of the player and the enemies;
 * AfterTurn then copies the turned proxy positions back to the bodies. The remaining methods
 * switch components on and off around a turn. They share the records that Build has prepared,
 * since a record's proxy is made there.
 */
#include "game/gimmicks/proxy_carrier.hpp"

#include <algorithm>

#include "engine/content/description.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/world.hpp"
#include "game/gimmicks/climbing/hx_bar_trigger.hpp"
#include "game/gimmicks/climbing/hx_ladder_trigger.hpp"
#include "game/gimmicks/platforms/hx_moving_platform.hpp"
#include "game/gimmicks/rides/hamster_ball.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

DESCRIBE_RECORD(RotTerrainGrabbedObject) {
    FIELDS(name, g, baseObj, keepAngle, isEnemy, disableOnStart, disableOnRotation, disableDuringRotate,
           hbLaunchVector);
}

void ProxyCarrier::Build(Object& carrier, Array<RotTerrainGrabbedObject>& records) {
    carrierObject = &carrier;
    holder = CreateObject("", &carrier);
    holder->SetLocalPosition(Vec3(0));
    // Records without an object are dropped first, so the code after this uses g without a test.
    std::erase_if(records, [](const RotTerrainGrabbedObject& record) { return !record.g; });
    for (RotTerrainGrabbedObject& record : records) {
        if (!record.baseObj) record.baseObj = record.g->Get<HXBaseObject>();
        if (!record.ball) record.ball = record.g->Get<HamsterBall>();
        // A zero vector stands for the ball's own, which is kept here unturned for AfterTurn to
        // rotate.
        if (record.ball && record.hbLaunchVector == Vec2()) record.hbLaunchVector = record.ball->LaunchVector;
        record.proxy = CreateObject(record.name + " Proxy", holder);
        record.proxy->SetPosition(record.g->Position());
        if (const auto ladder = record.g->Get<HXLadderTrigger>()) ladders.push_back(ladder);
        if (const auto bar = record.g->Get<HXBarTrigger>()) bars.push_back(bar);
        if (record.g->Get<HXMovingPlatform>()) record.g->SetParent(&carrier);
    }
    // Gathered after the moving platforms became children, so standing on one of them counts as
    // touching the carrier.
    colliders = carrier.GetAllInChildren<Collider>(Inactive::Include);
    playerProxy = CreateObject("PLAYER POSITION PROXY", &carrier);
}

// The ground collider is left as it was when a body leaves the ground, so it counts only on the ground: a
// rider knocked or jumping off is let go at once.
bool ProxyCarrier::Touches(const HXBaseObject& body) const {
    return std::ranges::any_of(colliders, [&](const Ref<Collider>& collider) {
        return collider && ((body.onGround && body.colliderGround == collider) ||
                            body.colliderWall == collider || body.colliderRoof == collider);
    });
}

float ProxyCarrier::HolderAngle() const {
    return carrierObject ? carrierObject->Angle() : 0;
}

void ProxyCarrier::BeforeTurn(Array<RotTerrainGrabbedObject>& records, float grabRange) {
    for (RotTerrainGrabbedObject& record : records) {
        // An enemy's proxy is placed afresh where the enemy is now; the other proxies keep their
        // place on the carrier from Build.
        if (!record.isEnemy || !record.baseObj) continue;
        record.baseObj->disablePositionSnap = false;
        record.proxy->SetPosition(Vec2(record.g->Position()));
    }
    angleBefore = HolderAngle();

    carriedPlayer = nullptr;
    for (HXPlayer& player : HXPlayer::Active()) {
        // If several players touch, the last one found is carried. The nearest player is tried
        // only if none touches and grabRange is above 0.
        if (Touches(player)) carriedPlayer = &player;
    }
    if (!carriedPlayer && grabRange > 0)
        carriedPlayer = HXStage::FindNearestPlayer(*carrierObject, grabRange);
    if (!carriedPlayer) return;
    carriedPlayer->disablePositionSnap = true;
    playerProxy->SetPosition(Vec2(carriedPlayer->object->Position()));
}

void ProxyCarrier::AfterTurn(Array<RotTerrainGrabbedObject>& records) {
    const float angleAfter = HolderAngle();
    if (carriedPlayer) {
        const Vec2 at = playerProxy->Position();
        carriedPlayer->position = at;
        carriedPlayer->object->SetPosition(at);
        // Turned by the difference, so the player keeps its own tilt: 350 with a turn from 0 to 90
        // becomes 80.
        carriedPlayer->angle = Wrap(carriedPlayer->angle + DeltaAngle(angleBefore, angleAfter), 360);
        carriedPlayer->allowFloatPositions = false;
    }

    for (RotTerrainGrabbedObject& record : records) {
        HXBaseObject* body = record.baseObj.Get();
        if (!body) continue;
        if (record.isEnemy) {
            // An enemy is taken along only if it touches one of the carrier's colliders; otherwise
            // it stays where it is.
            if (!Touches(*body)) continue;
            body->disablePositionSnap = true;
        }
        const Vec2 at = record.proxy->Position();
        body->position = at;
        const auto platform = record.g->Get<HXMovingPlatform>();
        if (platform) {
            platform->SetPivot(at);
            platform->paused = true;
        }
        if (body->allowFloatPositions) record.g->SetPosition(at);
        if (!record.keepAngle) {
            // Unlike the player, an object takes the carrier's angle outright, and whatever angle
            // it had is lost.
            body->angle = angleAfter;
            if (platform) record.g->SetAngle(angleAfter);
        }
        if (record.ball) {
            record.ball->startPos = at;
            record.ball->angle = angleAfter;
            // Only z is replaced, so a tilt about the other axes is kept.
            Vec3 euler = glm::degrees(glm::eulerAngles(record.g->LocalRotation()));
            euler.z = angleAfter;
            record.g->SetLocalEulerAngles(euler);
            // Rotated from the stored vector each time: at 90 and then at 180 the turn is 90 and
            // 180 in all, where turning the live vector would add up to 270.
            record.ball->LaunchVector = Rotated(record.hbLaunchVector, angleAfter);
        }
    }
}

void ProxyCarrier::EnableGrabbedObjects(Array<RotTerrainGrabbedObject>& records, bool enable) {
    for (RotTerrainGrabbedObject& record : records) {
        if (!record.baseObj) continue;
        // Enemies snap to positions again whichever way enable is set; only records with
        // disableDuringRotate follow it.
        if (record.isEnemy) record.baseObj->disablePositionSnap = false;
        if (record.disableDuringRotate) record.baseObj->SetEnabled(enable);
    }
}

// A component that a rest switched off comes back at the other rest, also when its object stayed active.
void ProxyCarrier::SetGrabbedObjectsActiveOnStart(Array<RotTerrainGrabbedObject>& records) {
    for (RotTerrainGrabbedObject& record : records) {
        if (!record.baseObj) continue;
        // A component flagged for one rest is off there and on at the other;
        // SetGrabbedObjectsActiveOnRotate does the same with the two flags swapped.
        if (record.disableOnStart && record.baseObj->IsEnabled()) record.baseObj->SetEnabled(false);
        if (record.disableOnRotation && (!record.g->IsActiveInScene() || !record.baseObj->IsEnabled()))
            record.baseObj->SetEnabled(true);
    }
}

void ProxyCarrier::SetGrabbedObjectsActiveOnRotate(Array<RotTerrainGrabbedObject>& records) {
    for (RotTerrainGrabbedObject& record : records) {
        if (!record.baseObj) continue;
        if (record.disableOnRotation && record.baseObj->IsEnabled()) record.baseObj->SetEnabled(false);
        if (record.disableOnStart && (!record.g->IsActiveInScene() || !record.baseObj->IsEnabled()))
            record.baseObj->SetEnabled(true);
    }
}

}  // namespace headlong
