/*
 * Each tick finds one rider, drifts the raft by the tilt it already has, then works out the new
 * tilt from where the rider stands and carries the rider along. Carrying goes through
 * `playerProxy`, a child of the raft: it is put at the rider's place before the raft moves and
 * read back after the raft has moved and turned. The object's pose holds the true place and angle,
 * and `position` is copied from it last.
 */
#include "game/stage_objects/tg/tg_tilt_raft.hpp"

#include <algorithm>

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/scalar.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/world.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

DESCRIBE_CLASS(TGTiltRaft, HXBaseObject) {
    FIELDS(maxAngle, tiltRate, moveDistance, startOffset, moveSpeed, deadZone);
}

void TGTiltRaft::CheckContent(const Node& where) const {
    StageObject::CheckContent(where);
    if (!object->Get<BoxCollider>()) where.Report("a raft needs a BoxCollider for its deck");
    if (maxAngle <= 0) where.ReportAt("maxAngle", "a raft's tilt needs a limit above 0");
    if (deadZone <= 0) where.ReportAt("deadZone", "a raft needs a middle above 0, or it never levels out");
}

void TGTiltRaft::Begin() {
    col = object->Get<BoxCollider>();
    platWidth = col ? col->Size().x * 0.5f : 0;
    playerProxy = CreateObject("PLAYER POSITION PROXY", object);
    // It moves and turns by its pose, which its position is read back from.
    allowFloatPositions = true;
    startX = object->Position().x;
    object->SetPosition(startX + startOffset, object->Position().y);
    position = Vec2(object->Position());
    StageObject::Begin();
}

HXPlayer* TGTiltRaft::GetPlayerTouchingThis() {
    HXPlayer* standing = nullptr;
    for (HXPlayer& player : HXPlayer::Active()) {
        if (!player.IsKOdUnrecoverably() && col && player.colliderGround == col) standing = &player;
    }
    return standing;
}

float TGTiltRaft::Tilt() const {
    const float e = object->Angle();
    // An angle of 350 degrees is a tilt of -10.
    return e > 180 ? e - 360 : e;
}

float TGTiltRaft::EasedToLevel(float tilt) const {
    // The step shrinks with the tilt, so the raft nears level without swinging over: by default a
    // tilt of 15 loses 5 degrees per second and one of 7.5 loses 2.5.
    return tilt + tilt / maxAngle * -tiltRate * HXStage::deltaTime / HXStage::kTicksPerSecond;
}

void TGTiltRaft::Tick() {
    const float dt = HXStage::deltaTime;
    // Cleared on the last rider before the new search, so a hero who has stepped off does not keep
    // the flag.
    if (targetPlayer) targetPlayer->disablePositionSnap = false;
    targetPlayer = GetPlayerTouchingThis();
    HXPlayer* const rider = targetPlayer.Get();
    if (rider) {
        rider->disablePositionSnap = true;
        playerProxy->SetPosition(Vec2(rider->object->Position()));
    }
    const float e = object->Angle();
    float b = Tilt();
    // A full tilt of 15, left side down, gives -1: by default a drift of 5 pixels a tick to the
    // left.
    moveSpeedPercentage = -b / maxAngle;
    const float low = std::min(startX, startX + moveDistance);
    const float high = std::max(startX, startX + moveDistance);
    const Vec3 at = object->Position();
    object->SetPosition(Clamp(at.x + moveSpeed * moveSpeedPercentage * dt, low, high), at.y);
    if (rider) {
        const float x = object->Position().x;
        // Positive means that the rider is left of the middle. Without a collider `platWidth` is
        // 0, but then no rider is found and this is not reached.
        const float c = (x - rider->position.x) / platWidth;
        if (c > -deadZone && c < deadZone) {
            b = EasedToLevel(b);
        } else {
            // It tips towards the rider's side, the faster the further out the rider stands.
            const float s = Sign(c);
            b += tiltRate * (x + s * deadZone * platWidth - rider->position.x) / (platWidth / deadZone) * dt /
                 60;
        }
        b = Clamp(b, -maxAngle, maxAngle);
        object->SetAngle(b);
        rider->position = Vec2(playerProxy->Position());
        rider->object->SetPosition(rider->position);
        rider->angle += b - e;
    } else {
        object->SetAngle(Clamp(EasedToLevel(b), -maxAngle, maxAngle));
    }
    position = Vec2(object->Position());
}

}  // namespace headlong
