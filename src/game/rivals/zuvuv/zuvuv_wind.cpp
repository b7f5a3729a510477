/*
 * Turns a gust's settings into a projectile that flies or stands, ignores terrain and lives for
 * one showing of its look. Blow places it relative to the one who blows it and takes its lifetime
 * from LookLength.
 */
#include "game/rivals/zuvuv/zuvuv_wind.hpp"

#include <cmath>

#include "engine/animation/animator_controller.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/runtime/camera/hx_camera.hpp"

namespace headlong {
namespace {

constexpr float kLeastLife = 1;  ///< Ticks, for a look with no clip.

/// Ticks of the look's first clip: a gust lasts as long as it shows.
float LookLength(const Asset<AnimatorController>& look) {
    // A default state outside the list falls back to the first one, and a clip shorter than a tick
    // still gives one tick.
    if (!look || look->states.empty()) return kLeastLife;
    const int first = look->defaultState >= 0 && look->defaultState < static_cast<int>(look->states.size())
                          ? look->defaultState
                          : 0;
    return Max(look->states[first].length, kLeastLife);
}

}  // namespace

Ref<ProjectileBasic> ZuvuvWind::Blow(HXBaseObject& from, std::string_view faction) const {
    const float turn = from.angle * kDegToRad;
    const Vec2 at = from.position + Vec2(std::cos(turn) * offset.x + std::sin(turn) * offset.y,
                                         std::cos(turn) * offset.y + std::sin(turn) * offset.x);
    // The flight follows the gust's own angle, not the blower's: 90 degrees at speed 9 gives (0,
    // 9), and a speed of 0 leaves it standing.
    const float heading = angle * kDegToRad;
    const Ref<ProjectileBasic> gust =
        SpawnShot({.at = at,
                   .velocity = Vec2(std::cos(heading), std::sin(heading)) * speed,
                   .angle = angle,
                   .look = look,
                   .ending = HXExplodeType::NONE,
                   .owner = &from,
                   .faction = faction,
                   .attackPower = kPower,
                   .destroyOnHit = destroyOnHit,
                   .ignoreTerrain = true,
                   .lifeTicks = LookLength(look)});
    if (gust) gust->collision = false;
    // Shakes even when no gust could be spawned.
    if (shake > 0) HXCamera::Shake(shake);
    return gust;
}

}  // namespace headlong
