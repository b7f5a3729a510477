#pragma once

#include "game/enemies/base/regular_enemy.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"

namespace headlong {

/// A stolen patrol car that tears along the road, speeding up to its top speed. Left behind by a player
/// far enough back, it brakes in a drift, spins its wheels on the spot and roars off the other way. Going
/// fast it runs players over. Wrecked, it stays where it stopped, a burnt-out shell.
class HijackedPoliceCar final : public RegularEnemy<HijackedPoliceCar> {
public:
    static constexpr EnemyOptions kEnemy{.facing = Facing::Reversed,
                                         .flashMaterial = HXResources::MATERIAL_LOWFLASH,
                                         .ice = {.frontOrder = {}, .backOrder = -2},
                                         .death = DeathForm::Own,
                                         .reward = Reward::None,
                                         .debrisShakes = true};
    /// Beaten, it leaves its burnt-out wreck.
    static constexpr EnemyTraits kTraits{.outlasting = true};
    /// Pixels per tick above which it runs a player over, whatever its top speed.
    static constexpr float kRunOverSpeed = 5;

    float maxSpeed = 5;         ///< Pixels per tick.
    float acceleration = 0.1f;  ///< Pixels per tick gained, or lost as it brakes, a tick.
    HXHitBox hbAttack;          ///< What runs players over.
    Asset<AudioClip> sfxStartTurn;
    Asset<AudioClip> sfxWheelSpin;

    float speed = 0;           ///< Pixels per tick, either way.
    bool stopping = false;     ///< Braking as a drift starts.
    float driftTimer = 60;     ///< Ticks of wheel spin after the turn.
    Vec2 dustSpawnDrive;       ///< Where its wheels throw dust, from its middle: its first child's place.
    int playerDirection = -1;  ///< +1 while a player is to its right.
    int dir = 0;               ///< +1 driving right.
    bool playTireSpin = true;
    bool firedDebris = false;

    static void Describe(Description<HijackedPoliceCar>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;

    void State_Driving();
    void State_SickDrift();

protected:
    void OnHit(DamageResult result) override;
    void DeathStep() override;

private:
    float DistanceToPlayer();
    void DamagePlayer();
    void SpawnDust();
    void Fall();
    void SetDriveAnimation();
    void SetTurnAnimation();
    void SetKOAnimation();
};

}  // namespace headlong
