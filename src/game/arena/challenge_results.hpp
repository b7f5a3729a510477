#pragma once

#include "engine/scene/object.hpp"

namespace headlong {

class DialogZone;
class HXHudMaster;
class HXResultsMenu;

struct ChallengeResultsOptions {
    Ref<HXHudMaster> stageHud;
    Ref<HXResultsMenu> resultsMenu;  ///< A template.
    int challengeID = 0;             ///< Where the record is kept.
    Ref<DialogZone> newRecordDialog;
};

/// A challenge is won: the clock stops, the HUD slides away, the music gives way to the win jingle and the
/// results screen comes up for the challenge. The caller chooses where the screen leads and pays the reward.
Ref<HXResultsMenu> OpenChallengeResults(const ChallengeResultsOptions& options);

/// What a challenge pays: its reward in full the first time, a quarter on a repeat.
int ChallengeReward(int challengeID);

}  // namespace headlong
