#include "game/items/boxes/container_helpers.hpp"

#include "engine/physics/collider.hpp"
#include "game/items/effects/debris.hpp"
#include "game/items/effects/scatter.hpp"
#include "game/items/effects/sparkle.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/collision/hx_collision.hpp"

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
    const Vec2 half = collider->Size() / 2.0f + options.grow;
    const Vec2 centre = collider->Offset();
    return {centre.x - half.x, centre.y + half.y, centre.x + half.x, centre.y - half.y, true};
}

void GlassPair(const GlassThrow& glass) {
    if (!glass.sprite) return;
    const Vec2 way = Direction(glass.angle);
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

void ActAsSolid(const HXBaseObject& solid, const HXHitBox& box, HXPlayer& player) {
    const bool isBoosting = player.IsIn(&HXPlayer::State_Zeriv_DragonBoostPt2);
    // The push-out stops a motion into the box, so what the player was doing is judged from before it.
    const Vec2 before = player.velocity;
    const HXCollision::Side side =
        HXCollision::SolidAABB(solid, box, player, player.hbTouch, {.allowAlteringVelocity = !isBoosting});
    if (isBoosting) return;
    const auto stopRun = [&] {
        player.velocity.x = 0;
        if (player.onGround) player.groundVel = 0;
    };
    switch (side) {
        case HXCollision::SIDE_TOP:
            if (before.y > 0) break;
            player.groundAngle = 0;
            player.mustRotate = player.onGround = true;
            player.velocity.y = 0;
            break;
        case HXCollision::SIDE_LEFT:
            if (before.x > 0) stopRun();
            break;
        case HXCollision::SIDE_RIGHT:
            if (before.x < 0) stopRun();
            break;
        case HXCollision::SIDE_BOTTOM: player.velocity.y = Min(before.y, 0); break;
        case HXCollision::SIDE_NONE: break;
    }
}

}  // namespace headlong
