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
    };

    explicit SoundOutput(Target target = Target::Speakers);
    ~SoundOutput();

    /// Once after each frame.
    void Update();

    /// The next stereo samples of a `Memory` output, at 44,100 frames a second.
    void Mix(std::span<float> samples);

private:
    class Device;
    std::unique_ptr<Device> device;
};

}  // namespace headlong
