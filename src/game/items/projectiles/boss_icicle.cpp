/*
 * Raises an ice spike that hurts players of other factions, stands for a while, sinks and
 * despawns. A startup object fills the projectileSpawns.bossIcicle seam, through which a spawner
 * hands over place, angle and faction. Tick tests the players first and grows the spike
 * afterwards, so a hit is judged by the box of the tick before. Growing, standing and sinking all
 * follow from one number, sizeTimer.
 */
#include "game/items/projectiles/boss_icicle.hpp"

#include "engine/base/startup.hpp"
#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "game/items/effects/hit_sparks.hpp"
#include "game/items/projectiles/projectile_spawns.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/pending_hurt.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/damage/hit.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kTilt = 10;  ///< Degrees either way, until the bomb sets its own.
constexpr float kPlayerDamage = 0.5f;
constexpr int kIceDamage = 1;
constexpr float kSparkSpread = 20;

const OnStartup fillSeam([] {
    projectileSpawns.bossIcicle = [](const IcicleSpawn& spawn) {
        const Ref<BossIcicle> icicle = BossIcicle::Spawn(spawn.at);
        if (!icicle) return;
        // These come after the spawn, because ObjectCreated rolls a random tilt and clears the
        // faction.
        icicle->angle = spawn.angle;
        icicle->faction = spawn.faction;
    };
});

}  // namespace

DESCRIBE_CLASS(BossIcicle, HXBaseObject) {
    FIELDS(hbTouch, duration);
}

void BossIcicle::ObjectCreated() {
    HXBaseObject::ObjectCreated();
    faction.clear();
    angle = Random::Float(-kTilt, kTilt);
    scale.y = 0;
    sizeTimer = 0;
    activationMode = ALWAYS_ACTIVE;
    hbTouch.enabled = true;
}

void BossIcicle::Tick() {
    HurtPlayers();
    Grow();
}

void BossIcicle::HurtPlayers() {
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.faction == faction || player.invincibilityTime > 0) continue;
        if (!HXCollision::CheckOOBB(*this, hbTouch, player, player.hbTouch, {.checkLayers = false})) continue;
        // A hero between two icicles, or over a row of them, is hurt as by one.
        PendingHurt{.damage = kPlayerDamage, .rule = PendingHurt::RAISE, .element = kIceDamage}.On(
            player, HurtSource::Box(*this, hbTouch));
        HitSpark::Spawn(
            SparkPlacement{.source = player.position, .randomRange = kSparkSpread}.PointFrom(position));
    }
}

void BossIcicle::Grow() {
    // With the default duration of 2 it grows up to 1, stands up to 3 and sinks up to 4, which
    // takes about 80 ticks at a deltaTime of 1.
    sizeTimer += kGrowthPerTick * HXStage::deltaTime;
    if (sizeTimer < 1) {
        scale.y = sizeTimer;
        hbTouch.top = kFullHeight * sizeTimer;
    } else if (sizeTimer < duration + 1) {
        scale.y = 1;
    } else if (sizeTimer < duration + 2) {
        // At 3.5 with a duration of 2, left is 0.5, so the box's top is 68 * 0.5 - 6 = 28.
        const float left = 1 - (sizeTimer - (duration + 1));
        scale.y = left;
        hbTouch.top = kFullHeight * left - kSunkenTop;
    } else {
        Despawn();
    }
}

}  // namespace headlong
