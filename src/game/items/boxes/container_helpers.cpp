/*
 * Works out hit boxes from colliders and throws the glass and glints that containers share;
 * GlassFan() repeats GlassPair() for each angle of a fan.
 */
#include "game/items/boxes/container_helpers.hpp"

#include "engine/physics/collider.hpp"
#include "game/items/effects/debris.hpp"
#include "game/items/effects/scatter.hpp"
#include "game/items/effects/sparkle.hpp"

namespace headlong {
namespace {

constexpr float kInnerShard = 4;  ///< Pixels out.
constexpr float kOuterShard = 8;
constexpr float kShardScatter = 3;

}  // namespace

HXHitBox HitBoxFromCollider(const BoxCollider* collider, const ColliderBox& options) {
    if (!collider) {
        HXHitBox box = options.otherwise;
        box.enabled = true;
        return box;
    }
    // The size is halved before grow is added, so grow counts on each side: a 32 by 32 collider
    // with grow 4 and no offset gives left -20, top 20, right 20, bottom -20. Y points up, so the
    // top is the larger.
    const Vec2 half = collider->Size() / 2.0f + options.grow;
    const Vec2 centre = collider->Offset();
    return {centre.x - half.x, centre.y + half.y, centre.x + half.x, centre.y - half.y, true};
}

void GlassPair(const GlassThrow& glass) {
    if (!glass.sprite) return;
    const Vec2 way = Direction(glass.angle);
    // At the default speed of 6 the inner shard leaves at 4 and the outer at 8, before the
    // scatter.
    Glass::Throw(glass.at + way * kInnerShard, way * (glass.speed * 2 / 3) + Scatter(kShardScatter),
                 glass.sprite);
    Glass::Throw(glass.at + way * kOuterShard, way * (glass.speed * 4 / 3) + Scatter(kShardScatter),
                 glass.sprite);
}

void GlassFan(const Fan& fan, GlassThrow glass) {
    ForEachFanAngle(fan, [&](float degrees) {
        glass.angle = degrees;
        GlassPair(glass);
    });
}

void SmallSparkle(Vec2 at, float reach) {
    Sparkle::SpawnSmall(at + Scatter(reach));
}

}  // namespace headlong
