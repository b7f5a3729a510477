#pragma once

#include <string_view>
#include "engine/base/asset.hpp"
#include "engine/base/ref.hpp"

#include "engine/math/vector.hpp"

namespace headlong {

class HXBaseObject;
class ProjectileBasic;
struct AnimatorController;

/// A gust of Zuvuv's: a standing puff along a dash, or a cannon's shot. It hurts whoever of another side it
/// touches, passes through walls, and blows itself out when its look has played once.
struct ZuvuvWind {
    static constexpr float kPower = 5;
    static constexpr float kDashGust = 0;  ///< Pixels per tick: a dash's gust stands where it was left.
    static constexpr float kCannonSpeed = 9;

    Vec2 offset;      ///< From the one who blows it, turned with that one's angle.
    float angle = 0;  ///< Degrees, of the gust and of its flight.
    float speed = kDashGust;
    Asset<AnimatorController> look;
    bool destroyOnHit = true;  ///< A standing gust strikes on; a shot is spent on what it hits.
    float shake = 0;           ///< The view shakes for at least this many ticks.

    /// Empty in a scene without the shots' pool.
    Ref<ProjectileBasic> Blow(HXBaseObject& from, std::string_view faction) const;
};

}  // namespace headlong
