#pragma once

#include "game/enemies/troopers/trooper_base.hpp"

namespace headlong {

/// A trooper on foot: it waits until a target comes near, then runs after it, attacks once its delay has run
/// out and the target is in reach, and hops back off the walls it runs into. Its attack's clips switch on
/// `hbAttack`, which hurts any player in it each tick. What it attacks with is its class's own.
class FootTrooper : public TrooperBase {
public:
    static constexpr EnemyOptions kEnemy{
        .gate = TickGate::AfterRegistration,
        .resetsSensors = true,
        .killAnimation = "KO",
        .ice = {.frontOrder = std::nullopt, .backOrder = -2},
        .reward = Reward::Eyeball,
        .debrisShakes = true,
    };
    static constexpr float kWakeRangeX = 800;  ///< Pixels across in which a target wakes it.
    static constexpr float kHopCooldown = 90;  ///< Ticks between wall hops.
    static constexpr float kHopCrouch = 10;    ///< Ticks it stands before a hop leaves the ground.
    static constexpr float kHopStrength = 9;   ///< Pixels per tick up.

    float runSpeed = 0;      ///< Pixels per tick.
    float attackDelay = 0;   ///< Ticks on the ground between attacks.
    float jumpCooldown = 0;  ///< Ticks until it may hop off a wall again.

    static void Describe(Description<FootTrooper>& type);

    void Tick() override;

    void State_Default();
    void State_Walk();
    void State_Attack();
    void State_Jump();

protected:
    bool RunsWhileReeling() const override;
    void EnterRespawnState() override { state = &FootTrooper::State_Walk; }

    /// Plays its attack, and whatever goes with its start.
    virtual void StartAttack() = 0;
    /// As a hop starts.
    virtual void StartHop() {}
    /// The attack delay it has counted as it lands from a hop.
    virtual float DelayOnLanding() const = 0;

private:
    void StrikePlayers();
    void Move();
};

}  // namespace headlong
