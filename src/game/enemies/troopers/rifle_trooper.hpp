#pragma once

#include "game/enemies/troopers/foot_trooper.hpp"

namespace headlong {

class AnimatorController;

/// A foot soldier with a rifle, which fires a fan of three quick shots, and an alert at the edge of the
/// screen while it does so out of view.
class RifleTrooper final : public RegularEnemy<RifleTrooper, FootTrooper> {
public:
    static constexpr EnemyOptions kEnemy = FootTrooper::kEnemy;
    static constexpr float kShotSpeed = 20;  ///< Pixels per tick.
    static constexpr float kShotSpread = 6;  ///< Degrees between the shots of a fan.
    static constexpr Vec2 kMuzzle{32, 6};    ///< Ahead of it and up, turned with it.
    static constexpr float kWarningTicks = 120;

    Asset<AnimatorController> projectileAnimator;
    Asset<AudioClip> sfxShoot;

    static void Describe(Description<RifleTrooper>& type);

    void Action_Shoot();

protected:
    void StartAttack() override;
    void StartHop() override;
    float DelayOnLanding() const override { return 0; }
};

}  // namespace headlong
