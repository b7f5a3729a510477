#pragma once

#include "engine/base/asset.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/hx_object_state.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class Animator;
class AudioClip;

/// A floor or wall plate on a circuit: a spark at its node sets it crackling, and for the first half of the
/// crackle it shocks whoever touches it.
class LTElectricPanel final : public StageObject<LTElectricPanel> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kShock = 0.5f;  ///< Petals.

    HXObjectState state;
    HXHitBox hbTouch;
    float zapTime = 2;  ///< Seconds.
    float zapTimer = 0;
    Asset<AudioClip> sfxSpark;

    static void Describe(Description<LTElectricPanel>& type);
    void CheckContent(const Node& where) const override;

    void ResetStaticVars() override { classID = -1; }
    void Begin() override;
    void Tick() override;

    void State_Inactive();
    void State_Active();

    /// Starts a zap, or starts it again.
    void Trigger();

private:
    Ref<Animator> anim;
};

}  // namespace headlong
