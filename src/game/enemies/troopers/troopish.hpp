#pragma once

#include "game/enemies/base/regular_enemy.hpp"

namespace headlong {

/// A squat acid pod that sits where it grew and, while it is on screen, lobs large acid balls in a fan that
/// sweeps from upper left to upper right and back.
class Troopish final : public RegularEnemy<Troopish> {
public:
    static constexpr EnemyOptions kEnemy{
        .startsSwitchedOff = true,
        .killAnimation = "KO",
        .ice = {.frontOrder = 2, .backOrder = -1},
        .death = DeathForm::InstantBurst,
        .reward = Reward::Eyeball,
    };
    static constexpr float kShootingRate = 0.8f;  ///< Of its clip, near the view.
    static constexpr float kMuzzle = 16;          ///< Pixels along its up.
    static constexpr float kSweep = 60;           ///< Degrees either side of its up.

    float startAngle = 30;  ///< Degrees: the phase of the sweep, which each shot moves on.
    float angleIncrease = 60;
    float shotVelocityX = 5;
    float shotVelocityY = 8;
    Asset<AudioClip> sfxShoot;

    static void Describe(Description<Troopish>& type);

    void State_Default();
    void Action_Shoot();
};

}  // namespace headlong
