#pragma once

#include "engine/base/asset.hpp"
#include "engine/math/vector.hpp"

namespace headlong {

class HXBaseEnemy;
struct AnimatorController;

// Zizadir's moves, as he makes them wherever he fights: on the bridge as a rival and in the tower's lift.
namespace zizadir {

inline constexpr int kBlasterShots = 3;
inline constexpr float kBlasterSpread = 20;  ///< Degrees between the shots of a volley.
inline constexpr float kBlasterSpeed = 20;   ///< Pixels a tick.
inline constexpr Vec2 kBlasterMuzzle{32, 10};
inline constexpr Vec2 kDashWarningBox{64, 64};
inline constexpr Vec2 kDashLaneBox{240,
                                   56};  ///< Pixels: the stretch ahead of him that his dash sweeps first.
inline constexpr float kDashWindUpTicks = 20;  ///< The length of his "Dash" clip, before he is away.
inline constexpr float kStrikeBounce = 10;     ///< Up, as the homing strike meets the ground.
inline constexpr float kStrikeClipSpeed = 2;

/// The blaster's volley: three fiery shots 20 degrees apart about his heading, from his hand, each at 20 a
/// tick with a shot's usual power, spent on what it hits and stopped by the terrain.
void FireBlaster(HXBaseEnemy& shooter, const Asset<AnimatorController>& look);

/// The sign that he is about to dash, or warp: a box round him for `ticks`, kept inside every edge of the
/// view while he is out of it.
void WarnOfDash(HXBaseEnemy& dasher, float ticks);

/// The dash's tell in the view, where the box round him shows only while he is out of it: a box along the
/// way he faces, from him, for as long as the wind-up lasts.
void SignTheDashLane(HXBaseEnemy& dasher);

/// The homing strike meets the ground: a burst, four sparks along the diagonals, his clip at double speed,
/// and he bounces up off the ground.
void StrikeTheGround(HXBaseEnemy& striker);

/// The heading, in degrees, of a homing strike from a surface turned `clingAngle`: towards `toTarget`, held
/// inside the cone that the surface leaves open (from a floor 45 to 135 degrees, from a ceiling 225 to 315,
/// from a wall along the one diagonal that leads away from it).
float HomingHeading(float clingAngle, Vec2 toTarget);

}  // namespace zizadir
}  // namespace headlong
