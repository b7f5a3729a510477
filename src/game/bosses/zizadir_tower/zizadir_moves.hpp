#pragma once

#include "engine/base/asset.hpp"

namespace headlong {

class AnimatorController;
class HXBaseEnemy;
class HXBaseObject;

/// What Zizadir does alike wherever he is fought.
namespace ZizadirMoves {

constexpr float kBlasterSpeed = 20;    ///< Pixels a tick.
constexpr float kBlasterFan = 20;      ///< Degrees between the three shots.
constexpr float kBlasterPower = 0.5f;  ///< Petals: as much as his touch.
constexpr float kDashWarningTicks = 100;

/// Three fiery blaster shots from his hand, fanned about the way he faces and turned with him.
void FireBlaster(const HXBaseEnemy& zizadir, const Asset<AnimatorController>& look);
/// A sign on the edge of the view while he winds up a dash out of sight.
void WarnOfTheDash(const HXBaseObject& zizadir);
/// The flash and the four sparks of his homing strike as it meets the floor.
void HomingStrikeBurst(const HXBaseObject& zizadir);

}  // namespace ZizadirMoves
}  // namespace headlong
