/*
 * Fires bursts of shots from a fixed muzzle, with one timer that measures first the delay between
 * bursts and then the spacing within one. A burst that has begun runs to its end even if the
 * player leaves, unless the emitter is stopped.
 */
#include "game/items/projectiles/projectile_emitter.hpp"

#include "engine/content/description.hpp"
#include "game/items/effects/white_burst.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/items/projectiles/projectile_helpers.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/runtime/stage_player.hpp"

namespace headlong {

DESCRIBE_CLASS(ProjectileEmitter, Component) {
    FIELDS(active, distanceToFire, delay, shotsPerFire, shotSpacing, offset, startSpeed, speedRange);
    FIELDS(projectileAnimator, explodeType, sfxExplode, faction, damageElementType);
    EVENTS(Stop);
}

void ProjectileEmitter::Tick() {
    if (!active || HXStage::IsPaused()) return;
    genericTimer += HXStage::deltaTime;
    if (shotsLeft < 1) {
        // The timer keeps running while nobody is near, so a late player meets a burst without the
        // delay. With a delay of 60, 3 shots and a spacing of 10, shots leave at ticks 70, 80 and
        // 90, and the next burst is readied at 150.
        if (genericTimer < delay || !HXStage::FindNearestPlayer<StagePlayer>(*object, distanceToFire)) return;
        shotsLeft = shotsPerFire;
        genericTimer = 0;
    } else if (genericTimer >= shotSpacing) {
        genericTimer = 0;
        Fire();
        --shotsLeft;
    }
}

void ProjectileEmitter::Fire() const {
    const Vec2 muzzle = Vec2(object->Position()) + offset;
    WhiteBurst::Spawn(muzzle);
    SpawnShot({.at = muzzle,
               .velocity = startSpeed + Scatter(speedRange),
               .look = projectileAnimator,
               .ending = explodeType,
               .sfxExplode = sfxExplode,
               .faction = faction,
               .element = damageElementType});
}

}  // namespace headlong
