#pragma once

#include "game/enemies/base/regular_enemy.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"

namespace headlong {

class HXWaterSurface;

/// A shrimp with a spinning saw for a snout. It revs up on the spot with a glint and a warning, then charges
/// along the ground, up slopes and walls, faster and faster, sawing whoever it meets and bouncing off walls;
/// it skids to a stop, turns to the hero and revs again. It splashes through a pool, where it sinks slower,
/// and may come back to where it started once it has charged off out of sight.
class SawShrimp final : public RegularEnemy<SawShrimp> {
public:
    static constexpr EnemyOptions kEnemy{
        .gate = TickGate::AfterRegistration,
        .flashesParts = true,
        .resetsSensors = true,
        .killAnimation = "KO",
        .ice = {.offset = {0, 20}, .frontOrder = std::nullopt, .backZ = 8},
        .reward = Reward::Shade,
        .debrisShakes = true,
    };
    static constexpr float kSawDamage = 0.5f;

    float chargeSpeed = 6;   ///< Pixels per tick, at the most.
    float chargeTime = 120;  ///< Ticks of a charge, which ends only on the ground.
    HXHitBox hbAttack;       ///< The saw, which cuts only while it charges.
    bool respawnEnabled = false;
    Ref<HXWaterSurface> targetWaterSurface;
    Asset<AudioClip> sfxRev;     ///< As it winds up again after a stop.
    Asset<AudioClip> sfxCharge;  ///< As a charge sets off.

    Vec2 start;
    HXDirection startDirection = FACING_LEFT;
    HXActivationMode originalActivationMode = XY_RANGE;  ///< Its own, to go back to after a charge.
    bool inWater = false;
    bool sparkled = false;  ///< This wind-up's glint and warning have shown.
    ComingBack comeBack;

    static void Describe(Description<SawShrimp>& type);

    void Begin() override;
    void Tick() override;

    void State_Default();
    void State_Active();
    void State_Stop();

    void Action_ChangeDirection();

private:
    void Glint();
    void SetOff();
    void Saw();
    void Fall();
    void RespawnCheck();
};

}  // namespace headlong
