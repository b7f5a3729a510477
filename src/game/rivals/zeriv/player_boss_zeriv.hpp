#pragma once

#include "game/rivals/base/player_boss.hpp"

namespace headlong {

/// Zeriv's double: it runs and jumps, and from each jump strikes with the hair-whip combo, the cyclone or
/// the dive kick; each landing after a spin or a kick ends in its guard and a blink dash through the hero,
/// and a full meter sends it off on the dragon boost, which bursts as it leaves its arena.
class PlayerBossZeriv final : public Rival<PlayerBossZeriv> {
public:
    static constexpr RivalOptions kRival{
        .energyRate = 0.4f, .fillsWhileWaiting = true, .sparesLastStartLine = true};

    Asset<AudioClip> sfxZerivBlink, sfxUppercut, sfxBoostCharge, sfxBoostLaunch, sfxBigBoostLaunch,
        sfxBoostRebound, sfxBoostExplosion, sfxCyclone, sfxDivekick1, sfxDivekick2, sfxCling, sfxRoll,
        sfxHomingStrike, sfxDashCharge, sfxDash;
    int nextMotion = 0;  ///< What it chose after a move: 0 after a spin or a kick, 5 after a blink dash.
    int comboState = 0;  ///< Of the hair-whip combo: 0 at its start, 2 and 3 during it, 4 on its last swing.

    static void Describe(Description<PlayerBossZeriv>& type);
    void CheckContent(const Node& where) const override;

    void State_Running();
    void State_Idle();
    void State_Jumping();
    void State_HairWhip();
    void State_Cyclone();
    void State_DivekickPt1();
    void State_DivekickPt2();
    void State_DragonBoostPt1();
    void State_DragonBoostPt2();
    void State_BlinkDashPt1();
    void State_BlinkDashPt2();
    void State_Uppercut();

    // Its hero's rows.
    void AttackStats_HairWhip() { SetAttack(AttackMove::HairWhip); }
    void AttackStats_Cyclone() { SetAttack(AttackMove::Cyclone); }
    void AttackStats_Dragonboost() { SetAttack(AttackMove::Dragonboost); }
    void AttackStats_Divekick() { SetAttack(AttackMove::Divekick); }
    void AttackStats_Blink() { SetAttack(AttackMove::Blink); }

    /// Takes the blink's burst of speed back, and a quarter of what is left.
    void Action_StopBlink();
    /// The hero's hair whip fires a shot; its double's does not.
    void Action_ZerivProjectile(Asset<AnimatorController> /*shot*/) {}
    /// The hero's swing ends in a hop; its double's does not.
    void Action_SoftJump() {}

    bool KeepsBoostFlame() const override;

protected:
    HXObjectState NextMove() override { return &PlayerBossZeriv::State_Running; }
    bool Pursues() const override { return state == &PlayerBossZeriv::State_Running; }
    void WhileGuarding() override { CheckBoundaries(); }
    /// Its guard in the air ends further into its jump, unless it was the fast one.
    void ShowGuardEnd() override;

private:
    void Guard(const char* clip);
    void StartCyclone();
    void StartDivekick();
    void StartDragonBoost();
    void NextSwing();
    void EndCombo();
    void LaunchBoost();
    void KeepBoostGoing();
    void ReboundOnTheGround();
    void ReboundInTheAir();
    bool LeftItsArena() const;
    void BounceOff();
    /// Every tick at which `genericTimer` passes a multiple of `period`.
    bool OnBeat(float period) const;
    void SetMoveSpeeds();
};

}  // namespace headlong
