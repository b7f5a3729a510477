#include "game/bosses/zazivire/way_out.hpp"

#include <cmath>

#include "engine/physics/casts.hpp"
#include "game/player/hx_player.hpp"

namespace headlong {
namespace {

constexpr float kReading = 0.5f;  ///< Seconds, for a newcomer to see a new sign and turn to run.
/// Pixels per tick: from standing, a hero on the floor is at a walk within a few ticks.
constexpr float kWalk = 3;
constexpr float kTicksToWalk = 3;
constexpr float kPastTheEdge = 4;  ///< Pixels, for her to be out of it.
constexpr float kLongest = 3;      ///< Seconds: what no way out can make longer.

// Ticks to run `distance` from `speed` towards it, at most at `top`, gaining `gain` a tick.
float TicksToRun(float distance, float speed, float top, float gain, float braking) {
    float ticks = 0;
    if (speed < 0) {
        ticks += -speed / braking;
        distance += speed * speed / (2 * braking);
        speed = 0;
    }
    if (speed < kWalk) {
        ticks += kTicksToWalk * (kWalk - speed) / kWalk;
        speed = kWalk;
    }
    if (speed >= top) return ticks + distance / top;
    const float speedingUp = (top * top - speed * speed) / (2 * gain);
    if (distance <= speedingUp)
        return ticks + (std::sqrt(speed * speed + 2 * gain * distance) - speed) / gain;
    return ticks + (top - speed) / gain + (distance - speedingUp) / top;
}

}  // namespace

float SecondsToLeave(const HXPlayer& hero, float left, float right, std::uint32_t terrainMask) {
    const float x = hero.position.x;
    if (x <= left || x >= right) return 0;
    const float top = hero.topSpeed * hero.speedMultiplier;
    const float gain = Max(hero.acceleration, 0.01f);
    const float braking = Max(hero.deceleration, gain);
    float best = kLongest;
    for (const float side : {-1.0f, 1.0f}) {
        const float edge = side < 0 ? left - kPastTheEdge : right + kPastTheEdge;
        const float distance = Abs(edge - x);
        // A wall short of where she would stand clear of it closes that way.
        if (Physics::RayCast(hero.position, {side, 0}, distance + hero.halfWidth, terrainMask)) continue;
        const float run = TicksToRun(distance, hero.velocity.x * side, top, gain, braking) / 60;
        best = Min(best, kReading + run);
    }
    return best;
}

}  // namespace headlong
