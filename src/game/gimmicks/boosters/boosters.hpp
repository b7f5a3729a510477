#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/hx_object_state.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class Collider;
class HXChildSprite;
class HXPlayer;
class Sprite;

/// A ring that catches a player passing through it, centres it and fires it along the ring's direction for a
/// while, invincible.
class BoostRing final : public StageObject<BoostRing> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;

    HXHitBox hbTouch;
    float launchSpeed = 0;  ///< Pixels per tick.
    float duration = 0;     ///< Ticks.
    float invincibilityTime = 15;
    bool reverseWhenLeft = false;  ///< One facing left is fired the other way.
    bool blockInput = false;       ///< The player is an inert ball for the boost.
    Asset<AudioClip> sfxBoost;
    Ref<HXPlayer> targetPlayer;
    float boostTimer = 0;  ///< Ticks left; negative for a reversed boost.

    static void Describe(Description<BoostRing>& type);

    void Begin() override;
    void Tick() override;

    void State_Default();

private:
    void Catch(HXPlayer& player);
    /// Points the player along the ring, forwards or back.
    void Aim(HXPlayer& player, bool forward) const;

    HXObjectState state = &BoostRing::State_Default;
};

/// Ground that keeps a player on it at least at its speed, and guards it.
class BoostRamp final : public StageObject<BoostRamp> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;

    float launchSpeed = 0;  ///< Of ground speed; its sign is the way.
    Asset<AudioClip> sfxBoost;
    Ref<HXPlayer> targetPlayer;  ///< Boosted on this visit.

    static void Describe(Description<BoostRamp>& type);

    void Begin() override;
    void Tick() override;

    void State_Default();

private:
    void Boost(HXPlayer& player);

    HXObjectState state = &BoostRamp::State_Default;
    Ref<Collider> colliderRamp;
};

/// A ring of spinning orbs. Passing through starts the player's speed bonus, during which it leaves a trail
/// of markers that come back to it as crystals.
class SpeedGate final : public StageObject<SpeedGate> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kBonus = 100;

    float gateWidth = 0;  ///< Half-axes of the orbit.
    float gateHeight = 0;
    Array<Ref<HXChildSprite>> childOrbs;  ///< Templates, copied on the first tick.
    Array<Asset<Sprite>> orbSprites;
    Asset<Sprite> flashSprite;
    HXHitBox hbTouch;
    Asset<AudioClip> sfxGate;
    Asset<AudioClip> bgmSpeedGate;

    static void Describe(Description<SpeedGate>& type);

    void Begin() override;
    void Tick() override;

    void State_Idle();
    void State_Collected();

private:
    void MakeOrbs();
    void Collect(HXPlayer& player);
    void Orbit();

    HXObjectState state = &SpeedGate::State_Idle;
    bool createObjects = false;
    float spinTimer = 0;
    float genericTimer = 0;
};

}  // namespace headlong
