#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/math/color.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/hx_object_state.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class HXChildSprite;
class HXPlayer;
class Sprite;
class SpriteRenderer;

/// A steam vent in a wall that catches a player, holds it curled up in its jet, and fires it out when it
/// presses jump or attack. Its angles run clockwise from straight up.
class WallGeyser final : public StageObject<WallGeyser> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;

    HXHitBox hbTouch;
    float launchAngle = 0;  ///< Added to `angle`.
    float launchSpeed = 0;
    Asset<AudioClip> sfxCannon;
    float cooldown = 0;
    Ref<HXPlayer> targetPlayer;
    float hoverDistance = 40;  ///< How far out along the jet the player is held.
    Color dustTint{57, 17, 255, 255};

    static void Describe(Description<WallGeyser>& type);

    void Begin() override;
    void Tick() override;

    void State_Default();
    void State_Occupied();

private:
    Vec2 Jet() const;
    void Fire(HXPlayer& player);
    void TrailSmoke();
    void Steam();

    HXObjectState state = &WallGeyser::State_Default;
    Vec2 smokeSpawnpoint;
    Vec2 smokeOffset;
    float dustTimer = 0;
    int dustCounter = 0;
    float smokeTimer = 0;
    int smokeCount = 0;
};

/// A column of water that lifts whoever is in it, bobbing and throwing droplets.
class WaterFountain final : public StageObject<WaterFountain> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;

    Array<Asset<Sprite>> sprites;   ///< The jet's frames.
    Ref<HXChildSprite> backSprite;  ///< A template for the jet's back half.
    float hoverSpeed = 0;           ///< Degrees per tick.
    float hoverHeight = 0;          ///< 0 for a jet that keeps still.
    float hoverAngleOffset = 0;
    float fountainStrength = 0;     ///< Upward speed added every update.
    float fountainMaxVelocity = 0;  ///< Up to which it adds.
    HXHitBox hbTouch;

    static void Describe(Description<WaterFountain>& type);

    void Begin() override;
    void Tick() override;

    /// For an enemy that a fountain lifts by its weak point, from the enemy's own step.
    static void LiftEnemy(HXBaseObject& enemy, const HXHitBox& box);

private:
    void ShowFrame();
    void Lift(HXPlayer& player) const;
    void ThrowDroplet(HXBaseObject& body) const;

    float startY = 0;
    float frameTimer = 0;
    Ref<SpriteRenderer> front;
    Ref<SpriteRenderer> back;
};

/// The spray at a fountain's foot.
class WaterFountainBase final : public StageObject<WaterFountainBase> {
public:
    Vec2 spawnOffset;

    static void Describe(Description<WaterFountainBase>& type);

    void Tick() override;
};

/// A zone of wind that drifts players sideways and lifts them, blowing leaves through itself.
class WindCollider final : public StageObject<WindCollider> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;

    HXHitBox hbTouch;
    Vec2 pushSpeed;  ///< x: sideways drift per tick; y: the fastest it lifts to, 0 for none.
    bool pushOffGround = false;
    Vec2 debrisSpeed{1, 1};    ///< Of the leaves, as a share of `pushSpeed`.
    float debrisDuration = 1;  ///< Of the leaves' lives; 0 or less blows none.
    Array<Asset<Sprite>> debrisSprites{Asset<Sprite>()};

    static void Describe(Description<WindCollider>& type);

    void Tick() override;

private:
    void BlowLeaf();
    void Blow(HXPlayer& player) const;

    float debrisTimer = 0;
};

}  // namespace headlong
