#pragma once

#include "engine/base/asset.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class HXPlayer;

/// A drift that rolls a hero who runs through it on the ground into a snowball.
class RGSnowballMaker final : public StageObject<RGSnowballMaker> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kLeastRollSpeed = 12;  ///< Pixels per tick on the ground, in the way it faces.

    HXObjectState state;
    HXHitBox hbTouch;
    Asset<AudioClip> sfxSnowballForm;
    float cooldown = 0;  ///< Ticks.
    float cooldownMax = 10;

    static void Describe(Description<RGSnowballMaker>& type);

    void ResetStaticVars() override { classID = -1; }
    void Begin() override;
    void Tick() override;

    void State_Default();

private:
    bool Takes(const HXPlayer& player) const;
    void RollUp(HXPlayer& player);
};

}  // namespace headlong
