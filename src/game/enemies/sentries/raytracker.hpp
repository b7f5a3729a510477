#pragma once

#include "game/enemies/base/regular_enemy.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"

namespace headlong {

class SpriteRenderer;
class SpriteTrail;

/// An ambusher hidden in a surface, unseen and out of reach until a hero steps into its box. Then it rises
/// out in a cloud of smoke, stops, and races along the surface toward where the hero stood, faster and
/// faster, hurting whoever it touches; once it has left the view at full speed it drops back, unseen, to wait
/// again. Beaten, it bursts and leaves a core, and comes back where it hid once that place is well out of
/// view.
class Raytracker final : public RegularEnemy<Raytracker> {
public:
    static constexpr EnemyOptions kEnemy{.flashMaterial = HXResources::MATERIAL_LOWFLASH,
                                         .resetsSensors = true,
                                         .stopsAnimatorWhenFrozen = false,
                                         .deathMeetsEveryCollider = true};
    /// It hides in the ground.
    static constexpr EnemyTraits kTraits{.above = -40};
    static constexpr int kRisingSprite = 0;
    static constexpr int kDashingSprite = 1;
    static constexpr float kRiseBraking = 0.1f;  ///< Pixels per tick per tick.
    static constexpr float kDashDelay = 10;      ///< Ticks of stillness between the rise and the dash.
    static constexpr float kTopSpeed = 20;       ///< Pixels per tick.
    static constexpr float kDustTicks = 3;
    static constexpr float kDustingRise = 2;   ///< Of its speed lost before the smoke stops.
    static constexpr float kDustSpread = 64;   ///< Pixels along the surface either way.
    static constexpr float kViewMargin = 100;  ///< Beyond the activation range, where it turns back unseen.
    static constexpr float kRespawnMargin = 800;
    static constexpr float kTouchDamage = 0.5f;
    static constexpr float kKnockbackShare = 0.4f;  ///< Of its velocity.

    Array<Asset<Sprite>> sprites;  ///< Shown as it rises, and as it dashes.
    HXHitBox hbActivate;           ///< A hero's body in it springs the ambush.
    float riseSpeed = 4;           ///< Pixels per tick as it leaves the surface.
    float accel = 0.2f;            ///< Pixels per tick per tick of its dash.
    bool respawnEnabled = false;
    Asset<AudioClip> sfxRise;

    Vec2 start;
    float startAngle = 0;
    float startHealth = 0;
    float movement = 0;  ///< Pixels per tick along its rise or dash.
    float dustTimer = 0;
    float dashDelay = 0;
    Ref<SpriteRenderer> spriteRenderer;
    Ref<SpriteTrail> trailEffect;

    static void Describe(Description<Raytracker>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;

    void State_Default();
    void State_Rise();
    void State_Dash();
    void State_Hide();

protected:
    void OnHit(DamageResult result) override;
    void EndDeath() override;

private:
    void Show(int sprite);
    void Hide();
    void SetTrail(bool on);
    bool BeyondTheView() const;
    void RespawnCheck();
};

}  // namespace headlong
