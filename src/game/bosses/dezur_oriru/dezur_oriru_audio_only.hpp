#pragma once

#include "engine/base/asset.hpp"
#include "engine/scene/component.hpp"

namespace headlong {

class AudioClip;

/// The Titan Armor's sounds without the armour: a figure that plays its clips (an intro far off, a walker in
/// the distance) is heard stepping, punching and firing, and does nothing else.
class DezurOriruAudioOnly final : public Component {
public:
    Asset<AudioClip> sfxStep, sfxShoot, sfxPunch, sfxMissileRain;

    static void Describe(Description<DezurOriruAudioOnly>& type);

    void Action_Punch();
    void Action_Missile();
    void Action_MissileRain();
    void Action_Step();
    void Action_ShootSparks(int /*source*/) {}
};

}  // namespace headlong
