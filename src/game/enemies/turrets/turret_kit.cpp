/*
 * Aims a turret's head, fires a shot along it and scatters crystals, all without state of its own:
 * a shot reads the head's angle as it stands, so a caller aims first and fires after.
 */
#include "game/enemies/turrets/turret_kit.hpp"

#include "game/enemies/base/regular_enemy.hpp"
#include "game/items/boxes/container_helpers.hpp"
#include "game/items/pickups/item_crystal.hpp"
#include "game/kit/enemy_kit.hpp"

namespace headlong {
namespace {

constexpr float kShotSpeed = 15;    ///< Pixels per tick.
constexpr float kCrystalSpeed = 5;  ///< Pixels per tick.
constexpr Fan kCrystalFan{.count = 3, .first = 55, .last = 125};

}  // namespace

void AimHead(Object& head, Vec2 target, float cannonOffset, float maxTurn) {
    const Vec2 from(head.Position());
    // The limit holds per call and takes no account of frame time, so a caller scales it to get a
    // steady turning rate.
    head.SetAngle(MoveTowardsAngle(head.Angle(), AimAngle(from, target) - cannonOffset, maxTurn));
}

Ref<ProjectileBasic> FireFromHead(EnemyBase& shooter, const Object& head, const Object& muzzle,
                                  float cannonOffset, const Asset<AnimatorController>& look) {
    // With the head at 0 and an offset of 90, `a` is -90, and the minus below sends the shot along
    // 90.
    const float a = head.Angle() - cannonOffset;
    return SpawnShot({.at = MuzzlePoint(muzzle),
                      .velocity = -Direction(a) * kShotSpeed,
                      .direction = shooter.direction,
                      .angle = a,
                      .look = look,
                      .ending = HXExplodeType::WHITEBURST,
                      .owner = &shooter,
                      .faction = shooter.faction});
}

void ReleaseCrystals(Vec2 at) {
    ReleaseFan<ItemCrystal>(kCrystalFan, {.at = at, .speed = Vec2(kCrystalSpeed)});
}

}  // namespace headlong
