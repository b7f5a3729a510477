/*
 * Stops the clock and sends out the stage HUD, if there is one, before it fills a new copy of the
 * results menu with the caller's options, so both happen even without a template.
 */
#include "game/hud/results/stage_results.hpp"

#include "engine/scene/world.hpp"
#include "game/hud/results/hx_results_menu.hpp"
#include "game/hud/stage/hx_hud_master.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

Ref<HXResultsMenu> OpenStageResults(const StageResultsOptions& options) {
    HXStage::timeEnabled = false;
    if (options.stageHud) options.stageHud->state = HXHudMaster::STATE_MOVE_OUT;
    if (!options.resultsMenu) return nullptr;
    const Ref<HXResultsMenu> results = Instantiate(options.resultsMenu);
    results->stageHud = options.stageHud;
    results->challengeMode = options.challengeMode;
    results->challengeID = options.challengeID;
    // The cutscenes come from the running stage, so `currentStage` must be set.
    results->adventureCutscene = HXStage::currentStage->adventureCutscene;
    results->newRecordDialog = options.newRecordDialog;
    return results;
}

}  // namespace headlong
