/*
 * Builds the shots, the warning sign and the strike's flash from the position, angle and facing of
 * whoever is passed in. It keeps no state of its own, so calls may come in any order and each
 * stands alone.
 */
#include "game/bosses/zizadir_tower/zizadir_moves.hpp"

#include "game/items/effects/spark.hpp"
#include "game/items/effects/white_burst.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"
#include "game/runtime/hx_resources.hpp"

namespace headlong::ZizadirMoves {
namespace {

constexpr float kMuzzleAhead = 32;  ///< Pixels in front of him,
constexpr float kMuzzleUp = 10;     ///< and above his middle, turned with him.
constexpr float kDashWarningSize = 64;

}  // namespace

void FireBlaster(const HXBaseEnemy& zizadir, const Asset<AnimatorController>& look) {
    const float s = zizadir.direction == FACING_RIGHT ? 1.0f : -1.0f;
    const float r = zizadir.angle;
    // Facing mirrors only the part ahead of him: upright, the shots start 32 pixels to his right
    // or left, and 10 above his middle either way.
    const Vec2 muzzle = zizadir.position + Vec2(kMuzzleAhead * s * CosDeg(r) + kMuzzleUp * SinDeg(r),
                                                kMuzzleUp * CosDeg(r) + kMuzzleAhead * s * SinDeg(r));
    for (int i = 0; i < 3; ++i) {
        // The three headings are his angle less 20, his angle, and his angle plus 20.
        const float heading = r - kBlasterFan + kBlasterFan * static_cast<float>(i);
        // The facing sign turns the whole velocity round, so at angle 0 and facing left the middle
        // shot moves at -20 along x, while its drawn angle stays 0 and its direction tells the
        // side.
        SpawnShot({.at = muzzle,
                   .velocity = kBlasterSpeed * s * Direction(heading),
                   .direction = zizadir.direction,
                   .angle = heading,
                   .look = look,
                   .ending = HXExplodeType::FIREBURST,
                   .owner = const_cast<HXBaseEnemy*>(&zizadir),
                   .faction = zizadir.faction,
                   .element = HXResources::ELEMENT_FIRE,
                   .attackPower = kBlasterPower,
                   .destroyOnHit = true,
                   .ignoreTerrain = false});
    }
}

void WarnOfTheDash(const HXBaseObject& zizadir) {
    AttackWarning{.parent = zizadir.object,
                  .size = Vec2(kDashWarningSize),
                  .ticks = kDashWarningTicks,
                  .left = true,
                  .right = true,
                  .top = true,
                  .bottom = true}
        .Show();
}

void HomingStrikeBurst(const HXBaseObject& zizadir) {
    WhiteBurst::Spawn(zizadir.position);
    Spark::Burst(zizadir.position);
}

}  // namespace headlong::ZizadirMoves
