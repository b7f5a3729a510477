/*
 * Writes a stereo WAV file through libsndfile and reports failures with the file's path. The file
 * is open from construction until `Close`, and writing belongs between the two.
 */
#include "engine/audio/sound_recording.hpp"

#include <fmt/format.h>
#include <sndfile.h>

#include <utility>

#include "engine/base/fault.hpp"

namespace headlong {

class SoundRecording::File {
public:
    File(const std::filesystem::path& path, int sampleRate) : name(path.string()) {
        SF_INFO info{.samplerate = sampleRate, .channels = 2, .format = SF_FORMAT_WAV | SF_FORMAT_FLOAT};
        handle = sf_open(path.c_str(), SFM_WRITE, &info);
        if (!handle) Fail(fmt::format("cannot write {}: {}", name, sf_strerror(nullptr)));
        // Its peak chunk would hold the time of writing, and two recordings of one run would differ.
        sf_command(handle, SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);
    }

    // Closes a file that was never finished by `Close`, but an error here goes unreported. Call
    // `Close` to learn of it.
    ~File() {
        if (handle) sf_close(handle);
    }

    void Write(std::span<const float> samples) {
        // Counts single floats, not pairs, so the span needs an even length to hold whole frames.
        if (sf_write_float(handle, samples.data(), std::ssize(samples)) != std::ssize(samples))
            Fail(fmt::format("cannot write {}: {}", name, sf_strerror(handle)));
    }

    void Close() {
        if (!handle) return;
        // The handle is cleared before the result is checked, so neither a second `Close` nor the
        // destructor closes it again, even after a failure.
        const int result = sf_close(std::exchange(handle, nullptr));
        if (result != 0) Fail(fmt::format("cannot finish {}: {}", name, sf_error_number(result)));
    }

private:
    std::string name;
    SNDFILE* handle = nullptr;
};

SoundRecording::SoundRecording(const std::filesystem::path& path, int sampleRate)
    : file(std::make_unique<File>(path, sampleRate)) {}

SoundRecording::~SoundRecording() = default;

void SoundRecording::Write(std::span<const float> samples) {
    file->Write(samples);
}

void SoundRecording::Close() {
    file->Close();
}

}  // namespace headlong
