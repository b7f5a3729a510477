/*
 * Runs a fixed set of audio sources as one bank that can be held and resumed together. Make fills
 * the channels that the other methods go through, so it must come before them.
 */
#include "game/story/voice_bank.hpp"

#include <fmt/format.h>

#include "engine/audio/audio_source.hpp"
#include "engine/scene/world.hpp"

namespace headlong {

void VoiceBank::Make(Object& owner) {
    for (int i = 0; i < kChannelCount; ++i) {
        const Ref<AudioSource> source =
            CreateObject(fmt::format("{} AudioSource{}", owner.name, i), &owner)->Add<AudioSource>();
        source->playOnEnable = false;
        source->loop = false;
        channel[i] = source;
    }
}

bool VoiceBank::FollowPause(bool stagePaused) {
    // `held` lets each branch run once per change of pause; the frames between leave the channels
    // alone.
    if (stagePaused && !held) {
        held = true;
        for (const Ref<AudioSource>& source : channel.items) {
            if (source->IsPlaying()) {
                source->Pause();
            } else {
                source->clip = nullptr;
            }
        }
    } else if (!stagePaused && held) {
        held = false;
        for (const Ref<AudioSource>& source : channel.items) {
            // The clip is the mark of a voice to resume, since idle channels lost theirs when the
            // pause began.
            if (source->clip) source->Resume();
        }
    }
    return held;
}

void VoiceBank::SetVolume(float volume) {
    for (const Ref<AudioSource>& source : channel.items) source->volume = volume;
}

void VoiceBank::StopAll() {
    for (const Ref<AudioSource>& source : channel.items) source->Stop();
}

void VoiceBank::StopAndClearAll() {
    for (const Ref<AudioSource>& source : channel.items) {
        source->Stop();
        // Without a clip, FollowPause also passes this channel over when a pause ends, which
        // StopAll does not ensure.
        source->clip = nullptr;
    }
}

}  // namespace headlong
