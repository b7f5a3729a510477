/*
 * Fires four shots at right angles on a timer, turning the cross by 15 degrees with each volley,
 * until `duration` has passed. `Tick` keeps two separate timers, one for the volleys and one for
 * the end, and `ObjectCreated` clears both but not the volley count that sets the angle.
 */
#include "game/items/projectiles/warhead_explosion.hpp"

#include "engine/content/description.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/items/projectiles/projectile_helpers.hpp"

namespace headlong {
namespace {

constexpr float kTicksPerVolley = 2;
constexpr float kArms[] = {0, 90, 180, 270};
constexpr float kTurnPerVolley = 15;
constexpr float kNearestShot = 10;
constexpr float kFarthestShot = 50;
constexpr float kShake = 15;

}  // namespace

DESCRIBE_CLASS(WarheadExplosion, HXBaseObject) {
    FIELDS(faction, duration, projectileAnimator, shotVelocity);
}

void WarheadExplosion::Begin() {
    StageObject::Begin();
    // A copy that has not been spawned yet is switched off, so it does not fire.
    if (spawnCount == 0) object->SetActive(false);
}

void WarheadExplosion::ObjectCreated() {
    activationMode = ALWAYS_ACTIVE;
    particleTimer = decayTimer = 0;
}

void WarheadExplosion::Tick() {
    particleTimer += StageTime::deltaTime;
    // At most one volley per tick; time left over is kept for the next.
    if (particleTimer >= kTicksPerVolley) {
        particleTimer -= kTicksPerVolley;
        FireVolley();
    }
    decayTimer += StageTime::deltaTime;
    if (decayTimer > duration) Despawn();
}

void WarheadExplosion::FireVolley() {
    for (const float arm : kArms) {
        // With a count of 1 the arms point to 15, 105, 195 and 285 degrees. After six volleys the
        // cross covers its first directions again.
        const float heading = arm + kTurnPerVolley * static_cast<float>(projectilesFired);
        const Vec2 way = Direction(heading);
        const Ref<ProjectileBasic> shot =
            SpawnShot({.at = position + way * Random::Float(kNearestShot, kFarthestShot),
                       .velocity = way * shotVelocity,
                       .direction = direction,
                       .angle = heading + 180,
                       .look = projectileAnimator,
                       .ending = HXExplodeType::FIREBURST,
                       .owner = this,
                       .faction = faction});
        shot->ignoreInvincibility = true;
    }
    HXCamera::Shake(kShake);
    ++projectilesFired;
}

}  // namespace headlong
