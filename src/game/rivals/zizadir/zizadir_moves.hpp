#pragma once

#include "engine/base/asset.hpp"
#include "engine/base/ref.hpp"
#include "engine/math/vector.hpp"

namespace headlong {

class HXBaseEnemy;
class Warning;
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
inline constexpr Vec2 kClingSignBox{72, 72};  ///< Pixels, round the point he warps to.
/// Pixels, over the head of the hero he is about to strike at: a mark that leaves her in plain sight.
inline constexpr Vec2 kStrikeSignBox{56, 48};
inline constexpr float kStrikeSignAbove = 84;  ///< From the hero's middle to the mark's.

/// The blaster's volley: three fiery shots 20 degrees apart about his heading, from his hand, each at 20 a
/// tick with a shot's usual power, spent on what it hits and stopped by the terrain.
void FireBlaster(HXBaseEnemy& shooter, const Asset<AnimatorController>& look);

/// The sign that he is about to dash, or warp: a box round him for `ticks`, kept inside every edge of the
/// view while he is out of it.
void WarnOfDash(HXBaseEnemy& dasher, float ticks);

/// The dash's tell in the view, where the box round him shows only while he is out of it: a box along the
/// way he faces, from him, for as long as the wind-up lasts.
void SignTheDashLane(HXBaseEnemy& dasher);

/// Where a warp takes him: a box in the world round the point, for `ticks`, so that a hero in view sees
/// where he will come to rest.
void SignTheWarp(HXBaseEnemy& warper, Vec2 to, float ticks);

/// A homing strike is coming: a box on the hero it will be aimed at, following them, held a tick at a time by
/// the striker while it readies; `DropSign` takes it down as the strike leaves.
void HoldStrikeSign(HXBaseEnemy& striker, Ref<Warning>& sign, Vec2 hero);
void DropSign(HXBaseEnemy& owner, Ref<Warning>& sign);

/// The homing strike meets the ground: a burst, four sparks along the diagonals, his clip at double speed,
/// and he bounces up off the ground.
void StrikeTheGround(HXBaseEnemy& striker);

/// The heading, in degrees, of a homing strike from a surface turned `clingAngle`: towards `toTarget`, held
/// inside the cone that the surface leaves open (from a floor 45 to 135 degrees, from a ceiling 225 to 315,
/// from a wall along the one diagonal that leads away from it).
float HomingHeading(float clingAngle, Vec2 toTarget);

}  // namespace zizadir
}  // namespace headlong
