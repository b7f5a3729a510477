#include <sndfile.h>

#include "engine/audio/tone.hpp"
#include "engine/content/catalog.hpp"
#include "engine/content/description.hpp"

namespace headlong {
namespace {

constexpr float kLongestSound = 60;

Asset<AudioClip> ReadSound(const std::string& name, const Node& definition) {
    const Array<Tone> tones = ReadTones(definition);
    float seconds = 0;
    for (const Tone& tone : tones) seconds = Max(seconds, tone.Duration());
    if (seconds <= 0 || seconds > kLongestSound) definition.Fail("a sound lasts up to a minute");
    const int frames = CeilToInt(seconds * Tone::kSampleRate);
    return MakeAsset<AudioClip>(name, AudioClip::Format{Tone::kSampleRate, 1, frames}, [tones, frames] {
        std::vector<float> mix(frames);
        for (const Tone& tone : tones) tone.AddTo(mix);
        return Mastered(mix);
    });
}

using SoundFile = std::unique_ptr<SNDFILE, decltype(&sf_close)>;

SoundFile Open(const std::filesystem::path& path, SF_INFO& info) {
    return {sf_open(path.c_str(), SFM_READ, &info), &sf_close};
}

Asset<AudioClip> ReadRecording(const ContentFile& file) {
    SF_INFO info{};
    if (!Open(file.path, info)) file.where.Fail(sf_strerror(nullptr));
    if (info.channels > 2) file.where.Fail("a recording has one channel or two");
    const AudioClip::Format format{info.samplerate, info.channels, static_cast<int>(info.frames)};
    return MakeAsset<AudioClip>(file.name, format, [path = file.path, format] {
        std::vector<float> values(static_cast<size_t>(format.frames) * format.channels);
        SF_INFO reopened{};
        if (const SoundFile sound = Open(path, reopened))
            sf_read_float(sound.get(), values.data(), std::ssize(values));
        AudioClip::Samples samples;
        samples.reserve(values.size());
        for (const float value : values)
            samples.push_back(static_cast<std::int16_t>(ToInt(Clamp(value, -1, 1) * 32767)));
        return samples;
    });
}

void ImportRecording(const ContentFile& file) {
    Catalog::Offer<AudioClip>(
        file.name, file.where, [file] { return ReadRecording(file); }, Catalog::Precedence::Replacement);
}

const Catalog::Section sounds("sounds", [](const std::string& name, const Node& definition) {
    Catalog::Offer<AudioClip>(name, definition, [name, &definition] { return ReadSound(name, definition); });
});
const Catalog::FileType wavFiles(".wav", ImportRecording);
const Catalog::FileType oggFiles(".ogg", ImportRecording);

}  // namespace
}  // namespace headlong
