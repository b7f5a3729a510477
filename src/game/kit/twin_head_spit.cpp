/*
 * Launches the two kinds of shot that a serpent head spits, and keeps nothing between calls. Each
 * function spawns one projectile, gives up quietly if none comes back, and writes the course onto
 * it for the projectile to follow by itself. Fire runs the way the head faces, while water first
 * gathers at an offset point and then makes for an object or a fixed place.
 */
#include "game/kit/twin_head_spit.hpp"

#include "engine/math/random.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/items/projectiles/projectile_rocket.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"
#include "game/runtime/hx_resources.hpp"

namespace headlong {

namespace {
constexpr float kRocketScatter = 32;
constexpr float kRocketHeading = 315;
}  // namespace

void SpitFireWave(HXBaseEnemy& head, Vec2 from, const TwinHeadSpit& spit) {
    const float speed = head.direction == FACING_RIGHT ? spit.waveVelocity : -spit.waveVelocity;
    const Ref<ProjectileBasic> wave = SpawnShot({.at = from,
                                                 .velocity = {speed, 0},
                                                 .direction = head.direction,
                                                 .look = spit.look,
                                                 .ending = HXExplodeType::FIREBURST,
                                                 .sfxExplode = spit.sfxHit,
                                                 .owner = &head,
                                                 .faction = head.faction,
                                                 .element = HXResources::ELEMENT_FIRE,
                                                 .attackPower = Projectile::kDefaultPower,
                                                 .destroyOnHit = true,
                                                 .ignoreTerrain = false});
    if (!wave) return;
    wave->sineWaveLength = spit.sineWaveLength;
    wave->sineWaveOffset = kFireWaveCrest;
    wave->sineWaveSpeed = spit.sineWaveSpeed;
    // The weave swings about `start`, so its middle is lowered by one swing. With a
    // `sineWaveLength` of 128 and the sine of 90 degrees being 1, the wave begins at -128 + 128 =
    // 0 from the mouth; without this it would begin 128 off.
    wave->start.y -= spit.sineWaveLength;
}

void SpitWaterBall(HXBaseEnemy& head, Vec2 from, const TwinHeadSpit& spit) {
    if (!ProjectileRocket::IsRegistered()) return;
    const Ref<ProjectileRocket> rocket = ProjectileRocket::Spawn(from);
    if (!rocket) return;
    // Two named values fix the order of the random draws, which would be unspecified between two
    // arguments of one call.
    const float across = Random::Float(-kRocketScatter, kRocketScatter);
    const float up = Random::Float(-kRocketScatter, kRocketScatter);
    // The glide is added as given, not mirrored with the head, so the caller chooses the side.
    rocket->startOffset = from + spit.glide + Vec2(across, up);
    rocket->SetLook(spit.look);
    rocket->dropGravity = 0;
    rocket->sfxLaunch = {};
    rocket->direction = FACING_RIGHT;
    rocket->explodeType = HXExplodeType::WATERBURST;
    rocket->damageElementType = HXResources::ELEMENT_WATER;
    rocket->rocketType = HXRocketType::SMOOTH;
    rocket->angle = kRocketHeading;
    rocket->parentObject = &head;
    rocket->sfxExplode = spit.sfxHit;
    rocket->faction = head.faction;
    rocket->targetObject = spit.target;
    // A fixed place wins over `target`. The angle is taken from the scattered gathering point, not
    // from the mouth, so `startOffset` must be set before this.
    if (spit.boundFor) {
        rocket->targetObject = nullptr;
        rocket->targetPoint = spit.boundFor;
        rocket->angle = AngleOf(*spit.boundFor - rocket->startOffset);
    }
    rocket->launchAnimationName.clear();
}

}  // namespace headlong
