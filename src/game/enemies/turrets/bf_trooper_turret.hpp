#pragma once

#include <vector>

#include "game/enemies/base/regular_enemy.hpp"

namespace headlong {

struct AnimatorController;
class HXPlayer;
class SpriteRenderer;

/// A four-barrelled gun manned by a spinning gunner, who fires bursts of seven at the nearest player. With
/// the gunner beaten, the empty seat takes in a player who touches it: left and right swing the head, up
/// brings it back, attack or special fire, and jump gets out. Its shots are then the rider's.
class BFTrooperTurret final : public RegularEnemy<BFTrooperTurret> {
public:
    static constexpr EnemyOptions kEnemy{.gate = TickGate::WholeTick,
                                         .facing = Facing::None,
                                         .flashesParts = true,  // and it has none: it never flashes
                                         .stopsAnimatorWhenFrozen = false,
                                         .ice = {.offset = {48, 42}, .frontOrder = 7}};
    static constexpr EnemyTraits kTraits{.outlasting = true};
    static constexpr float kEmptyHealth = 5;
    static constexpr float kDismountTicks = 20;
    static constexpr float kDismountLift = 12.5f;  ///< Pixels per tick.
    static constexpr float kDismountDrift = 5;
    static constexpr float kRiderTurn = 3;  ///< Degrees per tick.

    Asset<AnimatorController> projectileAnimator;
    Ref<Object> gearLeft;
    Ref<Object> gearRight;
    Ref<Object> turret;  ///< The head.
    Array<Ref<Object>> turretBarrel;
    Array<Ref<Object>> shootPoint;       ///< One for each barrel.
    Ref<Object> warning;                 ///< Lit during a burst and while ridden.
    Ref<Object> neutral;                 ///< Where the head rests its aim.
    Vec3 barrelOffset{0, -32, 0};        ///< How far a barrel recoils, along its own axes.
    Ref<SpriteRenderer> trooper;         ///< The gunner; where it sits is the seat.
    float spinSpeed = -1080;             ///< Degrees per second.
    float targetPlayerRadius = 256;      ///< Pixels.
    float rotationSpeed = 2;             ///< Degrees per tick.
    float cannonOffset = 90;             ///< Degrees from the head's rotation to its firing axis.
    Array<Ref<SpriteRenderer>> sprites;  ///< Thrown apart as it dies.
    Asset<AudioClip> sfxShoot;
    Asset<AudioClip> sfxAttach;

    float shootTimer = 0;  ///< Seconds.
    int shootCount = -1;   ///< The step of the burst; -1 between bursts.
    float dismountTimer = 0;
    Ref<HXPlayer> targetPlayer;  ///< Aimed at, then carried.
    int currentBarrel = 0;

    static void Describe(Description<BFTrooperTurret>& type);

    void Begin() override;
    void Tick() override;

    void State_Trooper();
    void State_Idle();
    void State_Player();
    void State_Death() {}

    void Shoot();
    void Ghost();
    void Action_KillTrooper();
    void Action_Die();
    void Action_Dismount();

protected:
    void OnHit(DamageResult result) override;

private:
    void AimAt(Vec2 target, float step);
    void TurnGears();
    void Recoil();
    void ClimbIn(HXPlayer& player);
    void Steer(HXPlayer& rider);

    std::vector<Vec3> barrelStart;
    std::vector<float> barrelTimer;
};

}  // namespace headlong
