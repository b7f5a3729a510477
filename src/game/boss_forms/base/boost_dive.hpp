#pragma once

#include "engine/base/asset.hpp"
#include "engine/base/ref.hpp"

namespace headlong {

class Animator;
class AudioClip;
class BoostFlame;
class HXBaseObject;
class Object;
class SpriteTrail;

/// How Dizuz leaves a fight, the armoured intro as every form: she charges in a glow with a trail behind her,
/// rolls, hangs still in a shower of sparkles for half a second, then dives straight down out of the arena at
/// 12 pixels a tick behind a boost flame. Each owner keeps its own rise and its own charge; this is the glow,
/// the hang and the dive that they share.
struct BoostDive {
    static constexpr float kHang = 0.5f;       ///< Seconds.
    static constexpr float kSpeed = 12;        ///< Pixels a tick, down.
    static constexpr float kSparkleEvery = 4;  ///< Ticks.
    static constexpr float kSparkleReach = 24;
    static constexpr float kShake = 10;
    static constexpr float kDiveInvincibility = 15;

    /// What the owner shows and sounds.
    struct Look {
        Ref<Animator> animator;
        Ref<SpriteTrail> trail;
        Ref<Object> auraGlow;
        Asset<AudioClip> sfxCharge;
        Asset<AudioClip> sfxBoostStart;
        Asset<AudioClip> sfxBoostLaunch;

        /// An owner's, of its fields of the same names.
        template <class Owner>
        static Look Of(const Owner& owner) {
            return {.animator = owner.animator,
                    .trail = owner.trailEffect,
                    .auraGlow = owner.auraGlow,
                    .sfxCharge = owner.sfxCharge,
                    .sfxBoostStart = owner.sfxBoostStart,
                    .sfxBoostLaunch = owner.sfxBoostLaunch};
        }
    };

    Ref<BoostFlame> flame;  ///< While it dives.
    bool auraMode = false;  ///< It glows, from the charge on.
    float wait = 0;         ///< Seconds of the hang.
    float sparkle = 0;      ///< Ticks of the hang.

    /// The charge begins: the glow, the trail, its sound.
    void Charge(const Look& look);
    /// The charge ends in a roll, from which it hangs.
    void Roll(const Look& look);
    /// One tick of the hang; true on the tick that it launches, facing down.
    bool Hang(HXBaseObject& body, const Look& look);
    /// One tick of the dive, after the owner's movement: true once it is at or below `bottom`, its flame out.
    bool Dive(HXBaseObject& body, float bottom);
};

}  // namespace headlong
