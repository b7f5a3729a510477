/*
 * Plays a list of sounds at set times, each with a camera shake if the camera has a target player.
 * `Begin` switches the object off, so the run waits until something activates it. From then on
 * `Tick` adds up stage time and plays each entry that has come due.
 */
#include "game/runtime/audio/sound_generator.hpp"

#include "engine/content/description.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/stage/stage_time.hpp"

namespace headlong {

DESCRIBE_CLASS(SoundGenerator, HXBaseObject) {
    FIELDS(sounds, screenShake, soundTimestamps, loop);
}

void SoundGenerator::CheckContent(const Node& where) const {
    if (Min(sounds.Count(), screenShake.Count()) < soundTimestamps.Count())
        where.Report("each timestamp needs a sound and a screen shake");
    if (!std::ranges::is_sorted(soundTimestamps)) where.Report("the timestamps must ascend");
}

void SoundGenerator::Begin() {
    StageObject::Begin();
    object->SetActive(false);
}

void SoundGenerator::Tick() {
    if (!StageTime::objectsRegistered || StageTime::IsPaused()) return;
    if (lastSound < soundTimestamps.Count()) {
        // One step can pass several timestamps: going from 9 to 12 plays the entries at 10 and 11
        // in the same tick.
        timer += StageTime::deltaTime;
        while (lastSound < soundTimestamps.Count() && timer >= soundTimestamps[lastSound]) PlayNext();
    } else if (loop) {
        timer = 0;
        lastSound = 0;
    }
}

void SoundGenerator::PlayNext() {
    const int index = lastSound++;
    HXAudio::PlaySfx(sounds[index]);
    if (HXCamera::stageCamera->targetPlayer) HXCamera::Shake(screenShake[index]);
}

}  // namespace headlong
