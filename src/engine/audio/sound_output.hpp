#pragma once

#include <memory>
#include <span>

namespace headlong {

/// Makes the sound device follow the audio sources. It never writes back to them.
class SoundOutput {
public:
    enum class Target {
        Speakers,  ///< Or silence, when there is no device.
        Memory,    ///< For `Mix`.
        /// For `Mix` too, but it waits for each clip to be made, so that the samples are the same on
        /// any machine.
        Recording,
    };

    explicit SoundOutput(Target target = Target::Speakers);
    ~SoundOutput();

    /// Once after each frame.
    void Update();

    static constexpr int kSampleRate = 44100;

    /// The next stereo samples of a `Memory` or `Recording` output, interleaved. Full scale is 1; the
    /// device's limiter keeps the sum of all that sounds within it.
    void Mix(std::span<float> samples);

private:
    class Device;
    std::unique_ptr<Device> device;
};

}  // namespace headlong
