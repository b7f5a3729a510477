#pragma once

#include "engine/base/asset.hpp"
#include "engine/scene/object.hpp"
#include "game/items/projectiles/projectile_basic.hpp"

namespace headlong {

class EnemyBase;

// What the stage's gun turrets and cannons share.

/// Turns `head` so that its firing axis, `cannonOffset` degrees off its own rotation, points at `target`,
/// by at most `maxTurn` degrees.
void AimHead(Object& head, Vec2 target, float cannonOffset, float maxTurn);

/// One shot of 15 pixels a tick along the head's firing axis, from `muzzle`, with the shooter's faction.
Ref<ProjectileBasic> FireFromHead(EnemyBase& shooter, const Object& head, const Object& muzzle,
                                  float cannonOffset, const Asset<AnimatorController>& look);

/// Three crystals flung up and out of `at`.
void ReleaseCrystals(Vec2 at);

}  // namespace headlong
