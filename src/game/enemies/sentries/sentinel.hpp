#pragma once

#include "game/enemies/base/flipbook.hpp"
#include "game/enemies/base/regular_enemy.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"

namespace headlong {

class SpriteRenderer;

/// A floating spiked sphere that weaves a figure of eight about where it was placed. In view, it locks on to
/// the nearest hero every 80 ticks, glows the two spikes that face the hero, and after a short charge thrusts
/// two long spikes out along the diagonals toward the hero, back through itself to the far side and home
/// again. Beaten, it falls and leaves a core.
class Sentinel final : public RegularEnemy<Sentinel> {
public:
    static constexpr EnemyOptions kEnemy{.flashMaterial = HXResources::MATERIAL_LOWFLASH,
                                         .resetsSensors = true,
                                         .stopsAnimatorWhenFrozen = false,
                                         .deathMeetsEveryCollider = true};
    /// It thrusts along the diagonals, so it floats as high above the hero as it is ahead, and its spikes
    /// reach 160 along each axis.
    static constexpr EnemyTraits kTraits{.above = 100, .ahead = 100};
    static constexpr int kDirections = 4;  ///< Toward a hero on the right, above, on the left, below.
    static constexpr int kSpikes = 2;
    static constexpr int kBodySpikes = 4;
    static constexpr int kIdleFrames = 2 * (kDirections - 1) + 1;  ///< Each thrust ends on frame 2k.
    static constexpr int kShootFrames =
        2 * kDirections + kDirections;          ///< Two charge frames and a thrust each.
    static constexpr float shootTimerMax = 80;  ///< Ticks in view between attacks.
    static constexpr float kChargeTicks = 25;
    static constexpr float kThrustRate = 3;     ///< Degrees of the thrust's swing per tick: 120 ticks in all.
    static constexpr float kHarmlessStart = 6;  ///< Degrees of the swing before the spikes hurt.
    static constexpr float kDriftRate = 0.5f;   ///< Degrees of the figure of eight per tick.
    static constexpr float kDriftReach = 32;    ///< Pixels either way.
    static constexpr float kFrameTicks = 5;
    static constexpr float kLockedGlow = 0.7f;  ///< Alpha of the body spikes that face the hero.
    static constexpr float kGlowFade = 0.05f;   ///< Of that alpha per tick of the charge.
    static constexpr float kSpotRange = 1000;
    static constexpr float kSpikeDamage = 0.5f;  ///< Petals per tick of contact.

    Array<Asset<Sprite>> frames;       ///< Of its idle flipbook; the thrusts end on 0, 2, 4 and 6.
    Array<Asset<Sprite>> shootFrames;  ///< 2k and 2k + 1 charge toward direction k, 8 + k thrust there.
    Array<Ref<SpriteRenderer>> spikes{kSpikes};         ///< The two that thrust, off between attacks.
    Array<Ref<SpriteRenderer>> visSpikes{kBodySpikes};  ///< Those drawn on its body.
    float range = 200;                                  ///< Pixels along each axis that the spikes reach.
    Asset<AudioClip> sfxLockOn;
    Asset<AudioClip> sfxShoot;

    Vec2 start;
    float moveTimer = 0;   ///< Degrees of its figure of eight.
    float shootTimer = 0;  ///< Ticks while it waits and charges; degrees of the swing while it thrusts.
    int shootAngle = 0;    ///< The direction of the attack, 0 to 3.
    HXHitBox hbSpike;      ///< One spike, upright, about its tip's middle.
    Flipbook idle{.ticks = kFrameTicks, .turnsOnReach = true};
    Ref<SpriteRenderer> spriteRenderer;

    static void Describe(Description<Sentinel>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;

    void State_Default();
    void State_Charge();
    void State_Shoot();

    /// The direction of an attack on a hero seen at `degrees` from it, in [0, 360).
    static int DirectionOf(float degrees);

protected:
    void OnHit(DamageResult result) override;

private:
    void Drift();
    void LockOn(Vec2 hero);
    void ShowSprite(const Asset<Sprite>& sprite);
    void PlaceSpikes(float reach);
    void CollisionCheck(Vec2 at, float spikeAngle);
    void SetSpikes(bool out);
};

}  // namespace headlong
