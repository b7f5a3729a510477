/*
 * Starts a zone's conversation once a zombie has stayed in sight of a hero for long enough. Begin
 * rules out conversations that must not be held, and LateTick then watches, counts down and starts
 * the dialog. After the start, or when there is nothing to start, the component disables itself.
 */
#include "game/story/zombie_encounter_dialog_controller.hpp"

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/scalar.hpp"
#include "game/enemies/troopers/zombie_trooper.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/save/run_state.hpp"
#include "game/story/player_dialog_zone.hpp"

namespace headlong {

DESCRIBE_CLASS(ZombieEncounterDialogController, Component) {
    FIELDS(targetDialogZone, triggerWidth, triggerHeight, visualHorizontalOffset, visualVerticalOffset,
           delayBeforeTriggering);
}

void ZombieEncounterDialogController::CheckContent(const Node& where) const {
    if (!targetDialogZone) where.ReportAt("targetDialogZone", "it needs the conversation's zone to start");
    if (triggerWidth <= 0 || triggerHeight <= 0)
        where.ReportAt("triggerWidth", "a zombie is seen within a box above 0 across and high");
}

// A conversation already held this run, or one that classic play leaves out, is never started.
void ZombieEncounterDialogController::Begin() {
    isTriggered = isDialogActivated = false;
    delayTimer = delayBeforeTriggering;
    const auto& held = RunState::activatedDialogZones;
    // A zone ID outside the run's list counts as not yet held, and HasIndex keeps it from being
    // used as an index.
    const bool spent =
        !targetDialogZone || (held.HasIndex(targetDialogZone->zoneID) && held[targetDialogZone->zoneID]) ||
        (HXSaveManager::gameMode == HXGameMode::CLASSIC && !targetDialogZone->playInClassicMode);
    if (!spent) return;
    // Both flags are set so that LateTick, if the component is enabled again, disables it at once.
    isTriggered = isDialogActivated = true;
    SetEnabled(false);
}

void ZombieEncounterDialogController::LateTick() {
    if (!HXStage::objectsRegistered) return;
    if (isDialogActivated) return SetEnabled(false);
    // The countdown comes before the new look, so the tick of the first sighting counts nothing
    // off. With a delay of 3 and a deltaTime of 1, the next three ticks leave 2, 1 and 0, and the
    // third starts the dialog; with a delay of 0 it starts one tick after the sighting. While the
    // zone is inactive the timer stays run out, and the start is tried again each tick that the
    // sighting lasts.
    if (isTriggered) {
        if (delayTimer > 0) delayTimer -= HXStage::deltaTime;
        if (delayTimer <= 0 && targetDialogZone && targetDialogZone->IsActiveAndEnabled()) {
            targetDialogZone->StartDialog();
            isDialogActivated = true;
            return SetEnabled(false);
        }
    }
    if (ZombieInSight()) {
        isTriggered = true;
    } else if (isTriggered) {
        isTriggered = false;
        // One tick without a zombie in sight gives back the whole delay.
        delayTimer = delayBeforeTriggering;
    }
}

// Near a hero who is on his feet, and well inside the view.
bool ZombieEncounterDialogController::ZombieInSight() const {
    if (!HXPlayer::IsRegistered() || !ZombieTrooper::IsRegistered()) return false;
    for (const HXPlayer& player : HXPlayer::Active()) {
        if (player.IsKOdOrRecovering()) continue;
        for (const Ref<HXBaseEnemy>& enemy : HXStage::GetActiveEnemies()) {
            const auto* found = dynamic_cast<const ZombieTrooper*>(enemy.Get());
            if (!found || !found->CanBeTargeted()) continue;
            const ZombieTrooper& zombie = *found;
            const Vec2 apart = zombie.position - player.position;
            // The limits reach to either side of the hero, so a width of 320 covers 640 pixels in
            // all, and a zombie exactly 320 away still counts.
            if (Abs(apart.x) > triggerWidth || Abs(apart.y) > triggerHeight) continue;
            if (zombie.OnScreen(-visualVerticalOffset, visualVerticalOffset, -visualHorizontalOffset,
                                visualHorizontalOffset))
                return true;
        }
    }
    return false;
}

}  // namespace headlong
