#include "game/stage_objects/af/af_keyfish_moveable.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/scalar.hpp"
#include "engine/physics/collider.hpp"
#include "game/gimmicks/riders.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/audio_check.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/stage_objects/af/bean_stalk_seed.hpp"

namespace headlong {

DESCRIBE_CLASS(AFKeyfishMoveable, HXBaseObject) {
    FIELDS(moveSpeed, moveAccel, screenShake, sfxMove, sfxStop, alignWithCheckpointX, alignWithCheckpointY,
           checkpointOffset, container);
}

// An axis that accelerates from rest while the other does not would creep for ever; one with no top speed
// never arrives at all, and the block rumbles and shakes the view the whole stage long.
void AFKeyfishMoveable::CheckContent(const Node& where) const {
    const bool accelerates = moveAccel.x > 0 || moveAccel.y > 0;
    for (int axis = 0; axis < 2; ++axis) {
        const char* name = axis == 0 ? "x" : "y";
        if (moveSpeed[axis] < 0)
            where.ReportAt("moveSpeed",
                           fmt::format("a moveable block's `moveSpeed` {} cannot be negative", name));
        if (accelerates && moveSpeed[axis] > 0 && moveAccel[axis] <= 0)
            where.ReportAt(
                "moveAccel",
                fmt::format("a moveable block that accelerates needs `moveAccel` {} above 0, or that "
                            "axis never moves",
                            name));
    }
}

void AFKeyfishMoveable::Begin() {
    AlignWithCheckpoint();
    start = Vec2(object->Position());
    targetPos = start;
    if (sfxMove) {
        quakeChannel = AudioCheck::CreateSource("KeyfishMoveableAudioSource", object);
        quakeChannel->clip = sfxMove;
        quakeChannel->volume = HXSaveManager::volumeSfx;
    }
    StageObject::Begin();
    colliders = object->GetAllInChildren<Collider>(Inactive::Include);
}

// A checkpoint coordinate of exactly 0 is no checkpoint.
void AFKeyfishMoveable::AlignWithCheckpoint() {
    const Vec2 checkpoint = HXStage::checkpointPos;
    Vec3 at = object->Position();
    if (alignWithCheckpointX && checkpoint.x != 0) at.x = checkpoint.x + checkpointOffset.x;
    if (alignWithCheckpointY && checkpoint.y != 0) at.y = checkpoint.y + checkpointOffset.y;
    object->SetPosition(at);
    position = Vec2(at);
}

void AFKeyfishMoveable::Tick() {
    const Vec2 was = position;
    if (moveAccel.x <= 0 && moveAccel.y <= 0) velocity = moveSpeed;
    Travel(0);
    Travel(1);
    deltaPosition = position - was;
    if (deltaPosition != Vec2(0, 0)) {
        CarryPlayers();
        CarrySeeds();
    }
    if (!Resting() && HXCamera::stageCamera) HXCamera::Shake(screenShake);
    Rumble();
}

// An axis that does not accelerate while the other does keeps what speed it has: none, from rest.
void AFKeyfishMoveable::Travel(int axis) {
    const float t = targetPos[axis];
    float& speed = velocity[axis];
    Vec3 at = object->Position();
    float& own = axis == 0 ? at.x : at.y;
    if (position[axis] == t) {
        speed = 0;
        return;
    }
    if (moveAccel[axis] > 0) speed = std::min(speed + moveAccel[axis] * HXStage::deltaTime, moveSpeed[axis]);
    const float step = speed * HXStage::deltaTime;
    if (position[axis] < t) {
        position[axis] = std::min(position[axis] + step, t);
        own = std::min(own + step, t);
    } else {
        position[axis] = std::max(position[axis] - step, t);
        own = std::max(own - step, t);
    }
    object->SetPosition(at);
}

bool AFKeyfishMoveable::Resting() const {
    return Vec2(object->Position()) == targetPos;
}

bool AFKeyfishMoveable::Owns(const Collider* collider) const {
    if (!collider) return false;
    return std::ranges::any_of(colliders, [&](const Ref<Collider>& own) {
        return own.Get() == collider && own->object->IsActiveInScene();
    });
}

void AFKeyfishMoveable::CarryPlayers() {
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.onGround && Owns(player.colliderGround.Get()))
            Riders::CarryRider(player, deltaPosition, 1);
        else
            Push(player);
        Contain(player);
    }
}

// A seed lying loose on it moves only when it is also pressed against something; one planted in it moves
// with it, and its planting spot too.
void AFKeyfishMoveable::CarrySeeds() {
    for (BeanStalkSeed& seed : BeanStalkSeed::Active()) {
        if (seed.GetPlantingState()) {
            if (seed.GetAFKeyfishMoveableThisIsPlantedOn().Get() != this) continue;
            seed.position += deltaPosition;
            seed.MovePlantPosition(deltaPosition);
        } else if (seed.onGround && Owns(seed.colliderGround.Get())) {
            if (seed.colliderWall) seed.position += deltaPosition;
        } else {
            Push(seed);
        }
    }
}

// Pressed against a side, a body on the ground is pushed along its floor by what of the move comes at its
// back or front; in the air it is pushed across, and under the ceiling up or down.
void AFKeyfishMoveable::Push(HXBaseObject& body) const {
    if (Owns(body.colliderWall.Get())) {
        if (body.onGround) {
            const float c = body.groundAngle + (body.direction == FACING_RIGHT ? 180.0f : 0.0f);
            const float f = DeltaAngle(c, Atan2Deg(deltaPosition.y, deltaPosition.x));
            if (Abs(f) < 90) body.position += Length(deltaPosition) * CosDeg(f) * Vec2(CosDeg(c), SinDeg(c));
        } else {
            body.position.x += deltaPosition.x;
        }
    }
    if (!body.onGround && Owns(body.colliderRoof.Get())) body.position.y += deltaPosition.y;
}

void AFKeyfishMoveable::Contain(HXPlayer& player) const {
    if (!container.enabled) return;
    player.position.x = Clamp(player.position.x, position.x + container.left, position.x + container.right);
    player.position.y = Clamp(player.position.y, position.y + container.bottom, position.y + container.top);
}

void AFKeyfishMoveable::Rumble() {
    if (!quakeChannel) return;
    quakeChannel->volume = HXSaveManager::volumeSfx;
    if (!Resting() && !quakeChannel->IsPlaying()) quakeChannel->Play();
    if (Resting() && quakeChannel->IsPlaying()) {
        quakeChannel->Stop();
        HXAudio::PlaySfx(sfxStop);
    }
}

}  // namespace headlong
