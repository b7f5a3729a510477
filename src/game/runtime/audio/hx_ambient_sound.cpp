/*
 * Sets the loudness of a looping sound by how far its object lies outside the camera's view. The
 * first tick after the stage's objects are registered creates the source and starts it at volume
 * 0. Each later tick works out a target from the distance and moves the volume towards it by a
 * limited step.
 */
#include "game/runtime/audio/hx_ambient_sound.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/content/description.hpp"
#include "engine/scene/object.hpp"
#include "game/runtime/audio/audio_check.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/stage/stage_time.hpp"
#include "game/save/settings.hpp"

namespace headlong {
namespace {

constexpr float kRampSpeed = 0.05f;  ///< Of the effects' volume, per tick.

}  // namespace

DESCRIBE_CLASS(HXAmbientSound, Component) {
    FIELDS(sfxAmbience, range, volume);
}

void HXAmbientSound::CheckContent(const Node& where) const {
    if (range <= 0) where.Report("an ambient sound needs a range above 0");
}

void HXAmbientSound::Tick() {
    if (!audioChannel) {
        if (StageTime::objectsRegistered) StartLoop();
        return;
    }
    // With `range` 400 and `volume` 1, an object 400 outside the view is 200 beyond the margin, so
    // the target is 1 - 200 / 400 = 0.5 of the effects' volume. From 600 outside it is 0.
    targetVolume = Max(volume - DistanceBeyondMargin() / range, 0) * Settings::volumeSfx;
    // A ramp that scales with the setting would never arrive once that is turned down to nothing.
    const float step = Settings::volumeSfx * kRampSpeed * StageTime::deltaTime;
    audioChannel->volume =
        Settings::volumeSfx > 0 ? MoveTowards(audioChannel->volume, targetVolume, step) : 0;
}

void HXAmbientSound::StartLoop() {
    audioChannel = AudioCheck::CreateSource("AmbientAudioSource", object);
    audioChannel->clip = sfxAmbience;
    audioChannel->playOnEnable = true;
    audioChannel->loop = true;
    audioChannel->volume = 0;
    audioChannel->Play();
}

float HXAmbientSound::DistanceBeyondMargin() const {
    const HXCamera& view = *HXCamera::stageCamera;
    const Vec3 at = object->Position();
    // Negative inside the view. Past a corner it is the larger of the two axis distances, not the
    // diagonal.
    const float outside =
        std::max({view.left - at.x, at.x - view.right, view.bottom - at.y, at.y - view.top});
    return Max(outside - range / 2, 0);
}

}  // namespace headlong
