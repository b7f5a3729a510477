#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/base/enum.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/hx_object_state.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class Animator;
class ArcPulseSpawner;
class AudioClip;
class HXMovingPlatform;
class ItemBox;
class Renderer;
class ShieldDispenserSwitch;
class Sprite;
class SpriteRenderer;

/// Lets out its listed objects one at a time, while it is in range. Place them switched off and
/// `NEVER_ACTIVE`; one that goes back to that waits again.
class ObjectSpawner final : public StageObject<ObjectSpawner> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;

    float startOffset = 0;  ///< Ticks on the clock when it comes into range.
    float spawnDelay = 60;  ///< Ticks between releases.
    Array<Ref<HXBaseObject>> objectList;
    float spawnTimer = 0;

    static void Describe(Description<ObjectSpawner>& type);

    void Begin() override;
    void Tick() override;
};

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

/// A machine that is wrecked once its parent object has gone: it marks that in the stage's door flags,
/// stops its neck and its pulses, explodes a while, falls apart and lets out what it held back. On a restart
/// in the same run it is gone at once, and what it held back is free.
class Beacon final : public StageObject<Beacon> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kBurstAt = 60;  ///< Ticks after it is wrecked.
    static constexpr float kBurstDone = 160;
    static constexpr float kGoneAt = 190;

    HXObjectState state = &Beacon::State_Default;
    float flashTime = 0;
    bool flashing = false;
    float genericTimer = 0;  ///< Ticks since it was wrecked.
    int stageDoorFlag = 0;   ///< Which door flag records it.
    Ref<Object> parentObject;
    Ref<HXMovingPlatform> neck;
    Ref<ArcPulseSpawner> arcPulseSpawner;
    Asset<AudioClip> sfxExplode;
    Array<Ref<HXBaseObject>> activateOnExplode;
    Ref<Object> arenaSpawner;  ///< The arena's spawner object, removed once it is wrecked.
    Array<Asset<Sprite>> debrisSprites{Asset<Sprite>(), Asset<Sprite>(), Asset<Sprite>(), Asset<Sprite>()};
    Ref<Renderer> render;
    bool parented = false;

    static void Describe(Description<Beacon>& type);

    void Begin() override;
    void Tick() override;

    void State_Default();
    void State_Death();

private:
    bool ParentHasGone() const;
    void Burst();
    void Flash();
};

}  // namespace headlong
