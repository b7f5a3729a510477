#pragma once

#include "game/player/assists/boosting_assist.hpp"

namespace headlong {

/// The rival, for once on the player's side: she boosts along the floor, then again and again at the boss.
class AssistDizuz final : public StageObject<AssistDizuz, BoostingAssist> {
public:
    static constexpr int kPoolSize = 16;

    float jumpUpSpeed = 12;
    float dragonBoostWindup = 30;   ///< Ticks.
    float boostInterval = 25;       ///< Ticks of each flight.
    bool dragonBoostCrash = false;  ///< She does not aim, but always flies along `targetAngle`.
    float targetAngle = 0;
    Asset<AudioClip> sfxBoostStart;

    int boostCount = 0;

    static void Describe(Description<AssistDizuz>& type);

    void Activate(AssistCaller& boss);

    void State_Idle();
    void State_Jumpup();
    void State_DragonBoostPt1();
    void State_DragonBoostPt2();
    void State_DragonBoostPt3();

    void Action_FaceBoss();

private:
    void AttackStats_Dragonboost();

    void Aim();
    void Launch();

    bool boostsLevel = true;
};

}  // namespace headlong
