/*
 * Answers questions about the opponents of a boss scene by casting an enemy to the two families
 * that can be one, `BossBase` and `PlayerBoss`. `Find` picks an opponent from the stage's active
 * enemies, and the other functions take that enemy and read its state. They keep nothing between
 * calls, so an answer holds only for the moment of asking.
 */
#include "support/foe.hpp"

#include <algorithm>

#include "game/bosses/base/boss.hpp"
#include "game/hud/boss/hx_boss_hud.hpp"
#include "game/rivals/base/player_boss.hpp"
#include "game/rivals/dizuz/player_boss_dizuz.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong::Foe {

Ref<HXBaseEnemy> Find() {
    Ref<HXBaseEnemy> found;
    for (const Ref<HXBaseEnemy>& enemy : HXStage::GetActiveEnemies()) {
        if (!IsFoe(*enemy)) continue;
        // The first foe stays unless it is still asleep and a later one is awake. With A asleep
        // and B and C awake, in that order, B is returned; with no foe at all, null.
        if (!found || (IsActivated(*enemy) && !IsActivated(*found))) found = enemy;
    }
    return found;
}

bool IsFoe(const HXBaseEnemy& enemy) {
    return dynamic_cast<const BossBase*>(&enemy) || IsRival(enemy);
}

bool IsRival(const HXBaseEnemy& foe) {
    const auto* rival = dynamic_cast<const PlayerBoss*>(&foe);
    // The class alone is not enough: a `PlayerBoss` must also be owned as a rival and not play the
    // ally.
    return rival && rival->OwnerKind() == MoveOwner::Kind::Rival && rival->Role() != RivalRole::Ally;
}

bool IsActivated(const HXBaseEnemy& foe) {
    if (const auto* boss = dynamic_cast<const BossBase*>(&foe)) return boss->bossActivated;
    if (const auto* rival = dynamic_cast<const PlayerBoss*>(&foe)) return rival->bossActivated;
    return false;
}

bool IsDown(const HXBaseEnemy& foe) {
    if (const auto* boss = dynamic_cast<const BossBase*>(&foe)) return boss->IsKnockedOut();
    // Dizuz is knocked out in states of her own, which say that she is beaten. (Zuvuv's say so too, but a
    // hero who stops fighting at his last fall is left behind by the fade that follows it.)
    if (dynamic_cast<const PlayerBossDizuz*>(&foe)) return foe.IsBeaten();
    // Compares the current state, so such a rival counts as down only while it is in `State_KO`.
    if (dynamic_cast<const PlayerBoss*>(&foe)) return foe.state == &PlayerBoss::State_KO;
    return false;
}

std::vector<Ref<BossWeakpoint>> Weakpoints(const HXBaseEnemy& foe) {
    std::vector<Ref<BossWeakpoint>> found;
    if (!BossWeakpoint::IsRegistered()) return found;
    for (BossWeakpoint& weakpoint : BossWeakpoint::Active()) {
        if (weakpoint.parentObject.Get() == &foe) found.emplace_back(&weakpoint);
    }
    const Ref<HXBossHud> bar = foe.object->Get<HXBossHud>();
    if (!bar) return found;
    for (const Ref<HXBaseEnemy>& listed : bar->GetCheckedWeakpoints()) {
        const Ref<BossWeakpoint> weakpoint = listed.As<BossWeakpoint>();
        if (!weakpoint || !weakpoint->object->IsActiveInScene() ||
            std::ranges::find(found, weakpoint) != found.end())
            continue;
        // A part whose damage goes to another foe is left out. One that passes damage to this foe
        // goes to the front, one without a parent to the end: if A is found already and the bar
        // lists A, B without a parent and C of this foe, the result is C, A, B.
        const bool passesOn = weakpoint->parentObject.Get() == &foe;
        if (passesOn || !weakpoint->parentObject)
            found.insert(passesOn ? found.begin() : found.end(), weakpoint);
    }
    return found;
}

}  // namespace headlong::Foe
