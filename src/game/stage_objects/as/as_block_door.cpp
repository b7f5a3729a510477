/*
 * Runs a door through three states: closed, opening and done. While closed it pushes players out
 * of boxes built once in Begin, and compares keysCollected, which the key blocks raise themselves,
 * with the number of keys. Opening shakes it round startY, then lifts it to startY + openOffset,
 * where the last state leaves it.
 */
#include "game/stage_objects/as/as_block_door.hpp"

#include <cmath>

#include "engine/content/description.hpp"
#include "engine/physics/collider.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/stage_objects/as/as_block_door_key.hpp"

namespace headlong {
namespace {

constexpr float kPushInset = 4;  ///< Each push box is this much narrower on each side than its collider.
constexpr float kShakeHeight = 2;
constexpr float kShakeRate = 2;  ///< Radians per tick.

// The box is relative to the door, in the order left, top, right, bottom, with y upward. A
// collider 32 wide, centred on 0, gives -12 to 12.
HXHitBox PushBoxOf(const BoxCollider& box, Vec2 at) {
    const Vec2 centre = at + box.Offset();
    const Vec2 half = box.Size() / 2.0f;
    return {centre.x - half.x + kPushInset, centre.y + half.y, centre.x + half.x - kPushInset,
            centre.y - half.y, true};
}

}  // namespace

DESCRIBE_CLASS(ASBlockDoor, HXBaseObject) {
    FIELDS(keys, openOffset);
}

void ASBlockDoor::Begin() {
    state = &ASBlockDoor::State_Default;
    hbPush.clear();
    if (const Ref<BoxCollider> own = object->Get<BoxCollider>()) hbPush.push_back(PushBoxOf(*own, Vec2(0)));
    for (Object* const child : object->Children()) {
        if (const Ref<BoxCollider> box = child->Get<BoxCollider>())
            hbPush.push_back(PushBoxOf(*box, Vec2(child->LocalPosition())));
    }
    StageObject::Begin();
}

void ASBlockDoor::Tick() {
    if (HXStage::objectsRegistered) state.Run(*this);
}

void ASBlockDoor::State_Default() {
    // With no keys listed the door opens on its first running tick. PushBack still runs once more
    // on the tick that opens it.
    if (keysCollected >= keys.Count()) TakeTheKeys();
    PushBack();
}

void ASBlockDoor::TakeTheKeys() {
    for (const Ref<ASBlockDoorKey>& key : keys) {
        if (!key) continue;
        key->allowFloatPositions = true;
        key->object->SetParent(object);
    }
    startY = position.y;
    // Stays active through the whole opening; State_Open sets the range back once it is up.
    activationMode = ALWAYS_ACTIVE;
    state = &ASBlockDoor::State_Open;
}

void ASBlockDoor::PushBack() {
    if (direction != FACING_LEFT) return;
    for (HXPlayer& player : HXPlayer::Active()) {
        for (const HXHitBox& box : hbPush) {
            // Overlaps add up: a player in two boxes is moved 32 pixels per tick toward negative
            // x.
            if (HXCollision::CheckAABB(*this, box, player, player.hbTouch))
                player.position.x -= kPush * HXStage::deltaTime;
        }
    }
}

void ASBlockDoor::State_Open() {
    if (genericTimer < kShakeTicks) {
        genericTimer += HXStage::deltaTime;
        position.y = startY + kShakeHeight * std::sin(kShakeRate * genericTimer);
    } else {
        position.y += kRiseSpeed * HXStage::deltaTime;
    }
    if (position.y < startY + openOffset) return;
    // The last step may overshoot, so the height is set exactly. At 6 pixels per tick, a rise of
    // 192 takes about 33 ticks after the shake.
    position.y = startY + openOffset;
    activationMode = XY_RANGE;
    state = &ASBlockDoor::State_Done;
}

}  // namespace headlong
