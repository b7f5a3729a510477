#include "support/foe.hpp"

#include "game/bosses/base/boss.hpp"
#include "game/rivals/player_boss.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong::Foe {

Ref<HXBaseEnemy> Find() {
    Ref<HXBaseEnemy> found;
    for (const Ref<HXBaseEnemy>& enemy : HXStage::GetActiveEnemies()) {
        if (!IsFoe(*enemy)) continue;
        if (!found || (IsActivated(*enemy) && !IsActivated(*found))) found = enemy;
    }
    return found;
}

bool IsFoe(const HXBaseEnemy& enemy) {
    return dynamic_cast<const BossBase*>(&enemy) || IsRival(enemy);
}

bool IsRival(const HXBaseEnemy& foe) {
    const auto* rival = dynamic_cast<const PlayerBoss*>(&foe);
    return rival && rival->OwnerKind() == MoveOwner::Kind::Rival;
}

bool IsActivated(const HXBaseEnemy& foe) {
    if (const auto* boss = dynamic_cast<const BossBase*>(&foe)) return boss->bossActivated;
    if (const auto* rival = dynamic_cast<const PlayerBoss*>(&foe)) return rival->bossActivated;
    return false;
}

bool IsDown(const HXBaseEnemy& foe) {
    if (dynamic_cast<const BossBase*>(&foe)) return foe.state == &BossBase::State_Death;
    // A rival with a knock-out of its own says so.
    if (dynamic_cast<const PlayerBoss*>(&foe)) return foe.state == &PlayerBoss::State_KO || foe.IsBeaten();
    return false;
}

}  // namespace headlong::Foe
