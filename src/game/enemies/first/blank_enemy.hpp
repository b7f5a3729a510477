#pragma once

#include "game/enemies/base/regular_enemy.hpp"

namespace headlong {

/// A practice target: it stands where it is placed and takes hits, can be frozen, and when beaten falls
/// spinning and bursts into debris, a core and a blast.
class BlankEnemy final : public RegularEnemy<BlankEnemy> {
public:
    static constexpr EnemyOptions kEnemy{
        .flashMaterial = HXResources::MATERIAL_LOWFLASH,
        .resetsSensors = true,
        .deathMeetsEveryCollider = true,
    };
    static constexpr EnemyTraits kTraits{.harmless = true};
};

}  // namespace headlong
