#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class Collider;
class HXBaseEnemy;
class HXPlayer;
class Renderer;

/// A round bumper that knocks whoever touches it straight away from its centre, wobbles and flashes, and
/// pays a crystal for each of its first hits. It is scenery with a collider, not a stage object.
class HXBumper final : public Component {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kWobbleTicks = 8;

    float strength = 0;  ///< Pixels per tick.
    Vec2 centerOffset;
    int crystals = 1;  ///< Still to pay.
    Asset<AudioClip> sfxBumper;
    float bounceTimer = 0;

    static void Describe(Description<HXBumper>& type);

    void Begin() override;
    void Tick() override;

    void PushObject(HXBaseObject& pushed);

private:
    bool Touches(const HXBaseObject& other) const;
    void HitPlayer(HXPlayer& player);

    Ref<Collider> colliderSpring;
    Ref<Renderer> render;
    Array<Ref<HXBaseEnemy>> useableEnemies;
};

/// A flipper that a player lands on as a rolling ball. The ball rolls down it, and a jump swings it and
/// throws the ball up, higher the nearer the tip.
class PinballFlipper final : public StageObject<PinballFlipper> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;

    Ref<Object> flipperSprite;  ///< Turned by the swing.
    Ref<Collider> flipperCollider;
    float maxGroundSpeed = 0;
    float launchSpeed = 0;  ///< Upwards, at the tip.
    Asset<AudioClip> sfxFlip;
    Ref<HXPlayer> targetPlayer;  ///< The ball on it.
    float animTimer = 0;         ///< Degrees of the swing: up to 90, then back by 180.
    float groundTimer = 0;

    static void Describe(Description<PinballFlipper>& type);

    void Begin() override;
    void Tick() override;

private:
    void Swing();
    void Take(HXPlayer& player);
    void Roll(HXPlayer& ball);
};

/// A flower that turns slowly by itself and spins up when someone brushes through it.
class SpinningFlower final : public StageObject<SpinningFlower> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kFastest = 15;

    HXHitBox hbTouch;
    float spinSpeed = 0;  ///< Degrees per tick.
    float minSpeed = 0;
    float speedChangeTimer = 0;

    static void Describe(Description<SpinningFlower>& type);

    void Begin() override;
    void Tick() override;
};

}  // namespace headlong
