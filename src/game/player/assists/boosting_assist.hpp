#pragma once

#include "game/player/assists/hx_assist.hpp"

namespace headlong {

class BoostFlame;

/// An assist who curls up, launches herself in a blaze and ends in an explosion.
class BoostingAssist : public HXAssist {
public:
    Asset<AudioClip> sfxBoostLaunch;
    Asset<AudioClip> sfxBoostExplosion;

    static void Describe(Description<BoostingAssist>& type);

protected:
    static constexpr AnimationOptions kAfterBurst{0.25f, 0.25f};

    void ShowCharge();
    Ref<BoostFlame> Ignite();
    void LeanIntoFlight();
    void Burst(std::optional<int> sparkSortingOrder = {});
};

}  // namespace headlong
