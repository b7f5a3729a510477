#pragma once

#include "game/player/mech/mech_shot.hpp"

namespace headlong {

/// One of the three sparks of the mech's cannon.
class BFFProjectile final : public StageObject<BFFProjectile, MechShot> {
public:
    static constexpr int kPoolSize = 48;

    bool playSounds = false;  ///< Of its impact.
    Ref<HXBaseObject> parentObject;

    static void Describe(Description<BFFProjectile>& type);

    void ObjectCreated() override;
    void Tick() override;

    static DamageResult DamageCheck_BFFProjectile(HXBaseEnemy& enemy, BFFProjectile& shot) {
        return shot.Strike(enemy);
    }
};

}  // namespace headlong
