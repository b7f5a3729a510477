#pragma once

#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;

/// A timed run of sounds that shake the screen, such as distant blasts. It waits to be switched on.
class SoundGenerator final : public StageObject<SoundGenerator> {
public:
    Array<Asset<AudioClip>> sounds;
    Array<float> screenShake;      ///< Ticks, for each sound.
    Array<float> soundTimestamps;  ///< Ticks from the start, ascending.
    bool loop = false;
    float timer = 0;
    int lastSound = 0;  ///< How many have been played in this pass.

    static void Describe(Description<SoundGenerator>& type);

    void Begin() override;
    void Tick() override;
    void CheckContent(const Node& where) const override;

private:
    void PlayNext();
};

}  // namespace headlong
