/*
 * Turns a knock into a vertical move bounded on both sides of the rest height, then waits and
 * drifts back. Each tick runs Move first and MeetPlayers after it, with the distance really moved,
 * so that riders shift by the same amount as the platform. Begin has to run before that, since it
 * records the rest height and builds the solid box that both Touches and MeetPlayers use.
 */
#include "game/stage_objects/bf/bf_pushable_platform.hpp"

#include <algorithm>

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/scalar.hpp"
#include "engine/physics/collider.hpp"
#include "game/gimmicks/riders.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

DESCRIBE_CLASS(BFPushablePlatform, HXBaseObject) {
    FIELDS(pushYOffset, retractionDelay, retractionSpeed);
}

void BFPushablePlatform::CheckContent(const Node& where) const {
    if (!object->Get<BoxCollider>())
        where.Report("a pushable platform needs a box collider, which is also its solid box");
    if (object->tag != HXResources::STR_TAG_TERRAINSOLID)
        where.Report(
            "a pushable platform is tagged \"Terrain Solid\", so that a knock cannot shut a hero in it");
    if (pushYOffset <= 0) where.ReportAt("pushYOffset", "a platform with no room to move cannot be knocked");
}

void BFPushablePlatform::Begin() {
    pivotPos = position;
    colliderPlatform = object->Get<Collider>();
    if (const Ref<BoxCollider> box = object->Get<BoxCollider>()) {
        // The edges are offsets from the platform's position, so the box follows the platform
        // without being rebuilt.
        const Vec2 offset = box->Offset();
        const Vec2 half = box->Size() / 2.0f;
        hbSolid = {.left = offset.x - half.x,
                   .top = offset.y + half.y,
                   .right = offset.x + half.x,
                   .bottom = offset.y - half.y,
                   .enabled = true};
    }
    StageObject::Begin();
}

bool BFPushablePlatform::Touches(Vec2 at, float radius) const {
    if (!hbSolid.enabled) return false;
    // The point of the box closest to the blow's centre. A centre inside the box is its own
    // nearest point, so its distance is 0.
    const Vec2 nearest(Clamp(at.x, position.x + hbSolid.left, position.x + hbSolid.right),
                       Clamp(at.y, position.y + hbSolid.bottom, position.y + hbSolid.top));
    return Length(at - nearest) <= radius;
}

void BFPushablePlatform::Tick() {
    const Vec2 was = position;
    Move();
    MeetPlayers(position - was);
}

void BFPushablePlatform::Move() {
    const float dt = HXStage::deltaTime;
    // Three phases, picked by what is left over: a speed, then a wait, then the drift. A new
    // `velocity.y` interrupts the other two at once.
    if (velocity.y != 0) {
        position.y += velocity.y * dt;
        const float top = pivotPos.y + pushYOffset;
        const float bottom = pivotPos.y - pushYOffset;
        // With a rest height of 500 and an offset of 120 the range is 380 to 620: a step to 631 is
        // put back to 620, the speed is dropped and the wait begins.
        if (position.y > top || position.y < bottom) {
            position.y = Clamp(position.y, bottom, top);
            velocity.y = 0;
            pushTimer = retractionDelay;
        }
    } else if (pushTimer > 0) {
        pushTimer -= dt;
    } else {
        position.y = MoveTowards(position.y, pivotPos.y, retractionSpeed * dt);
    }
}

void BFPushablePlatform::MeetPlayers(Vec2 displacement) {
    if (!colliderPlatform || !HXPlayer::IsRegistered()) return;
    const bool solid = object->tag == HXResources::STR_TAG_TERRAINSOLID;
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.colliderGround == colliderPlatform) Riders::CarryRider(player, displacement);
        // A knocked-out hero is still carried, but gets no response from the solid box.
        if (solid && !player.IsKOd(false)) Riders::SolidBoxResponse(*this, hbSolid, player);
    }
}

}  // namespace headlong
