/*
 * Builds up a spin from how far players stand from the pivot and turns the girder by it. Tick sums
 * the pushes, limits the spin, advances and wraps the angle, and only then applies the end stops,
 * which rely on the wrapped range.
 */
#include "game/gimmicks/platforms/girder_seesaw.hpp"

#include "engine/content/description.hpp"
#include "engine/math/scalar.hpp"
#include "engine/physics/collider.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

DESCRIBE_CLASS(GirderSeesaw, HXBaseObject) {
    FIELDS(maxAngle, sensitivity, sfxStop);
}

void GirderSeesaw::Begin() {
    colliderSeesaw = object->Get<Collider>();
    StageObject::Begin();
}

void GirderSeesaw::Tick() {
    float sum = 0;
    for (HXPlayer& player : HXPlayer::Active()) {
        if (!colliderSeesaw || player.colliderGround != colliderSeesaw) continue;
        player.mustRotate = true;
        sum += (player.position.x - position.x) * sensitivity;
    }
    // The push and the coasting are per frame, whatever its length.
    rotationSpeed = sum == 0 ? rotationSpeed * kCoasting : rotationSpeed + sum;
    rotationSpeed = Clamp(rotationSpeed, -kMaxSpin, kMaxSpin);

    angle += rotationSpeed * HXStage::deltaTime;
    if (angle > 360) angle -= 360;
    if (angle < 0) angle += 360;

    if (maxAngle >= 0) {
        // With maxAngle 30, an angle of 32 goes back to 30 and one of 325 to 330. This is worked
        // out before the two clamps because they would make it false.
        const bool stopped = (angle < 180 && angle > maxAngle) || (angle > 180 && angle < 360 - maxAngle);
        if (angle < 180 && angle > maxAngle) angle = maxAngle;
        if (angle > 180 && angle < 360 - maxAngle) angle = 360 - maxAngle;
        if (stopped) {
            rotationSpeed = 0;
            if (!sound) HXAudio::PlaySfx(sfxStop);
            sound = true;
        }
    }
    // Slow pushes into the stop stay silent after the first clank.
    if (Abs(rotationSpeed) > kRearmSpin) sound = false;
}

}  // namespace headlong
