/*
 * Polls a curtain and a plug every tick and, once either has done its part, hands the held enemy
 * over to range activation and destroys the holder.
 */
#include "game/stage_objects/go/go_inactive_enemy.hpp"

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/scene/world.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/stage_objects/go/go_curtain.hpp"
#include "game/stage_objects/go/go_power_plug.hpp"

namespace headlong {

DESCRIBE_CLASS(GOInactiveEnemy, HXBaseObject) {
    FIELDS(parentCurtain, parentPlug, targetEnemy);
}

void GOInactiveEnemy::CheckContent(const Node& where) const {
    StageObject::CheckContent(where);
    if (!parentCurtain && !parentPlug)
        where.Report(
            "a held enemy needs a `parentCurtain` or a `parentPlug` to let it go, or it is held for ever");
    if (!targetEnemy) {
        where.ReportAt("targetEnemy", "a holder needs the enemy that it holds back");
    } else if (targetEnemy->activationMode != NEVER_ACTIVE) {
        where.ReportAt("targetEnemy",
                       "a held enemy is placed with `activationMode: NEVER_ACTIVE`, or it is not held");
    }
}

void GOInactiveEnemy::Begin() {
    StageObject::Begin();
    object->SetActive(false);
}

void GOInactiveEnemy::Tick() {
    // Either source is enough, and one that is not set simply counts as not yet released.
    const bool released =
        (parentCurtain && parentCurtain->openCurtain) || (parentPlug && parentPlug->powerOn);
    if (!released) return;
    // An enemy that no longer exists is skipped, but the holder still goes, so this hand-over
    // happens once at most.
    if (targetEnemy) targetEnemy->activationMode = XY_RANGE;
    HXStage::DestroyStageObject(this);
}

}  // namespace headlong
