/*
 * Builds speech from ordinary tones: a filtered noise for a breath, then a saw wave through one
 * band for each of three resonances. `ReadSpeech` moves one voice along in time and pitch, and
 * `AddSyllable` shapes a copy of it by the letters of each syllable. Only the first letter may be
 * a breath; the others must be voiced.
 */
#include "engine/audio/speech.hpp"

#include <fmt/format.h>

#include <iterator>
#include <sstream>

#include "engine/content/description.hpp"

namespace headlong {
namespace {

/// A shape of the mouth, by its three lowest resonances in Hz.
struct Voiced {
    // A row serves each letter listed in it: m and n share one shape.
    std::string_view letters;
    std::array<float, 3> formants;
};

constexpr Voiced kVoiced[] = {
    {"a", {800, 1250, 2700}}, {"e", {520, 1950, 2650}},  {"iy", {320, 2400, 3100}}, {"o", {520, 880, 2600}},
    {"uw", {340, 800, 2400}}, {"mn", {260, 1100, 2300}}, {"lr", {380, 1200, 1900}},
};

/// A burst of breath before the voice starts.
struct Breath {
    std::string_view letters;
    float hertz;
    float seconds;
};

constexpr Breath kBreaths[] = {
    {"h", 1500, 0.05f},   {"sz", 6500, 0.07f}, {"fv", 4000, 0.05f}, {"j", 3000, 0.04f},
    {"td", 4500, 0.015f}, {"kg", 2200, 0.02f}, {"pb", 800, 0.012f},
};

constexpr std::array kFormantLevels{0.35f, 0.35f, 0.25f};
constexpr float kFormantResonance = 5;
constexpr float kBandFloor = 0.7f;  ///< The share of a resonance's frequency below which its band is cut.
constexpr float kBreathLevel = 0.4f;

template <class Row, size_t N>
const Row* RowFor(const Row (&table)[N], char letter) {
    const Row* row = std::ranges::find_if(
        table, [&](const Row& each) { return each.letters.find(letter) != std::string_view::npos; });
    return row == std::end(table) ? nullptr : row;
}

/// Takes the breath's time from the start of `voice`.
Tone BreathBefore(Tone& voice, const Breath& breath) {
    // The pitch is the sample rate, so the oscillator draws a new random value about once per
    // sample. Half of the voice is the most it takes: of a 0.06 s syllable, "h" gets 0.03 s
    // instead of its 0.05 s.
    const Tone noise{.wave = Wave::Noise,
                     .pitch = {Tone::kSampleRate},
                     .length = Min(breath.seconds, voice.length / 2),
                     .delay = voice.delay,
                     .volume = voice.volume * kBreathLevel,
                     .lowPass = {breath.hertz},
                     .resonance = 2,
                     .highPass = breath.hertz * kBandFloor};
    voice.delay += noise.length;
    voice.length -= noise.length;
    return noise;
}

// `voice` is a copy, so the time that a breath takes from it does not shift the next syllable.
// `letters` must not be empty.
void AddSyllable(std::string_view letters, Tone voice, const Node& where, Array<Tone>& tones) {
    if (const Breath* breath = RowFor(kBreaths, letters.front())) {
        tones.push_back(BreathBefore(voice, *breath));
        letters.remove_prefix(1);
    }
    // A breath alone, such as "s", leaves the rest of the syllable's time silent.
    if (letters.empty()) return;
    // Each band glides through one resonance of all the letters. For "ya" the first band's
    // low-pass goes from 320 to 800 Hz, and its high-pass stays at 0.7 of the lowest, 224 Hz.
    for (size_t formant = 0; formant < kFormantLevels.size(); ++formant) {
        Tone band = voice;
        for (const char letter : letters) {
            const Voiced* shape = RowFor(kVoiced, letter);
            if (!shape) where.Fail(fmt::format("'{}' cannot be said there", letter));
            band.lowPass.push_back(shape->formants[formant]);
        }
        band.highPass = std::ranges::min(band.lowPass) * kBandFloor;
        band.volume *= kFormantLevels[formant];
        tones.push_back(band);
    }
}

}  // namespace

Array<Tone> ReadSpeech(const Node& definition) {
    definition.ExpectKeys({"say", "pitch", "length", "volume"});
    const Node& say = definition.Require("say");
    std::istringstream words{std::string(say.AsText())};
    const std::vector<std::string> syllables(std::istream_iterator<std::string>(words), {});
    const auto pitch = ReadAs<Array<float>>(definition.Require("pitch"));
    if (syllables.empty() || pitch.empty()) definition.Fail("speech needs a syllable and a pitch");

    const float share = 1 / static_cast<float>(syllables.size());
    Tone voice{.wave = Wave::Saw,
               .length = definition.Require("length").AsFloat() * share,
               .attack = 0.015f,
               .decay = 0.4f,
               .vibrato = 0.2f,
               .resonance = kFormantResonance};
    if (const Node* volume = definition.Find("volume")) voice.volume = volume->AsFloat();

    Array<Tone> tones;
    float said = 0;
    for (const std::string& syllable : syllables) {
        // The end of one syllable is the start of the next, so the pitch joins up. With two
        // syllables over [260, 340], the first gets about 260, 278 and 297 Hz.
        voice.pitch = {Glide(pitch, said), Glide(pitch, said + share / 2), Glide(pitch, said + share)};
        AddSyllable(syllable, voice, say, tones);
        // Moves on by the full share, whatever the letters used of it.
        voice.delay += voice.length;
        said += share;
    }
    return tones;
}

}  // namespace headlong
