/*
 * Opens the results of a won challenge by running the stage results screen in challenge mode, and
 * works out what the win pays. The payout is only computed here, so the caller has to credit it.
 */
#include "game/arena/challenge_results.hpp"

#include "game/hud/results/stage_results.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {

Ref<HXResultsMenu> OpenChallengeResults(const ChallengeResultsOptions& options) {
    const Ref<HXResultsMenu> results = OpenStageResults({.stageHud = options.stageHud,
                                                         .resultsMenu = options.resultsMenu,
                                                         .challengeMode = true,
                                                         .challengeID = options.challengeID,
                                                         .newRecordDialog = options.newRecordDialog});
    // Stopped first, so that the jingle starts with no music under it.
    HXAudio::StopMusic();
    HXAudio::PlayJingle(HXAudio::JINGLE_1UP);
    return results;
}

int ChallengeReward(int challengeID) {
    // The id goes in twice: to look up the base reward, and to let the payout be scaled for that
    // challenge.
    return HXSaveManager::ChallengePayout(challengeID, HXSaveManager::GetChallengeReward(challengeID));
}

}  // namespace headlong
