#pragma once

#include "game/runtime/hx_object_state.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class BossWeakpoint;
class Sprite;

/// A high striker at a fair: each blow on the gong at its foot flings the meter up, by more for a harder
/// blow, and gravity pulls it down again. At the top two cases swing open and pour out crystals.
class ItemCrystalStriker final : public StageObject<ItemCrystalStriker> {
public:
    static constexpr float kCaseHeight = 248;  ///< Of the prize cases over its foot.

    Ref<BossWeakpoint> gong;  ///< It cannot be broken, and hurts nobody.
    Ref<Object> meter;        ///< Its height shows how high the meter is.
    Ref<Object> leftCase;
    Ref<Object> rightCase;
    Asset<AudioClip> sfxHitTop;
    Asset<AudioClip> sfxPrize;
    Asset<Sprite> debrisSprites;

    HXObjectState state = &ItemCrystalStriker::State_Idle;
    float timer = 0;  ///< The meter's height in the gong's health; then ticks since the top was reached.
    float accel = 0;  ///< The meter's fall, per tick; negative while it rises. Then the pace of the prize.
    Vec2 gongOffset;
    float gongStartHealth = 0;  ///< What the meter must reach.
    int crystalsReleased = 0;   ///< Bursts so far.

    static void Describe(Description<ItemCrystalStriker>& type);

    void Begin() override;
    void Tick() override;

    void State_Idle();
    void State_Open();

private:
    void TakeBlows();
    void ShowMeter(float fill) const;
    void SwingCasesOpen() const;
    void Burst();
    void LookUpForPlayersAtItsFoot() const;
};

}  // namespace headlong
