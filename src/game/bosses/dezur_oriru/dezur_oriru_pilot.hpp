#pragma once

#include <string>

#include "engine/base/asset.hpp"
#include "engine/scene/component.hpp"

namespace headlong {

class AudioClip;
class DezurOriru;
struct AnimatorController;

/// The pilot of the Titan Armor, who fights from the open cockpit once its head is gone: a blaster, sky
/// bullets that come down where warnings mark the ground, and taunts. Its clips fire through these actions;
/// all that it changes and says belongs to its armour.
class DezurOriruPilot final : public Component {
public:
    static constexpr float kBlasterSpeed = 20;
    static constexpr float kBlasterAhead = 56;
    static constexpr float kBlasterAbove = 16;
    static constexpr float kSkyBulletSpeed = 30;
    static constexpr float kSkyBulletAbove = 64;

    Ref<DezurOriru> parent;
    Asset<AnimatorController> projectileAnimator;

    static void Describe(Description<DezurOriruPilot>& type);
    void CheckContent(const Node& where) const override;
    void Tick() override;

    void Action_FireBlaster(float angleOffset);
    void Action_FireSkyBullet(float xOffset);
    void Action_PlayVoice(Asset<AudioClip> voiceClip);
    void Action_PlayVoiceArray(const std::string& voiceArray);
    void Action_StopVoice();
};

}  // namespace headlong
