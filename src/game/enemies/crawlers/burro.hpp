#pragma once

#include "game/enemies/base/regular_enemy.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"

namespace headlong {

/// A drilling mole-machine. It starts buried behind where it was placed, drills forward throwing up dirt,
/// and bursts out of the ground; it hurts whoever it meets in flight. Landed, it either burrows back in or
/// skids to a halt and charges along the ground at the nearest player, turning at walls.
class Burro final : public RegularEnemy<Burro> {
public:
    static constexpr EnemyOptions kEnemy{
        .gate = TickGate::AfterRegistration,
        .flashesParts = true,
        .resetsSensors = true,
        .killAnimation = "Destroyed",
        .ice = {.offset = {0, 20}, .frontOrder = std::nullopt, .backZ = 8},
        .reward = Reward::Shade,
        .debrisShakes = true,
    };
    static constexpr float kBuriedDepth = 115;  ///< Pixels behind its placed point that it starts.
    static constexpr float kBreakOut = 80;      ///< It bursts out this near its placed point.
    static constexpr float kDrillSpeed = 0.4f;
    static constexpr float kBurrowSpeed = 2;
    static constexpr float kBurrowTicks = 90;
    static constexpr float kLandBuffer = 12;  ///< Ticks after a touch-down in which its nose keeps still.
    static constexpr float kStopTicks = 20;   ///< At rest after landing, before it charges.
    static constexpr float kChargeAcceleration = 0.3f;
    static constexpr float kBlockedPause = 20;  ///< Ticks blocked before its wheels stop.
    static constexpr float kBlockedTurn = 40;   ///< Ticks blocked before it turns round.

    HXHitBox hbAttack;  ///< What hurts players.
    float timeUntilDrilling = 0;
    float launchSpeed = 0;
    float chargeSpeed = 0;
    bool respawnEnabled = false;
    Asset<Sprite> digSprite;
    float gravity = -0.375f;
    bool returnToGround = false;  ///< It burrows on landing instead of charging.
    Asset<AudioClip> sfxLaunch;
    Asset<AudioClip> sfxBurrow;

    float genericTimer2 = 0;  ///< Ticks burrowing.
    float turnAroundTimer = 0;
    bool outOfTheGround = false;
    HXHitBox groundChecker{-45, 20, 45, -20};
    Vec2 start;
    HXDirection startDirection = FACING_LEFT;
    float landBuffer = 0;
    float startAngle = 0;
    float prevAngleB = 0;
    bool readyToReset = false;

    static void Describe(Description<Burro>& type);

    void Begin() override;
    void Tick() override;

    void State_Default();
    void State_Drill();
    void State_Launch();
    void State_Burrow();
    void State_Charge();

    void RespawnCheck();

private:
    /// Along its nose, as it faces.
    Vec2 Along(float speed) const;
    float FlightAngle() const;
    void HurtTouchingPlayers();
    void ThrowDirt(float degrees, float leastSpeed, float mostSpeed);
    void Launch();
    void Slide();
    void LandingTurn();
    void FacePlayer();
    void KeepBoxWhileMoving();
    void Charge();
    void ReactToBlocking();
    void KickUpDust();
    void BuryAtStart();
    void OnHit(DamageResult result) override;
    void ShapeDebris(Debris& piece, int sprite) override;
};

}  // namespace headlong
