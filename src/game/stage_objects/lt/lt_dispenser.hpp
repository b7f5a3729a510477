#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/hx_object_state.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class LTCircuitBlock;
class Sprite;
class SpriteRenderer;

/// A hatch in the ceiling with two flaps: called by its switch, it drops a circuit block, and a second call
/// takes the first block back in a ring of dust and drops another, unless the first is locked into a bridge.
class LTDispenser final : public StageObject<LTDispenser> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kFlapOpen = 75;   ///< Degrees.
    static constexpr float kDropBelow = 16;  ///< Pixels under the hatch where a block appears.

    HXObjectState state;
    Ref<LTCircuitBlock> block;
    Ref<Object> leftSide;
    Ref<Object> rightSide;
    Asset<AudioClip> sfxSpawn;
    float timer = 0;  ///< The flaps' degrees while they move; ticks while they wait.

    static void Describe(Description<LTDispenser>& type);
    void CheckContent(const Node& where) const override;

    void ResetStaticVars() override { classID = -1; }
    void Begin() override;
    void Tick() override;

    void State_Idle() {}
    void State_Open();
    void State_Wait();
    void State_Close();

    void Dispense();
    bool BlockIsLocked() const;
    static Vec2 DirFromAngle(float angle);

private:
    void SetFlaps();
    void SpawnBlock();
};

/// A floor switch that calls its dispenser for a block while a hero stands on it, every two seconds; once
/// the block is locked into a bridge it stays down.
class LTDispenserSwitch final : public StageObject<LTDispenserSwitch> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr int kIdleFrames = 4;
    static constexpr int kPressedFrame = 4;
    static constexpr float kPressedTicks = 120;

    HXHitBox hbTouch;
    bool pressed = false;
    Array<Asset<Sprite>> switchSprites;  ///< Four of its idle loop, then the pressed one.
    Ref<LTDispenser> dispenser;
    Asset<AudioClip> sfxPress;
    int currentFrame = 0;
    float animTimer = 0;
    float pulseTimer = 0;

    static void Describe(Description<LTDispenserSwitch>& type);
    void CheckContent(const Node& where) const override;

    void ResetStaticVars() override { classID = -1; }
    void Begin() override;
    void Tick() override;

    void SwitchPress();

private:
    Ref<SpriteRenderer> spriteRenderer;
};

}  // namespace headlong
