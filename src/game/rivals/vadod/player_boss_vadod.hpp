#pragma once

#include "game/rivals/base/player_boss.hpp"

namespace headlong {

class VadodJumpDisc;

/// Vadod's rival: a wildcat who runs at the hero inside her range, leaps into punch combos or pounces, rolls
/// into a claw, and with a full meter throws her disc and warps to it.
class PlayerBossVadod final : public Rival<PlayerBossVadod> {
public:
    static constexpr RivalOptions kRival{};
    static constexpr float SINGLE_VadodDiscWarp_WaitBeforeWarping = 15;

    Asset<AudioClip> sfxPounce;
    Asset<AudioClip> sfxRolling;
    Asset<AudioClip> sfxJumpDiscThrow;
    Asset<AudioClip> sfxJumpDiscBurst;

    int nextMotion = 0;  ///< After a combo: 0 it stands, else it runs on.
    int comboState = 0;  ///< Punches thrown; `kFinisher` for a single closing blow.
    float storedVelocity = 0;
    float timerPauseBeforeWarping = 0;

    static void Describe(Description<PlayerBossVadod>& type);

    void State_Idle();
    void State_Running();
    void State_Jumping();
    void State_Punch();
    void State_Pounce();
    void State_Rolling();
    void State_JumpDiscThrow();
    void State_JumpDiscWarp();
    void State_WildClaw() {}
    void State_Kick() {}

    // Her hero's rows.
    void AttackStats_VadodPunch() { SetAttack(AttackMove::VadodPunch); }
    void AttackStats_VadodAttackUp() { SetAttack(AttackMove::VadodAttackUp); }
    void AttackStats_VadodAttackDown() { SetAttack(AttackMove::VadodAttackDown); }
    void AttackStats_VadodRoll() { SetAttack(AttackMove::VadodRoll); }

    /// Warps to her disc, if it is hers and waits for her.
    bool Action_Vadod_JumpDiscWarp(Ref<VadodJumpDisc> disc);

    bool IsWarpingToDisc() const override { return state == &PlayerBossVadod::State_JumpDiscWarp; }

protected:
    HXObjectState NextMove() override { return &PlayerBossVadod::State_Running; }
    bool Pursues() const override { return state == &PlayerBossVadod::State_Running; }
    void WhileGuarding() override { CheckBoundaries(); }

private:
    static constexpr int kFinisher = 9;

    void StartCombo(std::string_view first, int state);
    void EndCombo();
    void Throw();
    bool WaitsBeforeWarping();
    void ShowJumpByRise();
    void MoveInAirWhileBusy();
    void ArriveAtDisc();
};

}  // namespace headlong
