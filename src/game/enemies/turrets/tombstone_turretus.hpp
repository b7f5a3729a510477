#pragma once

#include "game/enemies/base/regular_enemy.hpp"

namespace headlong {

struct AnimatorController;

/// A gun that lies sunk under a gravestone. Once a player has come near while it is in view, it rises out
/// of the ground in a spray of dust, lobs one shell their way and sinks back. Sunk, it cannot be hit.
class TombstoneTurretus final : public RegularEnemy<TombstoneTurretus> {
public:
    static constexpr EnemyOptions kEnemy{.gate = TickGate::WholeTick,
                                         .ice = {.frontOrder = {}, .backOrder = -2},
                                         .death = DeathForm::InstantBurst};
    static constexpr float kReach = 200;     ///< Pixels to a player that wakes it.
    static constexpr float kShotAt = 30;     ///< Ticks after it has risen.
    static constexpr float kSinkAt = 60;     ///< Ticks after it has risen.
    static constexpr float kSunkRest = -30;  ///< Its timer as it sinks: a wait added to the next `riseDelay`.
    static constexpr float kDustEvery = 4;   ///< Ticks between puffs as it moves.
    static constexpr float kDustSpread = 48;  ///< Pixels to either side.

    Vec2 start;              ///< Where it stands risen: where it was placed.
    Vec2 groundOffset;       ///< From `start` to where it lies sunk; its x is mirrored facing left.
    float riseSpeed = 2;     ///< Pixels per tick.
    float riseDelay = 20;    ///< Ticks sunk in view before it may rise.
    float dustOffset = -32;  ///< Pixels from `start` up to its puffs of dust.
    Asset<AnimatorController> projectileAnimator;
    float shotVelocityX = 7;  ///< Pixels per tick, the way it faces.
    float shotVelocityY = 6;  ///< Pixels per tick, upward at first.
    Asset<AudioClip> sfxEmerge;
    Asset<AudioClip> sfxHide;
    Asset<AudioClip> sfxShoot;
    Asset<AudioClip> sfxProjectileHit;

    float movementTimer = 0;  ///< From 0 to 1 through a rise or a sink.
    float dustTimer = 0;      ///< Ticks.
    float shootTimer = 40;    ///< Ticks.
    bool hasShot = false;

    static void Describe(Description<TombstoneTurretus>& type);

    void Begin() override;

    void State_Default();
    void State_Shooting();
    void State_Hide();

private:
    Vec2 SunkPoint() const;
    /// Moves `movementTimer` on, and says how far along it is.
    float Travel();
    void RaiseDust();
    void Shoot();
};

}  // namespace headlong
