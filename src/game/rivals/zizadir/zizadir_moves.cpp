#include "game/rivals/zizadir/zizadir_moves.hpp"

#include "engine/animation/animator.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/effects/spark.hpp"
#include "game/items/effects/white_burst.hpp"
#include "game/items/projectiles/projectile.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"
#include "game/runtime/hx_resources.hpp"

namespace headlong::zizadir {

void FireBlaster(HXBaseEnemy& shooter, const Asset<AnimatorController>& look) {
    const float s = shooter.Facing();
    const float c = CosDeg(shooter.angle), n = SinDeg(shooter.angle);
    const Vec2 muzzle = shooter.position + Vec2(kBlasterMuzzle.x * s * c + kBlasterMuzzle.y * n,
                                                kBlasterMuzzle.y * c + kBlasterMuzzle.x * s * n);
    for (int i = 0; i < kBlasterShots; ++i) {
        const float heading = shooter.angle - kBlasterSpread + kBlasterSpread * static_cast<float>(i);
        SpawnShot({.at = muzzle,
                   .velocity = Direction(heading) * (kBlasterSpeed * s),
                   .direction = shooter.direction,
                   .angle = heading,
                   .look = look,
                   .ending = HXExplodeType::FIREBURST,
                   .owner = &shooter,
                   .faction = shooter.faction,
                   .element = HXResources::ELEMENT_FIRE,
                   .attackPower = Projectile::kDefaultPower,
                   .destroyOnHit = true,
                   .ignoreTerrain = false});
    }
}

void WarnOfDash(HXBaseEnemy& dasher, float ticks) {
    AttackWarning{.parent = dasher.object, .size = kDashWarningBox, .ticks = ticks, .everyEdge = true}.Show();
}

void SignTheDashLane(HXBaseEnemy& dasher) {
    const Vec2 ahead = Direction(dasher.angle) * (dasher.Facing() * kDashLaneBox.x / 2);
    AttackWarning{.parent = dasher.object,
                  .size = kDashLaneBox,
                  .ticks = kDashWindUpTicks,
                  .snap = false,
                  .everyEdge = true,
                  .at = dasher.position + ahead}
        .Show();
}

void SignTheWarp(HXBaseEnemy& warper, Vec2 to, float ticks) {
    AttackWarning{.parent = warper.object, .size = kClingSignBox, .ticks = ticks, .snap = false, .at = to}
        .Show();
}

void HoldStrikeSign(HXBaseEnemy& striker, Ref<Warning>& sign, Vec2 hero) {
    HoldSign(sign, {.parent = striker.object,
                    .size = kStrikeSignBox,
                    .snap = false,
                    .everyEdge = true,
                    .at = hero + Vec2(0, kStrikeSignAbove)});
}

void DropSign(HXBaseEnemy& owner, Ref<Warning>& sign) {
    headlong::DropSign(sign, *owner.object);
}

void StrikeTheGround(HXBaseEnemy& striker) {
    WhiteBurst::Spawn(striker.position);
    Spark::Burst(striker.position);
    if (const Ref<Animator> clips = striker.object->Get<Animator>()) clips->speed = kStrikeClipSpeed;
    striker.velocity.y = kStrikeBounce;
    striker.onGround = false;
}

namespace {

struct Cone {
    float centre;
    float halfWidth;
};

// Each quarter of the turn has its own cone: a surface tilted towards a wall narrows it to that wall's
// single diagonal.
Cone ConeFrom(float a) {
    if (a < 90) return {a + 45 + 45 * CosDeg(a), 45 - a / 2};
    if (a < 180) return {a + 90 - 45 * SinDeg(a), a / 2 - 45};
    if (a < 270) return {a + 90 - 45 * SinDeg(a), 135 - a / 2};
    return {a - 225 - 45 * CosDeg(a), a / 2 - 135};
}

}  // namespace

float HomingHeading(float clingAngle, Vec2 toTarget) {
    const Cone cone = ConeFrom(clingAngle < 0 ? clingAngle + 360 : clingAngle);
    const float aim = Atan2Deg(toTarget.y, toTarget.x);
    const float off = DeltaAngle(aim, cone.centre);
    if (off == 0 || off == 180) return cone.centre;
    if (off > 0)
        return DeltaAngle(aim, cone.centre - cone.halfWidth) > 0 ? cone.centre - cone.halfWidth : aim;
    return DeltaAngle(aim, cone.centre + cone.halfWidth) < 0 ? cone.centre + cone.halfWidth : aim;
}

}  // namespace headlong::zizadir
