#pragma once

#include "game/enemies/base/regular_enemy.hpp"
#include "game/lighting/water/splashes.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"

namespace headlong {

class AquaTrooper;
class HXWaterSurface;
struct AnimatorController;

/// A water craft that waits out of sight until a hero comes near, flies in with a warning, may draw up water,
/// drops the troopers it carries and then patrols, raining bubbles and water shots on its passes. Beaten, it
/// sinks in a string of blasts.
class DropletShip final : public RegularEnemy<DropletShip> {
public:
    static constexpr EnemyOptions kEnemy{
        .flashMaterial = HXResources::MATERIAL_LOWFLASH, .flashesParts = true, .death = DeathForm::Own};
    /// It drops its shots from 72 under its hull, and flies in from far off, to drop its first ones on a hero
    /// only on its second pass.
    static constexpr EnemyTraits kTraits{.above = 200, .timeToHurt = 1500};
    static constexpr float kDropEvery = 30;  ///< Ticks between troopers.
    static constexpr float kHatch = 72;      ///< Pixels under the ship.
    static constexpr int kBubblesAPass = 16;
    static constexpr float kShotEvery = 6;  ///< Ticks.

    HXHitBox engageRange;  ///< From where it was placed.
    Vec2 startOffset{-1200, 300};
    Vec2 flightPath{400, 0};   ///< Of one leg; it turns round at each end.
    float flightSpeed = 8;     ///< Pixels per tick, on a pass.
    bool doNotAttack = false;  ///< It leaves after the first leg.
    Ref<HXWaterSurface> targetWaterSurface;
    Asset<AnimatorController> projectileAnimator;
    Array<Ref<AquaTrooper>> troopersToSpawn;
    // Authored, but unread: a dropped trooper goes by its own range.
    bool hasCustomActModeForSpawns = false;
    HXActivationMode customActModeForSpawns = XY_RANGE;
    bool hasCustomActRangeForSpawns = false;
    Vec2 customActRangeForSpawns{400, 400};
    Ref<Object> body;
    Array<Ref<Object>> turbines;
    Ref<Object> waterWave;
    Array<Ref<Object>> bubbles;
    Asset<AudioClip> sfxFlyIn;
    Asset<AudioClip> sfxFlyOut;
    Asset<AudioClip> sfxWaterAbsorb;
    Asset<AudioClip> sfxSpawnTrooper;
    Asset<AudioClip> sfxProjectileHit;

    float turbineAngle = 0;  ///< Degrees.
    float hoverAngle = 0;    ///< Degrees.
    Vec2 target;             ///< What it hovers about.
    Vec2 start;
    float explodeTimer = 0;
    Array<SpawnRef<Splash>> splashes{2};
    int currentSplash = 0;
    float bubbleDelay = 0;  ///< Bubbles dropped in this pass.

    static void Describe(Description<DropletShip>& type);

    void Begin() override;
    void Tick() override;

    void State_Default();
    void State_Static();
    void State_FlyIn();
    void State_WaterAbsorb();
    void State_SpawnTrooper();
    void State_FlyForward();
    void State_BubbleWave();

protected:
    void OnHit(DamageResult result) override;
    void DeathStep() override;

private:
    void SpinTurbines(float rate);
    void StartWaterDraw();
    void TrooperStateCheck();
    void DropTrooper(AquaTrooper& trooper);
    float Climb() const;
    /// Along the leg at up to `limit`; true at its end.
    bool FlyAlong(float limit);
    void FireWaterShot();
};

}  // namespace headlong
