#include "game/arena/challenge_results.hpp"

#include "engine/scene/world.hpp"
#include "game/hud/results/hx_results_menu.hpp"
#include "game/hud/stage/hx_hud_master.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {

Ref<HXResultsMenu> OpenChallengeResults(const ChallengeResultsOptions& options) {
    HXStage::timeEnabled = false;
    if (options.stageHud) options.stageHud->state = HXHudMaster::STATE_MOVE_OUT;
    const Ref<HXResultsMenu> results = Instantiate(options.resultsMenu);
    results->stageHud = options.stageHud;
    results->challengeMode = true;
    results->challengeID = options.challengeID;
    results->adventureCutscene = HXStage::currentStage->adventureCutscene;
    results->newRecordDialog = options.newRecordDialog;
    HXAudio::StopMusic();
    HXAudio::PlayJingle(HXAudio::JINGLE_1UP);
    return results;
}

int ChallengeReward(int challengeID) {
    return HXSaveManager::ChallengePayout(challengeID, HXSaveManager::GetChallengeReward(challengeID));
}

}  // namespace headlong
