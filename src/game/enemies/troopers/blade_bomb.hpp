#pragma once

#include "game/enemies/base/regular_enemy.hpp"

namespace headlong {

/// A spiked mine that machines drop. Harmless until it arms, it then goes off at a touch, a blow or a
/// neighbour. Floating, it drifts after the hero under a warning from the moment it is dropped; rolling, it
/// arms once it has run along the ground a while.
class BladeBomb final : public RegularEnemy<BladeBomb> {
public:
    static constexpr int kPoolSize = 16;
    static constexpr EnemyOptions kEnemy{.startsSwitchedOff = true};
    static constexpr float kFloatArming = 40;  ///< Ticks.
    static constexpr float kFloatFuse = 420;   ///< Ticks.
    static constexpr float kRollArming = 20;   ///< Ticks on the ground.

    float detectionRange = 0;  ///< Pixels to either side.
    float maxSpeed = 0;        ///< Pixels per tick.
    Asset<AudioClip> sfxTick;

    bool landed = false;  ///< Armed.
    float moveAngle = 0;
    float targetAngle = 0;  ///< Degrees.
    float moveSpeed = 0;    ///< Pixels per tick.

    static void Describe(Description<BladeBomb>& type);

    void ObjectCreated() override;

    void State_Default();
    /// It goes off, if it is armed.
    void Action_Bomb();
    /// Each bomb of another side than `faction` that meets `box` on `body` goes off, if it is armed.
    static void BurstAgainst(const HXBaseObject& body, const HXHitBox& box, std::string_view faction);
    /// Every bomb of the stage puffs out, harming nobody.
    static void RemoveAll();
    void Action_Tick();

private:
    void Roll();
    void Float();
    /// True when it has gone off.
    bool Touches();

    bool signShown = false;
};

}  // namespace headlong
