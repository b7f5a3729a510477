#pragma once

#include <cstdint>
#include <string>

#include "engine/base/asset.hpp"
#include "game/runtime/hx_object_state.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AnimatorController;
class AudioClip;
class SpriteRenderer;

/// Two gun barrels on a circuit. A spark at their node sets them flashing, and a moment later one barrel
/// fires a bolt; the next spark fires the other. Sparks that come while they charge are lost.
class LTWallGuns final : public StageObject<LTWallGuns> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kBoltSpeed = 20;  ///< Pixels per tick.
    static constexpr float kRecharge = 10;   ///< Ticks from a later spark to its bolt.

    HXObjectState state;
    float gunDelay = 25;     ///< Ticks of charging left before the bolt.
    std::uint8_t gunID = 0;  ///< The barrel that fires next.
    float flashTime = 4;     ///< Ticks to the next change of the warning tint.
    Asset<AnimatorController> bulletAnimator;
    Asset<AudioClip> sfxLaserHit;
    Asset<AudioClip> sfxShoot;
    std::string faction = "gun";
    float attackPower = 1;  ///< Petals, of a bolt.

    static void Describe(Description<LTWallGuns>& type);
    void CheckContent(const Node& where) const override;

    void ResetStaticVars() override { classID = -1; }
    void Begin() override;
    void Tick() override;

    void State_Idle() {}
    void State_Firing();

    void Trigger();
    void Fire();

private:
    Ref<SpriteRenderer> sprite;
};

}  // namespace headlong
