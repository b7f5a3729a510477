/*
 * Casts circles and boxes against terrain over the path an object covered this frame. The sweeps
 * step back from the present position by velocity times frame time and cast forward to it, so
 * velocity must still be the one that made the move. The plain checks accept any hit, while the
 * `ThroughPlatforms` ones pass it to `Blocks`, which weighs the surface's normal against the
 * motion.
 */
#include "engine/physics/casts.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/stage/stage_time.hpp"
#include "game/runtime/terrain/terrain_tags.hpp"

namespace headlong {
namespace {

CastHit SweepCircle(Vec2 end, Vec2 velocity, std::uint32_t layers, float radius) {
    const float ticks = StageTime::deltaTime;
    // With the end at (100, 0), a velocity of (5, 0) and 2 ticks, the cast starts at (90, 0) and
    // runs 10.
    return Physics::CircleCast(end - velocity * ticks, radius, velocity, Length(velocity) * ticks, layers);
}

CastHit SweepBox(const HXBaseObject& object, const HXHitBox& box, float sizeMultiplier, float angle) {
    const float ticks = StageTime::deltaTime;
    const Vec2 end = object.position + Vec2(box.left + box.right, box.top + box.bottom);
    const Vec2 size = Vec2(box.Width(), box.Height()) * sizeMultiplier;
    return Physics::BoxCast(end - object.velocity * ticks, size, angle, object.velocity,
                            Length(object.velocity) * ticks, object.collisionLayer);
}

bool Blocks(const CastHit& hit, Vec2 velocity, bool enableSolidsHack) {
    constexpr float kHair = 0.001f;
    if (!hit) return false;
    Vec2 normal = hit.normal;
    // A normal that leans up by less than a hair is a wall's. Flattened, it fails the `normal.y >
    // 0` test below, so a platform's side does not pass for its top.
    if (0 < normal.y && normal.y < kHair) normal = {Round(normal.x), 0};
    Vec2 heading = Normalized(velocity);
    // Likewise, motion that sinks by less than a hair counts as level.
    if (-kHair < heading.y && heading.y < 0) heading = {Round(heading.x), 0};

    // Negative when the motion runs against the surface; sliding along it gives about 0 and does
    // not count.
    const bool goesIn = Dot(normal, heading) <= -kHair;
    // A fall onto a platform's top blocks. A rise into its underside also goes in, but the normal
    // there points down, so it passes.
    if (IsPlatform(hit)) return goesIn && normal.y > 0;
    return goesIn || !enableSolidsHack;
}

}  // namespace

bool HXCollision::CheckTerrainOOBB(const HXBaseObject& objectA, const HXHitBox& rectA, bool ignoreScaleA) {
    const HXHitBox box = rectA.MirroredIf(objectA.scale.x < 0 && !ignoreScaleA);
    return static_cast<bool>(SweepBox(objectA, box, 1, objectA.angle));
}

bool HXCollision::CheckTerrainCircle(const HXBaseObject& objectA, float radius) {
    return static_cast<bool>(SweepCircle(objectA.position, objectA.velocity, objectA.collisionLayer, radius));
}

bool HXCollision::CheckTerrainBoxThroughPlatforms(const HXBaseObject& objectA, const HXHitBox& rectA,
                                                  BoxSweepOptions options) {
    const HXHitBox box = rectA.MirroredIf(objectA.scale.x < 0 && !options.ignoreScaleA);
    const CastHit hit =
        SweepBox(objectA, box, options.hitBoxSizeMultiplier, WrapAngle(AngleOf(objectA.velocity)));
    return Blocks(hit, objectA.velocity, options.enableSolidsHack);
}

bool HXCollision::CheckTerrainBoxThroughPlatforms(const HXBaseObject& objectA, Vec2 size,
                                                  BoxSweepOptions options) {
    return CheckTerrainBoxThroughPlatforms(objectA, HXHitBox::Around(size.x / 2, size.y / 2), options);
}

bool HXCollision::CheckTerrainCircleThroughPlatforms(const HXBaseObject& objectA, float radius,
                                                     bool enableSolidsHack) {
    return CheckTerrainCircleThroughPlatforms(objectA.position, objectA.velocity, objectA.collisionLayer,
                                              radius, enableSolidsHack);
}

bool HXCollision::CheckTerrainCircleThroughPlatforms(Vec2 location, Vec2 velocity,
                                                     std::uint32_t collisionLayer, float radius,
                                                     bool enableSolidsHack) {
    return Blocks(SweepCircle(location, velocity, collisionLayer, radius), velocity, enableSolidsHack);
}

bool HXCollision::CheckTerrainCircle(Vec2 location, std::uint32_t collisionLayer, float radius) {
    return static_cast<bool>(GetTerrainAtPoint(location, collisionLayer, radius));
}

Ref<Collider> HXCollision::GetTerrainAtPoint(Vec2 location, std::uint32_t collisionLayer, float radius) {
    // A cast of no length finds only what the circle already covers.
    return Physics::CircleCast(location, radius, {}, 0, collisionLayer).collider;
}

}  // namespace headlong
