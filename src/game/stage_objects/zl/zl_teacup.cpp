/*
 * Moves the cup through a loop of respawn, descent and slide, and shifts its riders by the
 * distance each step covered. Step changes the phase and hands back the old position, which Tick
 * needs to work out that distance.
 */
#include "game/stage_objects/zl/zl_teacup.hpp"

#include "engine/content/description.hpp"
#include "engine/physics/collider.hpp"
#include "game/gimmicks/riders.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

DESCRIBE_CLASS(ZLTeacup, HXBaseObject) {
    FIELDS(startOffset, floorOffset, endingPoint);
}

void ZLTeacup::Begin() {
    start = Vec2(object->Position());
    // Without an offset the phase stays RESPAWN, so the first tick puts the cup at the top.
    if (startOffset.x != 0) {
        object->Translate(startOffset);
        phase = DESCENDING;
    }
    colliderPlatform = object->Get<Collider>();
    StageObject::Begin();
    object->SetActive(false);
}

void ZLTeacup::Tick() {
    const Vec2 old = Step();
    if (!colliderPlatform) return;
    for (HXPlayer& player : HXPlayer::Active()) {
        // A rider pressed against a wall is left behind rather than pushed into it.
        if (player.colliderGround == colliderPlatform && !player.colliderWall)
            Riders::CarryRider(player, position - old);
    }
}

Vec2 ZLTeacup::Step() {
    const float d = Way();
    const float t = HXStage::deltaTime;
    switch (phase) {
        case RESPAWN:
            // A jump back to the top, which takes nobody with it.
            position = start + Vec2(kRespawnFrom.x * d, kRespawnFrom.y);
            phase = DESCENDING;
            // Returning the new position makes the riders' move zero.
            return position;
        case DESCENDING: {
            const Vec2 old = position;
            position += Vec2(kSpeed * d * t, -kSpeed / 2 * t);
            // Landing snaps x as well as y. The glide falls 1 for every 2 across and passes
            // through the start, so a floorOffset of (200, -100) lands with no sideways jump.
            if (position.y <= start.y + floorOffset.y) {
                position = start + floorOffset;
                phase = SLIDING;
            }
            return old;
        }
        case SLIDING: {
            const Vec2 old = position;
            position.x += kSpeed * d * t;
            const float end = start.x + endingPoint.x;
            if (d < 0 ? position.x <= end : position.x >= end) phase = RESPAWN;
            return old;
        }
        default: return position;
    }
}

}  // namespace headlong
