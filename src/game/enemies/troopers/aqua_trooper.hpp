#pragma once

#include "game/enemies/troopers/trooper_base.hpp"

namespace headlong {

/// A foot soldier with a sword. It runs at its target along any slope, slashes twice, then leaps spinning,
/// turns blows aside with its guard, hops walls and wades slowly through water. Beaten, it sinks into a
/// splash and hides, and may come back where it started once the view is far from there. Ships drop them too.
class AquaTrooper final : public RegularEnemy<AquaTrooper, TrooperBase> {
public:
    static constexpr EnemyOptions kEnemy{
        .gate = TickGate::AfterRegistration,
        .resetsSensors = true,
        .killAnimation = "KO",
        .blockSound = true,
        .ice = {.frontOrder = std::nullopt, .backOrder = -2},
        .reward = Reward::Shade,
        .debrisShakes = true,
        .burstBlasts = false,
    };
    static constexpr float kMinClipTicks = 3;  ///< A clip is awaited no sooner than this.
    static constexpr float kWallJumpSpeed = 9;

    HXHitBox hbTouch;       ///< Its body, which pushers move.
    float runSpeed = 0;     ///< Pixels per tick.
    float attackDelay = 0;  ///< Ticks on the ground between attacks.
    float jumpHeightVariation = 0;
    bool lineOfSight = false;
    Asset<AudioClip> sfxSpin;

    /// In an attack: 0 the first slash, 1 the second, 2 the spin, -1 landing from it. Between attacks, 2 or
    /// more leads to the spin next and less to the slashes.
    int nextAttack = 1;

    static void Describe(Description<AquaTrooper>& type);

    void State_Default();
    void State_Walk();
    void State_Block();
    void State_AttackStart();
    void State_Attack();
    void State_Jump();

    /// A ship lets it go: it falls spinning, sword out.
    void Action_SpawnFromShip();
    /// A slash: a hop forward on the first, a downward cut on the second.
    void Action_SwordSwipe();

protected:
    std::optional<DamageResult> ReplaceDamageCheck(DamageSlot slot, HXBaseObject& attacker) override;
    void OnHit(DamageResult result) override;
    void DropReward() override;
    void EnterRespawnState() override { state = &AquaTrooper::State_Walk; }

private:
    void UpdateGravity();
    void PushersCheck();
    void Move();
    void StrikePlayers();
    float Gravity() const;
};

}  // namespace headlong
