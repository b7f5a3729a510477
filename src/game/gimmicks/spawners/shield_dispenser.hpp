#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/base/enum.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class Animator;
class AudioClip;
class ItemBox;
class Sprite;
class SpriteRenderer;
class ShieldDispenserSwitch;

/// Fills one item box with the shield of whichever of its switches is pressed: one switch a round, each once.
/// The arena clears `roundLocked` at the end of a round. Scenery, not a stage object.
class ShieldDispenserController final : public Component {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kFlashTicks = 8;

    bool roundLocked = false;  ///< A switch was used this round.
    bool tempLocked = false;   ///< The switches are barred this frame.
    float lockTimer = 0;
    float lockTimerMax = 30;  ///< Ticks that the switches stay barred after the box is opened.
    bool locked = false;      ///< Every switch is used.
    Array<Ref<ShieldDispenserSwitch>> switches;
    Ref<SpriteRenderer> shieldHolo;  ///< Shown while a switch may be used.
    Ref<ItemBox> shieldItem;
    Asset<AudioClip> sfxShieldSpawn;
    float shieldFlashTimer = 0;
    Array<Asset<Sprite>> glassParticles;  ///< The box's glass, by element.

    static void Describe(Description<ShieldDispenserController>& type);

    void Tick() override;

    /// Fills the box with the shield of `shieldType`, an element, unless a charm chooses another.
    void PlaceShield(int shieldType);
};

/// The elements of the dispenser's switches, in the order of the shields.
enum class ShieldElement { WOOD, EARTH, WATER, FIRE, METAL };
DESCRIBE_ENUM(ShieldElement, WOOD, EARTH, WATER, FIRE, METAL)

/// A floor switch of one element, which a player steps on to have the dispenser's box filled.
class ShieldDispenserSwitch final : public StageObject<ShieldDispenserSwitch> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kFrameTicks = 5;

    using ShieldElement = headlong::ShieldElement;

    HXHitBox hbTouch;
    bool locked = false;                 ///< It has been used.
    Array<Asset<Sprite>> switchSprites;  ///< Frames 0 to 3 of its idle glow; 4 barred or used.
    Ref<ShieldDispenserController> dispenserController;
    ShieldElement myElement = ShieldElement::WOOD;
    Ref<Animator> orbHoloAnim;
    Ref<SpriteRenderer> shieldBanSprite;  ///< Shown while it is barred.
    Asset<AudioClip> sfxPress;
    Ref<SpriteRenderer> spriteRenderer;
    int currentFrame = 0;
    float animTimer = 0;

    static void Describe(Description<ShieldDispenserSwitch>& type);

    void Begin() override;
    void Tick() override;

    void SwitchPress();

private:
    void ShowFrame(int frame);
};

}  // namespace headlong
