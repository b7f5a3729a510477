/*
 * Renders tones into a mix and turns a finished mix into 16-bit samples. `AddTo` has `Synthesise`
 * run the oscillators, filters and level curve over short blocks, then adds the result to the mix
 * along with its echoes. The mix is treated as a ring, so a tail that passes its end goes on at
 * its start. `Mastered` bends peaks softly one sample at a time, while `MasteredMusic` evens out
 * the loudness of the whole and limits it.
 */
#include "engine/audio/tone.hpp"

#include "engine/content/description.hpp"

namespace headlong {
namespace {

constexpr float kSecondsPerSample = 1.0f / Tone::kSampleRate;
constexpr int kBlock = 32;  ///< Samples between two updates of pitch, level and filter.
constexpr int kEchoes = 3;
constexpr float kEchoLevel = 0.33f;

constexpr float kMusicLoudness = 0.16f;  ///< RMS, -16 dB of full scale.
constexpr float kMusicCeiling = 0.8f;
constexpr float kLimiterAttack = 0.005f;  ///< Seconds over which the limiter turns a peak down, before it.
constexpr float kLimiterRelease = 0.08f;  ///< Seconds in which it lets go of two thirds of that.

/// Rounds off a step of a wave, which would otherwise alias.
float Smoothing(float phase, float step) {
    // The correction spans one step on either side of the jump: from -1 up to 0 after it, and from
    // 0 up to 1 before it. At phase 0 a saw gives -1 - (-1) = 0, midway through its jump.
    if (phase < step) return -(phase / step - 1) * (phase / step - 1);
    if (phase > 1 - step) return ((phase - 1) / step + 1) * ((phase - 1) / step + 1);
    return 0;
}

class Oscillator {
public:
    float Next(const Tone& tone, float step, float modulation) {
        phase += step;
        // Noise changes only when the phase wraps, so its pitch sets how long each value is held:
        // at a tenth of the sample rate, about ten samples.
        if (phase >= 1) {
            phase -= Floor(phase);
            noise = noise * 1664525 + 1013904223;
        }
        if (modulation == 0) return Shape(tone, phase, step);
        modulatorPhase = Wrap(modulatorPhase + step * tone.fmRatio, 1);
        return Shape(tone, Wrap(phase + modulation * std::sin(2 * kPi * modulatorPhase), 1), step);
    }

private:
    float Shape(const Tone& tone, float at, float step) const {
        switch (tone.wave) {
            case Wave::Sine: return std::sin(2 * kPi * at);
            case Wave::Triangle: return 1 - 4 * Abs(at - 0.5f);
            case Wave::Saw: return 2 * at - 1 - Smoothing(at, step);
            case Wave::Square:
                // The duty term keeps the mean at zero. At a duty of 0.25 the wave is 1.5 for a
                // quarter of the time and -0.5 for the rest. Both of its edges are smoothed.
                return (at < tone.duty ? 1.0f : -1.0f) + 1 - 2 * tone.duty + Smoothing(at, step) -
                       Smoothing(Wrap(at - tone.duty, 1), step);
            case Wave::Noise: break;
        }
        // The upper 24 bits fit a float exactly and map to -1 up to just below 1.
        return static_cast<float>(noise >> 8) / (1 << 23) - 1;
    }

    float phase = 0;
    float modulatorPhase = 0;
    std::uint32_t noise = 0x9e3779b9;
};

/// A two-pole state-variable filter.
class Filter {
public:
    // Leaves the memories alone, so retuning between blocks does not break the sound. The cap at
    // 0.45 of the sample rate keeps the tangent away from its pole at one half.
    void Tune(float hertz, float resonance) {
        gain = std::tan(kPi * Min(hertz * kSecondsPerSample, 0.45f));
        damping = 1 / Max(resonance, 0.1f);
        scale = 1 / (1 + gain * (gain + damping));
    }

    float HighPass(float input) {
        // `high`, `band` and `low` are worked out from the memories of the sample before, so each
        // memory is renewed only after its last use.
        const float high = (input - (damping + gain) * bandMemory - lowMemory) * scale;
        const float band = high * gain + bandMemory;
        low = band * gain + lowMemory;
        bandMemory = high * gain + band;
        lowMemory = band * gain + low;
        return high;
    }

    float LowPass(float input) {
        HighPass(input);
        return low;
    }

private:
    float gain = 0;
    float damping = 0;
    float scale = 0;
    float bandMemory = 0;
    float lowMemory = 0;
    float low = 0;
};

// Attack and release shape the edges, and the decay is an exponent over the whole length: 0 holds
// the level, 1 falls in a line, and 2 is down to a quarter at the middle. The small minimums avoid
// a division by zero.
float LevelAt(const Tone& tone, float time) {
    const float total = tone.length + tone.release;
    const float edges =
        Clamp01(time / Max(tone.attack, 1e-4f)) * Clamp01((total - time) / Max(tone.release, 1e-3f));
    return edges * std::pow(Clamp01(1 - time / total), Max(tone.decay, 0.0f));
}

float PitchAt(const Tone& tone, float time) {
    const float share = time / Max(tone.length, 1e-3f);
    const float grown = tone.vibratoDelay > 0 ? Clamp01(time / tone.vibratoDelay) : 1;
    float semitones = tone.vibrato * grown * std::sin(2 * kPi * tone.vibratoRate * time);
    // During the release `share` goes past 1, so the index is held at the last step.
    if (!tone.steps.empty())
        semitones +=
            tone.steps[Min(ToInt(share * static_cast<float>(tone.steps.Count())), tone.steps.Count() - 1)];
    return (tone.pitch.empty() ? 440 : Glide(tone.pitch, share)) * std::exp2(semitones / 12);
}

std::vector<float> Synthesise(const Tone& tone, float pitchFactor) {
    std::vector<float> samples(Max(ToInt((tone.length + tone.release) * Tone::kSampleRate), 0));
    const float spread = std::exp2(tone.detune / 12);
    Oscillator first;
    Oscillator second;
    Filter low;
    Filter high;
    high.Tune(tone.highPass, 0.7f);

    // Filters keep their state across blocks. Only pitch, level and cutoff are worked out once per
    // block, which spares their costly functions for each sample.
    for (size_t block = 0; block < samples.size(); block += kBlock) {
        const float time = static_cast<float>(block) * kSecondsPerSample;
        const float step = Min(PitchAt(tone, time) * pitchFactor * kSecondsPerSample, 1.0f);
        const float level = LevelAt(tone, time);
        // The level moves in a line towards that of the next block; a jump every 32 samples would
        // be heard as a buzz.
        const float levelStep = (LevelAt(tone, time + kBlock * kSecondsPerSample) - level) / kBlock;
        if (!tone.lowPass.empty())
            low.Tune(Glide(tone.lowPass, time / Max(tone.length, 1e-3f)), tone.resonance);

        for (size_t i = block; i < Min(block + kBlock, samples.size()); ++i) {
            float value = first.Next(tone, step, tone.fm * level);
            // The factor keeps two voices in step at 1.2 times the level of one, instead of twice.
            if (tone.detune != 0) value = (value + second.Next(tone, step * spread, tone.fm * level)) * 0.6f;
            if (!tone.lowPass.empty()) value = low.LowPass(value);
            if (tone.highPass > 0) value = high.HighPass(value);
            samples[i] = value * tone.volume * (level + levelStep * static_cast<float>(i - block));
        }
    }
    return samples;
}

}  // namespace

DESCRIBE_RECORD(Tone) {
    FIELDS(wave, pitch, steps, length, delay, volume, attack, decay, release, duty, detune, vibrato,
           vibratoRate, vibratoDelay, fm, fmRatio, lowPass, resonance, highPass, echo);
}

float Tone::Duration() const {
    // Counts every echo: a gap of 0.2 s adds 0.6 s.
    return delay + length + release + echo * kEchoes;
}

void Tone::AddTo(std::span<float> mix, double start, float pitchFactor) const {
    // The position is taken modulo the size of the mix, which must not be zero.
    if (mix.empty()) return;
    const std::vector<float> samples = Synthesise(*this, pitchFactor);
    float level = 1;
    // The repeats have levels of 1, 0.33, about 0.11 and about 0.04. Without an echo only the
    // first is added.
    for (int repeat = 0; repeat <= (echo > 0 ? kEchoes : 0); ++repeat, level *= kEchoLevel) {
        size_t at =
            static_cast<size_t>(Max(start + delay + echo * static_cast<float>(repeat), 0.0) * kSampleRate) %
            mix.size();
        for (const float sample : samples) {
            mix[at] += sample * level;
            if (++at == mix.size()) at = 0;
        }
    }
}

float Glide(const Array<float>& stops, float share) {
    // `stops` must not be empty. The glide goes by equal ratios, as the ear hears pitch: halfway
    // from 200 to 800 is 400, not 500. Stops below 1 count as 1, which keeps the ratio finite.
    const float along = Clamp01(share) * static_cast<float>(stops.Count() - 1);
    const int stop = ToInt(along);
    const float from = Max(stops[stop], 1.0f);
    return from * std::pow(Max(stops[Min(stop + 1, stops.Count() - 1)], 1.0f) / from, along - Floor(along));
}

Array<Tone> ReadTones(const Node& node) {
    return node.IsList() ? ReadAs<Array<Tone>>(node) : Array<Tone>{ReadAs<Tone>(node)};
}

// The curve stays below full scale for any finite value, so nothing clips: 1 becomes about 0.71,
// while quiet values hardly change.
AudioClip::Samples Mastered(std::span<const float> mix) {
    AudioClip::Samples samples;
    samples.reserve(mix.size());
    for (const float value : mix)
        samples.push_back(static_cast<std::int16_t>(ToInt(value / std::sqrt(1 + value * value) * 32767)));
    return samples;
}

AudioClip::Samples MasteredMusic(std::span<const float> mix) {
    double power = 0;
    for (const float value : mix) power += value * value;
    const float rms = static_cast<float>(std::sqrt(power / static_cast<double>(Max(mix.size(), size_t{1}))));
    // Silence has no loudness to match, so its gain stays 1.
    const float loudness = rms > 0 ? kMusicLoudness / rms : 1;

    // The gain that each sample needs, eased in before each peak and let go slowly after it.
    std::vector<float> gain(mix.size());
    const float attackStep = 1 / (kLimiterAttack * Tone::kSampleRate);
    float eased = 1;
    // Runs backwards so that the gain can come down ahead of a peak. A peak of 1.6 needs a gain of
    // 0.5, and the ramp down to it starts 0.0025 s before.
    for (size_t i = mix.size(); i-- > 0;) {
        const float needed = Min(1.0f, kMusicCeiling / Max(Abs(mix[i] * loudness), 1e-9f));
        eased = gain[i] = Min(needed, eased + attackStep);
    }
    const float letGo = 1 - std::exp(-1 / (kLimiterRelease * Tone::kSampleRate));
    float held = 1;
    AudioClip::Samples samples;
    samples.reserve(mix.size());
    for (size_t i = 0; i < mix.size(); ++i) {
        // Never above `gain[i]`, so no peak passes the ceiling. After a peak it closes a fixed
        // share of the remaining gap to 1 with each sample.
        held = Min(gain[i], held + (1 - held) * letGo);
        samples.push_back(static_cast<std::int16_t>(ToInt(mix[i] * loudness * held * 32767)));
    }
    return samples;
}

}  // namespace headlong
