#pragma once

#include "engine/base/asset.hpp"
#include "engine/math/vector.hpp"
#include "engine/scene/object.hpp"

namespace headlong {

class AnimatorController;
class AudioClip;
class HXBaseEnemy;

/// What a head of the twin serpent spits, the serpent's own or a fountain head made in its likeness.
struct TwinHeadSpit {
    Asset<AnimatorController> look;
    Asset<AudioClip> sfxHit;
    float waveVelocity = 5;  ///< Pixels a tick, of the fire's wave along its way.
    float sineWaveLength = 128;
    float sineWaveSpeed = 4;
    Ref<Object> target;  ///< Of the water: what it homes on.
};

/// A wave of fire along the way that the head faces, weaving up and down.
void SpitFireWave(HXBaseEnemy& head, Vec2 from, const TwinHeadSpit& spit);
/// A ball of water that glides up and out from the head, a little scattered, and then homes on its target.
void SpitWaterBall(HXBaseEnemy& head, Vec2 from, const TwinHeadSpit& spit);

}  // namespace headlong
