#pragma once

#include "game/runtime/hx_object_state.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class HXPlayer;

/// One marker of the trail that a player leaves during a speed bonus. Afterwards it comes back as a crystal.
class SpeedGateTag final : public StageObject<SpeedGateTag> {
public:
    static constexpr int kPoolSize = 128;

    int tagLimitPerPlayer = 100;  ///< With more out, the oldest are cashed in at once.
    Asset<AudioClip> sfxTag;
    Asset<AudioClip> sfxCrystalGet;
    Ref<HXPlayer> parentObject;
    float returnDelay = 0;  ///< Twice its number in the trail; the newest comes back first.

    static void Describe(Description<SpeedGateTag>& type);

    void ObjectCreated() override;
    void Tick() override { state.Run(*this); }

    void State_Default();
    void State_Collected();

private:
    void Return();
    void AddCrystal();

    HXObjectState state;
    bool isReturning = false;
    float returnThreshold = 0;
    float genericTimer = 0;  ///< The share of its way back that is done.
    Vec2 start;
    float spinAngle = 0;
    float spinVelocity = 0;
    float spinTimer = 0;
};

}  // namespace headlong
