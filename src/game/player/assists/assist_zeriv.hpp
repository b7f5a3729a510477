#pragma once

#include "game/player/assists/boosting_assist.hpp"

namespace headlong {

/// Charges below the arena, then boosts up a diagonal into the boss's eye.
class AssistZeriv final : public StageObject<AssistZeriv, BoostingAssist> {
public:
    static constexpr int kPoolSize = 1;

    Asset<AudioClip> sfxBoostCharge;
    Asset<AudioClip> sfxBoostRebound;

    static void Describe(Description<AssistZeriv>& type);

    void OnDeactivation() override;

    void Activate(AssistCaller& boss);

    void State_DragonBoostPt1();
    void State_DragonBoostPt2();
    void State_Jumping();

private:
    void AttackStats_Idle();
    void AttackStats_Dragonboost();

    Vec2 Eye() const;
    void Launch();
    void Rebound();
    void LeaveTrail();
    void BurstOnEye();

    SpawnRef<BoostFlame> flame;
};

}  // namespace headlong
