#pragma once

#include <optional>
#include <string_view>

#include "game/runtime/hx_base_object.hpp"

namespace headlong {

struct EggBombSpawn {
    Vec2 at;
    Vec2 velocity;
    HXDirection direction;
    float explodeTimer;
    Ref<HXBaseObject> parentObject;
    std::string_view faction;
};

struct IceWallSpawn {
    Vec2 at;
    float velocityX;
    std::string_view faction;
    std::optional<float> explodeTimer;  ///< Empty for the wall's own.
};

struct IcicleSpawn {
    Vec2 at;
    float angle;
    std::string_view faction;
};

/// A sign that snaps to its parent, at the edges of the view that are flagged.
struct WarningSpawn {
    Ref<Object> parentObject;
    Vec2 warningBoxSize;
    float duration;
    bool left;
    bool right;
    bool top;
    bool bottom;
};

/// What projectiles leave behind that is not theirs. Each class plugs itself in from its own file:
///     const OnStartup hatch([] { projectileSpawns.pellerBomb = SpawnFromEgg; });
struct ProjectileSpawns {
    void (*pellerBomb)(const EggBombSpawn& bomb) = [](const EggBombSpawn&) {};
    void (*iceWall)(const IceWallSpawn& wall) = [](const IceWallSpawn&) {};
    void (*bossIcicle)(const IcicleSpawn& icicle) = [](const IcicleSpawn&) {};
    void (*warning)(const WarningSpawn& warning) = [](const WarningSpawn&) {};
    void (*releasedCrystal)(Vec2 at, Vec2 velocity) = [](Vec2, Vec2) {};
};

inline ProjectileSpawns projectileSpawns;

}  // namespace headlong
