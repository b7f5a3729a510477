#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class Animator;
class AudioClip;
class PHRotatingBarrier;

/// A switch that a player touches: it turns its barrier on by `amountToRotate`, goes dark, and arms and
/// disarms others, so that a row of them steers the barrier through its turns.
class PHRotationTrigger final : public StageObject<PHRotationTrigger> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kPulseRadius = 200;
    static constexpr float kPulseWidth = 4;

    HXObjectState state = &PHRotationTrigger::State_On;
    Ref<PHRotatingBarrier> parentBarrier;
    float amountToRotate = 0;  ///< Degrees; below 0, clockwise.
    HXHitBox hbTouch;          ///< Armed at the start if this is on.
    Array<Ref<PHRotationTrigger>> triggersToEnable;
    Array<Ref<PHRotationTrigger>> triggersToDisable;
    Asset<AudioClip> sfxTouch;

    static void Describe(Description<PHRotationTrigger>& type);

    void Begin() override;
    void Tick() override;

    void State_On();
    void State_Off();

    bool Armed() const { return state == &PHRotationTrigger::State_On; }
    void Arm(bool armed);

private:
    void Fire();

    Ref<Animator> animator;
};

}  // namespace headlong
