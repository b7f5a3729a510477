#pragma once

#include "engine/scene/object.hpp"

namespace headlong {

class DialogZone;
class HXHudMaster;
class HXResultsMenu;

struct StageResultsOptions {
    Ref<HXHudMaster> stageHud;
    Ref<HXResultsMenu> resultsMenu;  ///< A template.
    bool challengeMode = false;      ///< A challenge's screen, which keeps its record under `challengeID`.
    int challengeID = 0;
    Ref<DialogZone> newRecordDialog;
};

/// The run is over: the clock stops, the HUD slides away and the results screen comes up, leading where the
/// stage's `adventureCutscene` says. Empty without a template.
Ref<HXResultsMenu> OpenStageResults(const StageResultsOptions& options);

}  // namespace headlong
