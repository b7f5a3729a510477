#pragma once

#include <string_view>

#include "engine/base/asset.hpp"
#include "engine/math/vector.hpp"

namespace headlong {

class AudioClip;
class HXBaseObject;

/// How the Monster Cube climbs out of the ground and comes down from a leap, the same for the boss and for
/// its stand-in in the story scenes.
namespace CubeMoves {

constexpr float kBelowGround = 32;  ///< Pixels under the floor beyond its own height, while it hides.
constexpr float kRiseSpeed = 2;     ///< Pixels a tick.
constexpr float kShiver = 3;        ///< Pixels to each side as it rises.
constexpr float kRiseShake = 10;
constexpr float kSmokeEvery = 6;  ///< Ticks of its climb, of which the last four and more puff smoke.
constexpr float kSmokeFrom = 1;
constexpr float kLeapSpeed = 20;  ///< Upward, pixels a tick.
constexpr float kGravity = 0.625f;
constexpr float kLandShake = 20;
constexpr int kWavesEachWay = 3;
constexpr float kWaveSpacing = 48;  ///< Pixels between the waves' starts.

/// Of its climb's timer as it starts: 2 x half height + 32 below where it stands.
float HiddenDepth(const HXBaseObject& cube);

/// One tick of the climb from `start`, its timer counting up from `-HiddenDepth` to 0; whether it is out.
bool Rise(HXBaseObject& cube, Vec2 start, float& timer);

/// One tick of falling, until it is on the ground.
void Fall(HXBaseObject& cube);

/// Its first tick on the ground after a leap: waves run out both ways, the ground shakes and it thuds.
void Land(const HXBaseObject& cube, std::string_view faction, Asset<AudioClip> thud);

}  // namespace CubeMoves
}  // namespace headlong
