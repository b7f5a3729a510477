#pragma once

#include <span>

#include "engine/audio/audio_clip.hpp"
#include "engine/base/array.hpp"
#include "engine/base/enum.hpp"

namespace headlong {

class Node;
template <class T>
class Description;

enum class Wave { Sine, Triangle, Square, Saw, Noise };
DESCRIBE_ENUM(Wave, Sine, Triangle, Square, Saw, Noise)

/// One voice of the synthesiser: a layer of a sound, or an instrument. Times are seconds. A list of values
/// is glided through evenly over the tone's length.
struct Tone {
    static constexpr int kSampleRate = 44100;

    Wave wave = Wave::Sine;
    Array<float> pitch{440};  ///< Hz. For noise, how often it changes.
    Array<float> steps;       ///< Semitones, one after the other over its length.
    float length = 0.2f;
    float delay = 0;
    float volume = 0.5f;
    float attack = 0.003f;
    float decay = 1;  ///< How steeply it dies away over its length; 0 holds it.
    float release = 0.02f;
    float duty = 0.5f;  ///< Of a square wave.
    float detune = 0;   ///< Semitones between two copies that thicken it.
    float vibrato = 0;  ///< Semitones.
    float vibratoRate = 6;
    float vibratoDelay = 0;  ///< Over which the vibrato grows in, as a player's does on a held note.
    float fm = 0;            ///< Depth of a modulation that dies away with it, for bells and metal.
    float fmRatio = 2;
    Array<float> lowPass;  ///< Hz.
    float resonance = 0.7f;
    float highPass = 0;
    float echo = 0;  ///< Seconds between three fading repeats.

    static void Describe(Description<Tone>& type);

    /// Until its last echo has gone.
    float Duration() const;

    /// Adds it to `mix`. What passes the end comes in again at the start, as in a loop.
    void AddTo(std::span<float> mix, double start = 0, float pitchFactor = 1) const;
};

/// The frequency that lies a share of the way through `stops`, by equal intervals.
float Glide(const Array<float>& stops, float share);

/// One tone, or a list of them that sound together.
Array<Tone> ReadTones(const Node& node);

/// Peaks are rounded off instead of being cut.
AudioClip::Samples Mastered(std::span<const float> mix);

/// Brought to the loudness that all music shares, with its peaks held under a ceiling by a limiter that
/// looks ahead, so that no piece is louder than another and none is flattened.
AudioClip::Samples MasteredMusic(std::span<const float> mix);

}  // namespace headlong
