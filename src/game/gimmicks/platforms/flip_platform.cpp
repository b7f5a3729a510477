/*
 * Turns a plate over once the weight on it has gone. Tick first compares each active player's
 * ground with the plate's collider, which sets or ends weightAdded, and then moves the angle
 * towards targetAngle. StartFlip picks the next target, and SetSolid keeps the object's tag and
 * its collider in step, so the tag doubles as the record of whether the plate is turning.
 */
#include "game/gimmicks/platforms/flip_platform.hpp"

#include <algorithm>

#include "engine/content/description.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

DESCRIBE_CLASS(FlipPlatform, HXBaseObject) {
    FIELDS(inactiveSprite, activeSprite, targetAngle, rotationSpeed, sfxPress, sfxRotate, sfxRotateStop);
}

void FlipPlatform::Begin() {
    colliderFlipPlatform = object->Get<Collider>();
    spriteRenderer = object->Get<SpriteRenderer>();
    StageObject::Begin();
}

void FlipPlatform::Tick() {
    const float dt = HXStage::deltaTime;
    for (HXPlayer& player : HXPlayer::Active()) {
        const bool stands = colliderFlipPlatform && player.colliderGround == colliderFlipPlatform &&
                            object->tag == HXResources::STR_TAG_TERRAINPLATFORM;
        if (stands) {
            if (weightAdded) continue;
            weightAdded = true;
            if (spriteRenderer) spriteRenderer->sprite = activeSprite;
            HXAudio::PlaySfx(sfxPress);
        } else if (weightAdded) {
            StartFlip();
        }
    }

    // The sign of the speed picks the branch. The clamp lands exactly on the target, so the next
    // tick falls through to the tag test, which makes the plate solid and plays the stop sound
    // once.
    if (rotationSpeed > 0 && angle < targetAngle) {
        angle = std::min(angle + dt * rotationSpeed, targetAngle);
        return;
    }
    if (rotationSpeed < 0 && angle > targetAngle) {
        angle = std::max(angle + dt * rotationSpeed, targetAngle);
        return;
    }
    if (object->tag != HXResources::STR_TAG_TERRAINPLATFORM) {
        SetSolid(true);
        HXAudio::PlaySfx(sfxRotateStop);
    }
}

void FlipPlatform::StartFlip() {
    weightAdded = false;
    if (spriteRenderer) spriteRenderer->sprite = inactiveSprite;
    if (targetAngle == 0 || targetAngle == 360) {
        targetAngle = 180;
    } else {
        targetAngle = direction == FACING_RIGHT ? 360.0f : 0.0f;
    }
    // From the defaults, a target of 0 and a speed of -5, the first flip makes them 180 and 5. The
    // sign must point towards the target, or Tick ends the turn without moving.
    rotationSpeed = -rotationSpeed;
    SetSolid(false);
    HXAudio::PlaySfx(sfxRotate);
}

void FlipPlatform::SetSolid(bool solid) {
    object->tag = solid ? HXResources::STR_TAG_TERRAINPLATFORM : HXResources::STR_TAG_TERRAINNONE;
    // The terrain steps meet whatever is switched on, so the turning plate is switched off too.
    if (colliderFlipPlatform) colliderFlipPlatform->SetEnabled(solid);
}

}  // namespace headlong
