#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "game/bosses/base/boss.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"

namespace headlong {

struct AnimatorController;
class ProjectileHoming;
class SpriteRenderer;

/// The second Beast machine: a gun platform that hovers over its arena and cannot be touched. Only its weak
/// points take blows, and only its crosshair, which glides over the floor and marks where its guns strike,
/// and what it drops and fires, hurt. It sways in the middle while the crosshair chases the hero, sways
/// high up dropping its bombs and firing volleys upward, or drops to the hero's height at a side of the
/// arena and dashes across with the bombardment running ahead of it. Between two patterns it glides to the
/// next one's anchor; its health, and blows during a dash, choose which pattern comes next.
class BeastTwo final : public Boss<BeastTwo> {
public:
    static constexpr BossOptions kBoss{
        .name = "BeastTwo",
        .flinchStep = 0,  // Its steps come from its health and `desperationAttackHealth`.
        .flinchInvincibility = 120,
        .flinchFlash = std::nullopt,
        .weakpointTakesFlinch = true,
        .starCardOffset = Vec2(0, -200),  // Down from where it hovered, within the hero's jump.
        .hurtsByTouch = false,            // Its hull is out of reach; only the crosshair hurts.
    };

    static constexpr int SPAWN_CENTER = 0;
    static constexpr int SPAWN_LEFT = 1;
    static constexpr int SPAWN_RIGHT = 2;

    Asset<AnimatorController> projectileAnimator;  ///< The look of its upward shots.
    /// Bombs that hang out of sight above where they land, until the top pattern drops them.
    Array<Ref<ProjectileHoming>> homingProjectiles;
    float crosshairSpeed = 6;    ///< Pixels per tick.
    Vec2 positionOffsetOnStart;  ///< From where it is placed to where it waits.
    Vec2 phaseOneOffset;         ///< Anchor of the center pattern, from where it is placed.
    Vec2 phaseTwoOffset;         ///< Anchor of the top pattern.
    Vec2 phaseThreeOffset;  ///< Anchor of the side pattern; its x, taken positive, is half the dash lane.
    /// Its weak points, each passing on what it loses. The first is `childWeakpoint`, which blinks.
    Array<Ref<BossWeakpoint>> childWeakpoints;
    /// The crosshair, which leaves its parent at the start, and its two turning rings.
    Array<Ref<Object>> crosshair;
    Array<Ref<SpriteRenderer>> bulletSpawn;  ///< The center, left and right muzzles; they show the charge.
    float sideTime = 50;                     ///< Ticks of approach before each dash.
    float centerTime = 240;                  ///< Ticks of one bombardment cycle in the center.
    int centerShotsMax = 2;                  ///< Bombardment cycles of a center pattern.
    float ballSpeed = 3.25f;                 ///< Pixels per tick of a falling bomb.

    float effectTimer = 0;  ///< Ticks: the center's re-aim, the top's volley cycle.
    float topProjectilesFiringTimer = 0;
    float phaseHealth = 0;  ///< Between two flinches.
    bool partialPhase = false;
    int currentPhase = 0;  ///< Next pattern: 0 center, 1 top, 2 side.
    int currentProjectile = 0;
    Vec2 positionOffset;  ///< Degrees: the two phases of its sway.
    int currentGun = 1;   ///< The next muzzle; in a side pattern, the dashes begun.
    int dashMax = 2;
    int centerShots = 0;
    Array<Ref<SpriteRenderer>> crosshairRenderer;
    bool crosshairActive = false;  ///< Shown this frame; each state says so every frame.
    bool crosshairDelay = true;    ///< Hidden last frame, so harmless.
    float crosshairColor = 0;      ///< Ticks, 0 to 360.
    float movementTimer = 0;       ///< 0 to 1, from `crosshairStart` to `crosshairEnd`.
    Vec2 crosshairStart;
    Vec2 crosshairEnd;
    HXHitBox hbCrosshair;  ///< From its position, rebuilt on each striking frame.

    static void Describe(Description<BeastTwo>& type);

    void Tick() override;

    void State_Transition();
    void State_Center();
    void State_Top();
    void State_Side();

    void PartialPhaseCheck();
    void CrosshairCheck();
    void Action_Warning();

protected:
    void SetUp() override;
    void WhileWaiting() override { crosshairActive = false; }
    bool ReadyToFight() const override;
    void EnterFight() override;
    void ReactToDamage(DamageResult) override {}
    void OnFlinch() override;
    void OnKnockOut() override;
    void WhileDying() override;

private:
    void ShowCrosshair();
    void ChargeMuzzles(float charge);
    void StrikeBox();
    void CrosshairBurst();
    void WhiteBurstAt(Vec2 at);
    void DropBomb();
    void FireUpward();
    Vec2 Muzzle(int gun) const;
    Vec2 CrosshairPosition() const;

    Array<Vec2> bombLanding;  ///< Where each bomb was placed, which is where it lands.
};

}  // namespace headlong
