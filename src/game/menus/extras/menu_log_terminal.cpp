/*
 * Decides in Begin between two ways in: a wipe to the first-visit scene, or the log machine opened
 * as a sub menu. Tick then watches that sub menu and destroys this object once it is gone.
 */
#include "game/menus/extras/menu_log_terminal.hpp"

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/scene/world.hpp"
#include "game/menus/framework/menu_conventions.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/runtime/stage_player.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {

DESCRIBE_CLASS(MenuLogTerminal, Component) {
    FIELDS(logMachine, firstVisitScene);
}

void MenuLogTerminal::CheckContent(const Node& where) const {
    if (!logMachine) where.ReportAt("logMachine", "needs the log machine that it opens");
}

bool MenuLogTerminal::FirstVisit() {
    // A save without this entry does not count as a first visit, so the log machine opens.
    const auto& capsules = HXSaveManager::timeCapsules;
    return capsules.HasIndex(kArchiveCapsule) && capsules[kArchiveCapsule] == 0;
}

void MenuLogTerminal::Begin() {
    if (FirstVisit() && !firstVisitScene.empty()) {
        ComeBackHere();
        StartTransition(HXTransitionTypes::WIPE, kWipeSpeed, firstVisitScene);
        HXAudio::PlayMenuSfx(HXAudio::SFX_NEXT);
        // No sub menu exists on this path, so without the flag Tick would destroy the object.
        leaving = true;
        return;
    }
    targetMenu = OpenSubMenu(logMachine);
}

void MenuLogTerminal::ComeBackHere() {
    const Ref<StagePlayer> hero = FindObject<StagePlayer>(StagePlayer::kFirstPlayerName);
    // Without a hero the checkpoint stays as it was, though the transition still follows.
    if (!hero) return;
    HXStage::checkpointEnabled = true;
    HXStage::checkpointPos = HXStage::hubCheckpointPos = hero->position;
    HXStage::checkpointFaceLeft = hero->direction == FACING_LEFT;
}

void MenuLogTerminal::Tick() {
    if (!leaving && !targetMenu) Destroy(object);
}

}  // namespace headlong
