#pragma once

#include <optional>

#include "engine/base/asset.hpp"
#include "engine/math/vector.hpp"
#include "engine/scene/object.hpp"

namespace headlong {

class AnimatorController;
class AudioClip;
class HXBaseEnemy;

/// Degrees: a fire wave sets off at the crest of its weave, level with the mouth.
inline constexpr float kFireWaveCrest = 90;

/// What a head of the twin serpent spits, the serpent's own or a fountain head made in its likeness.
struct TwinHeadSpit {
    Asset<AnimatorController> look;
    Asset<AudioClip> sfxHit;
    float waveVelocity = 5;  ///< Pixels a tick, of the fire's wave along its way.
    float sineWaveLength = 128;
    float sineWaveSpeed = 4;
    Ref<Object> target;  ///< Of the water: what it homes on.
    /// Of the water, from the head: where it gathers, a little scattered, before it sets off.
    Vec2 glide{128, -128};
    /// Of the water, in place of a `target`: a place that it is bound for, set off straight at it.
    std::optional<Vec2> boundFor;
};

/// A wave of fire along the way that the head faces, weaving up and down.
void SpitFireWave(HXBaseEnemy& head, Vec2 from, const TwinHeadSpit& spit);
/// A ball of water that glides out from the head, a little scattered, and then homes on its target or sets
/// off for the place that it is bound for.
void SpitWaterBall(HXBaseEnemy& head, Vec2 from, const TwinHeadSpit& spit);

/// The spits of a head that keeps its looks, sounds and wave in fields of these names, the serpent's and the
/// fountain heads' alike; the water homes on the player the head has in its sights.
template <class Head>
void SpitFireWaveOf(Head& head, Vec2 from) {
    SpitFireWave(head, from,
                 {.look = head.fireAnimator,
                  .sfxHit = head.sfxFireHit,
                  .waveVelocity = head.waveVelocity,
                  .sineWaveLength = head.sineWaveLength,
                  .sineWaveSpeed = head.sineWaveSpeed});
}
template <class Head>
void SpitWaterBallOf(Head& head, Vec2 from) {
    SpitWaterBall(head, from,
                  {.look = head.waterAnimator,
                   .sfxHit = head.sfxWaterHit,
                   .target = head.targetPlayer ? head.targetPlayer->object : nullptr});
}

}  // namespace headlong
