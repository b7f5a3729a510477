#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <span>
#include <string>
#include <vector>

namespace headlong {

/// A sound or a piece of music. Its length is known at once; its samples are made on another thread when
/// they are first wanted.
class AudioClip {
public:
    struct Format {
        int sampleRate = 44100;
        int channels = 1;
        int frames = 0;
    };

    /// Interleaved.
    using Samples = std::vector<std::int16_t>;

    /// `make` must be safe to call from another thread.
    AudioClip(std::string clipName, const Format& clipFormat, std::function<Samples()> make);

    const std::string name;
    const Format format;

    /// In seconds.
    float Length() const { return static_cast<float>(format.frames) / static_cast<float>(format.sampleRate); }

    /// Starts making its samples, if that has not begun.
    void Load() const;
    bool IsLoaded() const;
    /// Waits for them.
    const Samples& AllSamples() const;

    /// Lets its samples go, once they are made, to be made again when next asked for.
    void ForgetSamples() const;

    /// Values from -1 to 1, from a frame on and round to the start again. Waits for them.
    void ReadSamples(std::span<float> values, int firstFrame) const;

private:
    std::function<Samples()> makeSamples;
    mutable std::shared_future<Samples> samples;
};

}  // namespace headlong
