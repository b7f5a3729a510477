#pragma once

#include "game/enemies/base/regular_enemy.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"

namespace headlong {

class HXChildSprite;
class HXWaterSurface;

/// A burning boulder. Where it was placed it waits unseen until someone comes near; then, under a warning, it
/// falls in slantwise from high up to one side, crashes there in a blast of smoke and rolls along the ground
/// in flames, turning at walls. Water puts its flames out while it is under, and a fountain's jet throws it
/// up. Once it has rolled far out of view it waits where it crashed for the next one to come.
class MeteorRoller final : public RegularEnemy<MeteorRoller> {
public:
    static constexpr EnemyOptions kEnemy{
        .gate = TickGate::AfterRegistration,
        .resetsSensors = true,
        .killAnimation = "Destroyed",
        .ice = {.frontOrder = std::nullopt},
        .debrisShakes = true,
    };
    static constexpr float kFallSpeed = 15;  ///< Pixels per tick on each axis, coming in.
    static constexpr float kFallFrom = 800;  ///< Pixels above and to one side of where it crashes.
    static constexpr float kCrashDamage = 0.5f;
    static constexpr float kBurnDamage = 0.5f;
    static constexpr float kGravity = 0.375f;
    static constexpr float kWaterGravity = 0.1875f;

    Ref<HXChildSprite> flameSpriteA;  ///< Templates; the first trails behind it.
    Ref<HXChildSprite> flameSpriteB;
    Vec2 spawnRange;                  ///< Half the box round it in which a player brings it down.
    Vec2 crashVelocity;               ///< As it crashes: along its facing, and the bounce up.
    float groundVelAfterLanding = 0;  ///< Pixels per tick, rolling.
    Ref<HXWaterSurface> targetWaterSurface;
    HXHitBox hbAttack;  ///< Its flames, while it rolls.
    HXHitBox hbCrash;   ///< Where it crashes.
    bool respawnEnabled = false;
    float flameOffsetY = 0;
    Asset<AudioClip> sfxSpawn;
    Asset<AudioClip> sfxCrash;

    Vec2 start;  ///< Where it crashes.
    HXDirection startDirection = FACING_RIGHT;
    bool inWater = false;
    ComingBack comingBack;

    static void Describe(Description<MeteorRoller>& type);

    void Begin() override;
    void Tick() override;

    void State_Default();
    void State_Falling();
    void State_Crash();
    void State_Active();

private:
    bool React();
    void ComeDown();
    void Crash();
    void Smoke();
    void Roll();
    void ShowFlames(bool shown);
    void Reset();
};

}  // namespace headlong
