#pragma once

#include <filesystem>
#include <memory>
#include <span>

namespace headlong {

/// A WAV file of stereo samples in 32-bit floats, so that anything beyond full scale is kept for whoever
/// checks it.
class SoundRecording {
public:
    /// Fails when the file cannot be written.
    SoundRecording(const std::filesystem::path& file, int sampleRate);
    ~SoundRecording();

    /// Interleaved pairs. Fails when the disk takes fewer.
    void Write(std::span<const float> samples);
    /// Fails when the file cannot be finished.
    void Close();

private:
    class File;
    std::unique_ptr<File> file;
};

}  // namespace headlong
