#pragma once

#include "game/rivals/base/player_boss.hpp"

namespace headlong {

/// Dadaz's double: it jumps by turns into an air attack and a cube summon, fires a fan of five shield shots
/// from the ground while its cube has energy, and spends the cube in a super-shield burst. While it summons
/// or shields, nothing hurts it.
class PlayerBossDadaz final : public Rival<PlayerBossDadaz> {
public:
    static constexpr RivalOptions kRival{.energyRate = 0, .sparesLastStartLine = true};
    static constexpr int kBlasterShots = 5;

    Asset<AudioClip> sfxDadazShieldSummon;
    Asset<AudioClip> sfxDadazShieldFire;
    Asset<AudioClip> sfxDadazSuperShield;
    Asset<AudioClip> sfxDadazCubeSpawn;
    int nextMotion = 0;
    int shotsToFire = 0;  ///< Of the blaster's fan, still to come.

    static void Describe(Description<PlayerBossDadaz>& type);
    void CheckContent(const Node& where) const override;

    void State_Running();
    void State_Idle();
    void State_Jumping();
    void State_Combo();
    void State_CubeSummon();
    void State_Shield();
    void State_ShieldRelease();

    // Its hero's rows.
    void AttackStats_DadazGroundAttack() { SetAttack(AttackMove::DadazGroundAttack); }
    void AttackStats_DadazAirAttack() { SetAttack(AttackMove::DadazAirAttack); }

    /// A new cube, or its cube filled again.
    void Action_CubeSummon();
    /// One shot of the shield, where the held directions aim it.
    void Action_CubeBlaster();
    /// Spends the whole cube in one burst.
    void Action_SuperShieldBurst();
    /// Aims the shield by the held directions, and shows the aim.
    void SetAnimationDadazShield();

    bool KeepsShieldUp(bool /*isSuperShield*/) const override;
    bool IsStartingGuard() const override;
    Aim ShieldAim() const override { return {angle, direction, static_cast<float>(specialAttackDirection)}; }

protected:
    HXObjectState NextMove() override { return &PlayerBossDadaz::State_Running; }
    bool Pursues() const override { return state == &PlayerBossDadaz::State_Running; }
    void WhileGuarding() override { CheckBoundaries(); }
    /// On the ground its guard ends in its run, or in its stance when it has been idle.
    void ShowGuardEnd() override;

private:
    void NextAttack();
    void AimOnTheGround();
    void AimInTheAir();
    void HoldForTheNextShot();
    void EndShieldSequence();
};

}  // namespace headlong
