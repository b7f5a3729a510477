#pragma once

#include "game/enemies/troopers/trooper_base.hpp"

namespace headlong {

/// A dead trooper that lies buried until a target comes near, bursts out and shambles after it one step at a
/// time, each step leaving a drop of acid. Now and then, or at a wall, it crouches and leaps, trailing large
/// acid balls and burning whoever it touches, and throws two more where it lands.
class ZombieTrooper final : public RegularEnemy<ZombieTrooper, TrooperBase> {
public:
    static constexpr EnemyOptions kEnemy{
        .gate = TickGate::AfterRegistration,
        .startsSwitchedOff = true,
        .resetsSensors = true,
        .killAnimation = "KO",
        .ice = {.frontOrder = std::nullopt, .backOrder = -2},
        .reward = Reward::Eyeball,
        .debrisShakes = true,
    };
    static constexpr float kReachBelow = 100;   ///< Pixels below it at which a buried one feels a player.
    static constexpr float kBuriedDepth = 64;   ///< Of one placed walking, once it comes back.
    static constexpr float kWallLeap = 9;       ///< Pixels per tick up, off a wall.
    static constexpr float kTrailEvery = 4;     ///< Ticks between the balls of a leap's trail.
    static constexpr float kTrailLength = 120;  ///< Ticks of a leap that leave a trail.
    static constexpr float kWarningTicks = 60;

    bool underground = true;  ///< It starts buried; otherwise walking.
    float jumpDelay = 0;      ///< Ticks on the ground between leaps.
    float jumpHeightVariation = 0;
    bool checkLayersForAttacks = false;  ///< It and its acid touch only what is on its own layer.
    Array<Asset<AudioClip>> sfxBurrow;   ///< One at random, as it breaks out.
    Array<Asset<AudioClip>> sfxJump;     ///< One at random, as it leaps near the view.

    bool jumpOnWallCollision = false;
    bool jumpPerformed = false;
    float acidTimer = 0;
    float acidLimitTimer = 0;

    static void Describe(Description<ZombieTrooper>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    /// False while it lies buried or hidden, so that no search, nor the talk of a meeting, finds it.
    bool CanBeTargeted() const override;

    void State_Default();
    void State_Appear();
    void State_Walk();
    void State_Jump();
    void State_Land();

    /// One shambling step, which leaves a drop of acid.
    void Action_Step();

protected:
    bool RunsWhileReeling() const override;
    bool CrossesWater() const override { return state != &ZombieTrooper::State_Default; }
    float ReachBelow(float /*yRange*/) const override { return kReachBelow; }
    void WhileHidden() override { hbWeakpoint.enabled = false; }
    void EnterRespawnState() override { state = &ZombieTrooper::State_Default; }

private:
    void StartLeap(bool offWall);
    void TakeOff();
    void Land();
    void FlyStep();
    void TrailAcid();
    void BurnPlayers();
    void ThrowAcid(Vec2 velocity, bool large, bool asThrower);
};

}  // namespace headlong
