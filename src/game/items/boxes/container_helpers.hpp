#pragma once

#include <optional>

#include "engine/base/asset.hpp"
#include "engine/math/vector.hpp"
#include "engine/scene/object.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/damage/damage_effects.hpp"
#include "game/runtime/hx_base_object.hpp"

// What boxes, chests, breakables and dispensers share: how they take their size from a collider, how they
// scatter what they hold and their glass, and how they glint.

namespace headlong {

class BoxCollider;
class Sprite;

struct ColliderBox {
    Vec2 grow;           ///< Added on each side of the collider.
    HXHitBox otherwise;  ///< For an object without one.
};

/// An enabled box round the object's box collider, wherever the collider's offset puts it.
///     hbSolid = HitBoxFromCollider(boxCollider, {.grow = {4, 4}, .otherwise = {-20, 16, 20, -24}});
HXHitBox HitBoxFromCollider(const BoxCollider* collider, const ColliderBox& options);

/// Directions spread evenly across the upper half, as containers throw their contents.
struct Fan {
    int count = 7;
    float turn = 0;  ///< Added to each: the container's own rotation, in degrees.
    float first = 22.5f;
    float last = 157.5f;
};

/// Calls `each(degrees)` from `first` to `last`. One alone goes at `first`, none at all for a count below 1.
template <class Each>
void ForEachFanAngle(const Fan& fan, Each&& each) {
    if (fan.count < 1) return;
    // Counted, not summed, so that rounding never drops the last one.
    const float step = fan.count > 1 ? (fan.last - fan.first) / static_cast<float>(fan.count - 1) : 0;
    for (int i = 0; i < fan.count; ++i) each(fan.first + step * static_cast<float>(i) + fan.turn);
}

/// One pickup, flung out of a container.
struct Release {
    Vec2 at;
    float angle = 90;   ///< Degrees.
    float outward = 0;  ///< How far from `at` it starts, along `angle`.
    Vec2 speed;  ///< Along x and y of `angle`'s direction, so that a throw can be steeper than it is wide.
    std::optional<int> layer;  ///< The layer that its object is drawn on; its pool's otherwise.
};

/// Spawns the pickup in its released state, which carries it off by its velocity.
///     ReleasePickup<ItemCrystal>({.at = position, .angle = 90, .outward = 6, .speed = Vec2(7)});
template <class Pickup>
Ref<Pickup> ReleasePickup(const Release& release) {
    const Vec2 way = Direction(release.angle);
    const Ref<Pickup> pickup = Pickup::Spawn(release.at + way * release.outward);
    if (!pickup) return nullptr;
    if (release.layer) {
        pickup->object->SetLayer(*release.layer);
        pickup->collisionLayer = pickup->object->LayerMask();
    }
    pickup->state = &Pickup::State_Released;
    pickup->velocity = way * release.speed;
    return pickup;
}

/// One pickup for each direction of the fan. `release.angle` is replaced by each.
///     ReleaseFan<ItemPetal>({.count = 4, .turn = turn}, {.at = position, .speed = Vec2(4)});
template <class Pickup>
void ReleaseFan(const Fan& fan, Release release) {
    ForEachFanAngle(fan, [&](float degrees) {
        release.angle = degrees;
        ReleasePickup<Pickup>(release);
    });
}

/// Two shards of glass thrown along `angle`: a slow one close in and a fast one further out.
struct GlassThrow {
    Vec2 at;
    float angle = 90;      ///< Degrees.
    float speed = 6;       ///< The pair's mean; the inner shard gets two thirds of it, the outer four thirds.
    Asset<Sprite> sprite;  ///< Without one, nothing is thrown.
};

void GlassPair(const GlassThrow& glass);
/// A pair at each direction of the fan; `glass.angle` is replaced by each.
void GlassFan(const Fan& fan, GlassThrow glass);

/// The small glint that shows something is worth having, up to `reach` from `at` on each axis.
void SmallSparkle(Vec2 at, float reach);

}  // namespace headlong
