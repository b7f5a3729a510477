#pragma once

#include "game/enemies/base/flipbook.hpp"
#include "game/enemies/base/regular_enemy.hpp"

namespace headlong {

struct AnimatorController;
class SpriteRenderer;

/// A floating jellyfish of sparks that drifts along a straight line, turning back once it has strayed well
/// off the view, and while near the view now and then squashes, stretches and spits one bolt straight up and
/// one straight down, each announced at the edge of the view that it comes from. Beaten, it falls and leaves
/// a core.
class Shockula final : public RegularEnemy<Shockula> {
public:
    static constexpr EnemyOptions kEnemy{
        .resetsSensors = true, .stopsAnimatorWhenFrozen = false, .deathMeetsEveryCollider = true};
    /// It drifts over the hero and shoots straight down.
    static constexpr EnemyTraits kTraits{.above = 100};
    static constexpr float kFrameTicks = 6;
    static constexpr float kViewReach = 200;   ///< Pixels above and below the view in which it counts down.
    static constexpr float kChargeOnView = 6;  ///< Degrees of its charge per tick while in view.
    static constexpr float kChargeOffView = 5;
    static constexpr float kChargeAfterShot = 10;
    static constexpr float kSquash = 0.3f;     ///< Of its height either way at the height of the charge.
    static constexpr float kMuzzleReach = 30;  ///< Pixels from its middle where each bolt leaves.
    static constexpr Vec2 kWarningBox{64, 64};
    static constexpr float kChargeWarningTicks = 30;
    static constexpr float kShotWarningTicks = 240;

    Vec2 moveSpeed{0, 0};        ///< Pixels per tick.
    bool screenWrap = false;     ///< Turns back half its activation range beyond an edge of the view.
    float shootFrequency = 120;  ///< Ticks near the view between attacks.
    float shootVelocity = 4;     ///< Pixels per tick.
    Asset<AnimatorController> projectileAnimator;
    Array<Asset<Sprite>> frames;  ///< Of its idle flipbook.
    Asset<AudioClip> sfxShoot;

    float shootTimer = 0;    ///< Ticks while it waits; degrees of its charge while it attacks.
    bool shootFlag = false;  ///< This attack's bolts have left.
    Flipbook idle{.ticks = kFrameTicks};
    Ref<SpriteRenderer> spriteRenderer;

    static void Describe(Description<Shockula>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;

    void State_Default();
    void State_Shooting();

protected:
    void OnHit(DamageResult result) override;

private:
    void Drift();
    void TurnBackFarOff();
    void FireBolts();
};

}  // namespace headlong
