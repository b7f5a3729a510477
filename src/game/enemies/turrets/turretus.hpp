#pragma once

#include "game/enemies/base/regular_enemy.hpp"
#include "game/items/effects/hx_explode_type.hpp"

namespace headlong {

struct AnimatorController;
class TutorialManager;

/// A squat ground mortar that turns to face the nearest player and, while it is in view, lobs a shell their
/// way every cycle. In a tutorial it cannot be worn down until its lesson's flag is raised: only a freeze
/// holds it, and after the flag the next blow breaks it.
class Turretus final : public RegularEnemy<Turretus> {
public:
    static constexpr EnemyOptions kEnemy{};
    static constexpr float kCycleTicks = 100;  ///< In view, from the end of one volley to the next.
    static constexpr float kShotAt = 22.5f;    ///< Ticks into "Shooting".
    static constexpr float kShootingTicks = 45;
    static constexpr float kHeldHealth = 100;  ///< In tutorial mode, until the flag is raised.

    float startDelay = 100;   ///< Ticks in view before its first volley.
    float shotVelocityX = 7;  ///< Pixels per tick, the way it faces.
    float shotVelocityY = 6;  ///< Pixels per tick, upward at first; the shell's clip gives its fall.
    HXExplodeType shotType = HXExplodeType::EXPLOSION;
    Asset<AnimatorController> projectileAnimator;
    Asset<AudioClip> sfxShoot;
    Asset<AudioClip> sfxProjectileHit;
    bool tutorialMode = false;
    Ref<TutorialManager> tutorialManager;  ///< In tutorial mode; the scene's own when not given.
    int tutorialFlag = -1;                 ///< The lesson flag that lets it be beaten; -1 at once.

    float shootTimer = 40;  ///< Ticks, counted up to the next volley and through it.
    bool hasShot = false;   ///< In this volley.

    static void Describe(Description<Turretus>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;

    void State_Default();
    void State_Shooting();

private:
    void FaceThePlayer();
    void Shoot();
    void HoldForTheLesson();
};

}  // namespace headlong
