#pragma once

#include "game/enemies/base/regular_enemy.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"

namespace headlong {

class HXWaterSurface;

/// A burrowing beetle-grub that lies buried where it was placed, out of reach of every blow, until a player
/// comes near: then it bursts out of the ground, lands, and trundles after the nearest player, hopping any
/// wall it runs into. Its body hurts players and mechs alike; buried or rising it still bites. It may bury
/// itself again once it and its hole are both far out of view.
class Keon final : public RegularEnemy<Keon> {
public:
    static constexpr EnemyOptions kEnemy{
        .gate = TickGate::AfterRegistration,
        .startsSwitchedOff = true,
        .resetsSensors = true,
        .killAnimation = "Default",
        .ice = {.frontOrder = std::nullopt, .backOrder = -2},
        .reward = Reward::Shade,
        .debrisShakes = true,
    };
    static constexpr float kRise = 64;  ///< Pixels out of its hole.
    static constexpr float kRiseSpeed = 3;
    static constexpr float kTouchDamage = 0.5f;

    Vec2 detectRange;   ///< Half the box round it in which a player wakes it.
    HXHitBox hbAttack;  ///< Its body, against players and mechs.
    Ref<HXWaterSurface> targetWaterSurface;
    bool respawnEnabled = false;
    Asset<AudioClip> sfxBurrow;

    Vec2 start;
    HXDirection startDirection = FACING_LEFT;
    HXActivationMode startActivationMode = XY_RANGE;
    float startAngle = 0;
    bool inWater = false;

    static void Describe(Description<Keon>& type);

    void Begin() override;
    void Tick() override;
    /// Not while it is buried or rising.
    bool CanBeTargeted() const override;

    void State_Default();
    void State_Appear();
    void State_Land();
    void State_Walk();
    void State_Jump();

private:
    void AttackUpdate();
    void Pursue();
    void CheckReset();
    void BurstOut();
    void Fall();
    void WeakPointOut();
};

}  // namespace headlong
