#pragma once

#include "engine/base/asset.hpp"
#include "engine/math/vector.hpp"

namespace headlong {

class Sprite;

struct IceShard {
    Vec2 at;
    Vec2 velocity;
    float gravityStrength;
    Asset<Sprite> debrisSprite;
};

/// How damage is shown. Each effect class plugs itself in from its own file:
///     const OnStartup showHits([] { damageEffects.hitSpark = [](Vec2 at) { HitSpark::Spawn(at); }; });
struct DamageEffects {
    void (*hitSpark)(Vec2 at) = [](Vec2) {};
    void (*hitBlock)(Vec2 at) = [](Vec2) {};
    void (*drainBurst)(Vec2 at, int element) = [](Vec2, int) {};
    void (*iceShard)(const IceShard& shard) = [](const IceShard&) {};
};

inline DamageEffects damageEffects;

/// A hit spark a third of the way from what is struck to what strikes it, scattered by up to `spread` either
/// way on each axis.
void SparkBetween(Vec2 struck, Vec2 striker, float spread);

}  // namespace headlong
