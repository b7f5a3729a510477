#pragma once

#include <functional>
#include <span>

#include "engine/scene/component.hpp"

namespace headlong {

class AudioClip;

/// Plays a clip, and any number of one-shots over it. All of it is kept on the engine's unscaled clock, so
/// it is the same with and without a sound device. No clip is silence.
class AudioSource final : public Component {
public:
    /// One clip that is sounding.
    struct Voice {
        Asset<AudioClip> clip;
        double position = 0;   ///< Seconds.
        std::uint64_t id = 0;  ///< New whenever it starts, resumes or jumps.
        bool isOneShot = false;
        bool isPaused = false;
        float volume = 1;
    };

    Asset<AudioClip> clip;  ///< What `Play` starts.
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnEnable = false;
    int priority = 128;  ///< When the device runs short of voices, the highest numbers fall silent.

    /// Told of each clip that any source starts.
    static inline std::function<void(const AudioClip&)> observer;

    static void Describe(Description<AudioSource>& type);

    void Create() override;
    void WhenEnabled() override;
    void WhenDisabled() override;

    /// From where `Seek` has just put it, else from where it was paused, else from the start.
    void Play();
    void PlayOneShot(const Asset<AudioClip>& sound, float volumeScale = 1);
    /// These three act on the one-shots too. One that is started during a pause is heard alone.
    void Stop();
    void Pause();
    void Resume();

    bool IsPlaying() const;

    /// Of the clip that `Play` started, in seconds and in frames of samples.
    float Position() const;
    int SamplePosition() const;
    void Seek(float seconds);

    std::span<const Voice> Voices() const { return voices; }

    /// Those that are switched on.
    static std::span<AudioSource* const> All();
    /// For the engine.
    static void AdvanceAll(float seconds);

private:
    const Voice* MainVoice() const;
    void Start(Voice voice);

    std::vector<Voice> voices;
    float startPosition = 0;
};

}  // namespace headlong
