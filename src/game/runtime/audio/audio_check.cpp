/*
 * Keeps an audio source in step with the stage's pause by telling it in every tick to pause or
 * resume, whether or not the state has changed since the last one.
 */
#include "game/runtime/audio/audio_check.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/content/description.hpp"
#include "engine/scene/world.hpp"
#include "game/runtime/stage/stage_time.hpp"

namespace headlong {

REGISTER_CLASS(AudioCheck, Component);

Ref<AudioSource> AudioCheck::CreateSource(std::string_view name, Ref<Object> parent) {
    const Ref<Object> child = CreateObject(name, parent);
    const Ref<AudioSource> source = child->Add<AudioSource>();
    // It must share the source's object, since `Begin` looks for the source there.
    child->Add<AudioCheck>();
    return source;
}

void AudioCheck::Begin() {
    audioChannel = object->Get<AudioSource>();
}

void AudioCheck::Tick() {
    if (StageTime::IsPaused()) {
        audioChannel->Pause();
    } else {
        audioChannel->Resume();
    }
}

}  // namespace headlong
