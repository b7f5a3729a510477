/*
 * Offers the catalog a clip for each entry of the "sounds" section and for `.wav` and `.ogg`
 * files. An entry becomes a variant of another clip, speech or plain tones, by the keys it has.
 * The readers check their input and work out the clip's format at once, while the samples come
 * from a function handed to the clip. Those functions hold copies of what they need, so they do
 * not depend on the definition or on an open file.
 */
#include <sndfile.h>

#include "engine/audio/speech.hpp"
#include "engine/audio/tone.hpp"
#include "engine/content/catalog.hpp"
#include "engine/content/description.hpp"

namespace headlong {
namespace {

constexpr float kLongestSound = 60;
constexpr float kWidestTransposition = 24;

/// The same samples at another rate, like a tape run faster or slower.
Asset<AudioClip> ReadVariant(const std::string& name, const Node& definition) {
    definition.ExpectKeys({"like", "transpose", "volume"});
    const auto original = ReadAs<Asset<AudioClip>>(definition.Require("like"));
    if (!original) definition.Fail("a variant needs a sound to be like");
    const float semitones = definition.Find("transpose") ? definition.Require("transpose").AsFloat() : 0;
    const float volume = definition.Find("volume") ? definition.Require("volume").AsFloat() : 1;
    // Written as a negated test so that NaN is refused too.
    if (!(Abs(semitones) <= kWidestTransposition)) definition.Fail("a variant lies within two octaves");

    AudioClip::Format format = original->format;
    // The frame count stays as it was, so pitch and length change together: 12 semitones up turn a
    // rate of 22050 into 44100, and the clip lasts half as long.
    format.sampleRate = CeilToInt(static_cast<float>(format.sampleRate) * std::exp2(semitones / 12));
    // A copy, since a clip may be asked for its samples by one thread only.
    return MakeAsset<AudioClip>(name, format, [clip = *original, volume] {
        AudioClip::Samples samples = clip.AllSamples();
        // Without the clamp a loud sample would wrap to the other sign. At volume 2, 20000 becomes
        // 40000 and is held at 32767.
        for (std::int16_t& sample : samples)
            sample = static_cast<std::int16_t>(Clamp(ToInt(sample * volume), -32767, 32767));
        return samples;
    });
}

Asset<AudioClip> ReadSound(const std::string& name, const Node& definition) {
    const auto has = [&](std::string_view key) { return definition.IsMap() && definition.Find(key); };
    if (has("like")) return ReadVariant(name, definition);
    const Array<Tone> tones = has("say") ? ReadSpeech(definition) : ReadTones(definition);
    float seconds = 0;
    // The tones overlap, each after its own delay, so the one that ends last sets the length, not
    // their sum.
    for (const Tone& tone : tones) seconds = Max(seconds, tone.Duration());
    if (seconds <= 0 || seconds > kLongestSound) definition.Fail("a sound lasts up to a minute");
    // Rounded up because `AddTo` wraps past the end of the mix, and a cut fraction could put the
    // last sample of a tail at the start.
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
    // Opened just to fill `info`; the temporary closes the file again before the samples are asked
    // for.
    if (!Open(file.path, info)) file.where.Fail(sf_strerror(nullptr));
    if (info.channels > 2) file.where.Fail("a recording has one channel or two");
    const AudioClip::Format format{info.samplerate, info.channels, static_cast<int>(info.frames)};
    return MakeAsset<AudioClip>(file.name, format, [path = file.path, format] {
        // Starts as zeros at the promised size, so if the file no longer opens or gives fewer
        // samples, the rest is silence and the length still fits the format.
        std::vector<float> values(static_cast<size_t>(format.frames) * format.channels);
        SF_INFO reopened{};
        if (const SoundFile sound = Open(path, reopened))
            sf_read_float(sound.get(), values.data(), std::ssize(values));
        AudioClip::Samples samples;
        samples.reserve(values.size());
        // Decoded values can lie beyond full scale, so they are clamped before the cast.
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
    // The inner function keeps a reference to the node, which must outlive it.
    Catalog::Offer<AudioClip>(name, definition, [name, &definition] { return ReadSound(name, definition); });
});
const Catalog::FileType wavFiles(".wav", ImportRecording);
const Catalog::FileType oggFiles(".ogg", ImportRecording);

}  // namespace
}  // namespace headlong
