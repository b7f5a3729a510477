#pragma once

#include "engine/scene/component.hpp"

namespace headlong {

class AudioClip;
class AudioSource;

/// A waterfall or a machine that is heard the louder, the nearer it is to the view.
class HXAmbientSound final : public Component {
public:
    Asset<AudioClip> sfxAmbience;
    float range = 400;  ///< It is at `volume` up to half this far outside the view, then loses 1 per `range`.
    float volume = 1;
    Ref<AudioSource> audioChannel;
    float targetVolume = 0;

    static void Describe(Description<HXAmbientSound>& type);

    void Tick() override;
    void CheckContent(const Node& where) const override;

private:
    void StartLoop();
    float DistanceBeyondMargin() const;
};

}  // namespace headlong
