#pragma once

#include "game/enemies/base/regular_enemy.hpp"

namespace headlong {

class ProjectileRocket;
struct AnimatorController;

/// A crow with a mortar on its back. It hovers on two sine waves about where it was placed and, at whoever
/// is below it, drops rockets in pairs: each falls, levels off at the target's height and flies at it. Shot
/// down, it lets go one last rocket as it lands.
class Crowitzer final : public RegularEnemy<Crowitzer> {
public:
    static constexpr EnemyOptions kEnemy{
        .gate = TickGate::AfterRegistration,
        .ice = {.offset = {0, 6}, .scale = Vec2(1, 1.2f), .frontOrder = 5},
    };
    static constexpr float kShotGap = 40;         ///< Ticks between the two rockets of a pair.
    static constexpr float kPairRest = 80;        ///< Further ticks after a pair.
    static constexpr float kReach = 1000;         ///< Pixels to either side.
    static constexpr float kHighestTarget = 150;  ///< A player this far above it or more is out of reach.

    Vec2 moveRange;   ///< Pixels each way on each axis.
    Vec2 moveSpeed;   ///< Degrees of phase a tick on each axis.
    Vec2 moveOffset;  ///< The phase of each axis, in degrees.
    Asset<AnimatorController> projectileAnimator;
    Asset<AudioClip> sfxRocketLaunch;
    Asset<AudioClip> sfxRocketHit;

    float shootTimer = 0;  ///< Below 0 after the second rocket of a pair.
    bool quickShot = false;
    Vec2 start;

    static void Describe(Description<Crowitzer>& type);

    void Begin() override;

    void State_Default();

private:
    void Hover();
    bool HasTargetBelow() const;
    void FireRocket();
    /// A rocket that drops from `at` and is warned of from the edge of the screen.
    Ref<ProjectileRocket> DropRocket(Vec2 at, float minimumDrop);
    void DropReward() override;
};

}  // namespace headlong
