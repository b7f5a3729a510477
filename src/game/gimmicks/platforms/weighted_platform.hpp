#pragma once

#include "engine/base/asset.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"

namespace headlong {

class AudioClip;
class Collider;
class HXPlayer;
class Sprite;
class SpriteRenderer;

/// A platform on a telescopic bar over a base. It stays down until the base is struck, then rises; a rider's
/// weight pushes it down and, set to launch, at the bottom it shoots back up and throws the rider high.
class WeightedPlatform final : public StageObject<WeightedPlatform, HXBaseEnemy> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kRemountTicks = 10;  ///< After a launch, before the same player rides again.
    static constexpr float kDustTicks = 0.3f;

    Ref<Object> objPlatform, objBar;
    Asset<Sprite> baseSpriteIdle, baseSpriteActive;
    Vec2 baseSize, platformSize;  ///< Pixels.
    float barHeight = 48;         ///< Of the bar at scale 1.
    float platformMaxHeight = 0;  ///< Pixels above its rest.
    float sinkSpeed = 3;          ///< Pixels per tick.
    bool startActive = false;
    bool launch = false;
    float launchTimer = 15;  ///< Ticks.
    float timeTillLaunch = 0;
    float launchSpeed = 0;         ///< Pixels per tick.
    float playerLaunchSpeed = 15;  ///< Pixels per tick.
    bool spawnDust = true;
    Asset<AudioClip> sfxActivate, sfxLaunch;

    Ref<Object> platform;
    Ref<Collider> platformCollider;
    Ref<Object> bar;
    Ref<SpriteRenderer> sprite;
    float height = 0;
    Ref<HXPlayer> targetPlayer;
    float dismountTimer = 0;
    float dustTimer = 0;

    static void Describe(Description<WeightedPlatform>& type);

    void Begin() override;
    void Tick() override;
    void ResetStaticVars() override { classID = -1; }

    /// Down again, and idle unless it starts active.
    void Reset();

    void State_Idle();
    void State_Active();
    void State_Launch();

private:
    void SetPlatformHeight();
    void CarryRider(Vec2 old);
    void Launch_Player();
    Vec2 BaseTop() const;
    void ShowBase(const Asset<Sprite>& look);
};

}  // namespace headlong
