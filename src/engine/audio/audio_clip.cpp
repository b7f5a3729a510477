/*
 * Makes a clip's samples in the background through a shared future, which also records how far
 * that has got: invalid before Load, then pending, then ready. ForgetSamples returns it to the
 * first state.
 */
#include "engine/audio/audio_clip.hpp"

#include <algorithm>

namespace headlong {

AudioClip::AudioClip(std::string clipName, const Format& clipFormat, std::function<Samples()> make)
    : name(std::move(clipName)), format(clipFormat), makeSamples(std::move(make)) {}

void AudioClip::Load() const {
    if (!samples.valid()) samples = std::async(std::launch::async, makeSamples);
}

bool AudioClip::IsLoaded() const {
    return samples.valid() && samples.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

const AudioClip::Samples& AudioClip::AllSamples() const {
    Load();
    return samples.get();
}

void AudioClip::ForgetSamples() const {
    // Samples still being made are kept, as letting go of the last future from std::async waits
    // for its task. References from AllSamples must not be used after this.
    if (IsLoaded()) samples = {};
}

void AudioClip::ReadSamples(std::span<float> values, int firstFrame) const {
    const Samples& all = AllSamples();
    // Frame 3 of a stereo clip starts at index 6. Negative frames count as 0, and a clip without
    // samples gives silence.
    size_t index = static_cast<size_t>(std::max(firstFrame, 0)) * format.channels;
    for (float& value : values) value = all.empty() ? 0 : all[index++ % all.size()] / 32768.0f;
}

}  // namespace headlong
