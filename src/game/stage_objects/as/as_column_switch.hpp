#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class ASColumn;
class AudioClip;
class HXBossHud;
class ItemFakeStarCard;
class Sprite;
class SpriteRenderer;

/// A floor switch that a hero steps on. It draws its columns out or in, and may raise or hold down other
/// switches, so that a few of them make a puzzle. A fake star card's vanishing presses one too, and one may
/// spring back up a while after its boss is beaten.
class ASColumnSwitch final : public StageObject<ASColumnSwitch> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr int kIdleFrames = 4;
    static constexpr int kPressedFrame = 4;

    HXHitBox hbTouch;
    bool pressed = false;
    Array<Ref<ASColumn>> columns;
    Array<float> newColumnOffset;  ///< For each of `columns`, in pixels.
    Array<Ref<ASColumnSwitch>> switchesToActivate;
    Array<Ref<ASColumnSwitch>> switchesToDeactivate;
    Array<Asset<Sprite>> switchSprites;  ///< Four of its idle blink, then pressed.
    Ref<HXBossHud> activateOnBossDeath;
    float bossDeathTime = 0;  ///< Ticks after the boss falls when it springs up.
    Ref<ItemFakeStarCard> fakeCardActivation;
    bool bossDeath = false;
    Asset<AudioClip> sfxPress;
    float animTimer = 0;
    int currentFrame = 0;
    float pulseTimer = 0;
    bool bossExists = false;

    static void Describe(Description<ASColumnSwitch>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void ResetStaticVars() override { classID = -1; }
    void Tick() override;

    void SwitchPress();

private:
    void WaitForTheBoss();
    void Blink();
    void Pulse();
    void LookForAPresser();

    Ref<SpriteRenderer> spriteRenderer;
};

}  // namespace headlong
