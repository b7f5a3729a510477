#pragma once

#include "game/enemies/base/regular_enemy.hpp"

namespace headlong {

/// A plump flier that keeps setting course for a point just above and past the hero. Near the view it stops
/// now and then to drop a stream of ten bouncing bombs; beaten, each piece of it throws one more.
class Peller final : public RegularEnemy<Peller> {
public:
    static constexpr EnemyOptions kEnemy{
        .gate = TickGate::AfterRegistration, .ice = {.frontOrder = std::nullopt}, .debrisShakes = true};

    Vec2 start;
    Vec2 target;                      ///< Where it last set course for.
    float shootTimer = 30;            ///< Ticks near the view towards the next run; the clock of the run.
    float accumulatedShootTimer = 0;  ///< The run's time at which the next bomb falls.
    float moveSpeed = 0;              ///< Pixels per tick.
    float shootDelay = 0;             ///< Ticks near the view between runs.

    static void Describe(Description<Peller>& type);

    void Begin() override;

    void State_Default();
    void State_Shooting();

    /// Sets course for a point above and just past the nearest hero.
    void SetTarget();
    void Action_ReleaseCrystals();

protected:
    void ShapeDebris(Debris& piece, int sprite) override;

private:
    void DropBomb(Vec2 velocity, float fuse);
};

}  // namespace headlong
