/*
 * Runs a scene from its first frame to its unloading. Begin resets the clock, menus and registry
 * and publishes the stage through static members; Tick then moves from INIT to RUNNING and drives
 * the base classes in a fixed order, or only part of them while paused. LoadScene and
 * WhenDestroyed both clear the shared statics and the registry, so that the next scene starts
 * without the old one's objects.
 */
#include "game/runtime/hx_stage.hpp"

#include "engine/base/startup.hpp"
#include "engine/content/description.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/scenes.hpp"
#include "game/input/touch/cutscene_skip_input.hpp"
#include "game/runtime/stage_player.hpp"
#include "game/save/badge_notice.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

// Counted in frames: 1000 hours × 3600 seconds × 60 frames, less one.
constexpr double kLongestPlayTime = 215'999'999;  ///< Just under a thousand hours.
constexpr float kTicksPerBadgeOffset = 3;

const OnStartup forgetStage([] {
    HXStage::stageNameString.clear();
    HXStage::player.clear();
    HXStage::eventIsActive = HXStage::onFinalBoss = HXStage::finalBossPhase2 = false;
    HXStage::showColliders = HXStage::logCollisionData = false;
    HXStage::badgeDisplayOffset = 0;
});

}  // namespace

DESCRIBE_RECORD(HXResultsMenuSceneChange) {
    FIELDS(character, scene, storyFlag, storyFlagValue);
}

DESCRIBE_CLASS(HXStage, Component) {
    FIELDS(stageName, stageID, disablePausing, checkpointProgression, weather, globalTimeEnabled);
    FIELDS(muteVictoryQuotes, muteVictoryQuotesVadod, showRetryMenu, noDrowning, disableBadgeChecks);
    FIELDS(disableCoreSpawning, finalBossStage, returnScene, returnSceneIsHub, adventureCutscene);
    FIELDS(alwaysForceCutscene, timeCapsuleID, itemList, playerList, badgeMessage);
}

void HXStage::Begin() {
    res = Display::CurrentResolution();
    skipScreenSizeCheck = true;
    // After a checkpoint the clock carries on from the time it had.
    if (!checkpointEnabled) timeCounter = milliSeconds = seconds = minutes = 0;
    petalFrame = platformTimer = 0;
    timeEnabled = false;

    pauseMenuObj = FindObject("Hud Pause Menu", Inactive::Include);
    if (pauseMenuObj) pauseMenuObj->SetActive(false);
    menuInput.autoTimer = {};
    DropGameSpeedChangeRequests();
    SetVsync();
    HXSaveManager::SetTargetFPS();

    currentStage = this;
    MeasureFloor();
    EmptyRegistry();
    ClearCachedData();
    player = playerList;
    stageNameString = stageName;
    // A scene without a stage name leaves the previous stage, checkpoint and boss as they were.
    if (!stageName.empty()) RememberAsLastStage();
}

void HXStage::RememberAsLastStage() const {
    HXSaveManager::previousStage = Scenes::CurrentName();
    HXSaveManager::previousCheckpointPos = checkpointPos;
    HXSaveManager::previousBoss.clear();
}

// The first tick only switches to RUNNING, so Run is first called on the second. While paused, the
// synch timers, stage time and object activation stand still, but the steps after the switch go
// on.
void HXStage::Tick() {
    UpdateRealTimeValues(static_cast<float>(res.refreshRate));
    switch (state) {
        case HXStageState::STATE_INIT: StartRunning(); break;
        case HXStageState::STATE_RUNNING: Run(); break;
        case HXStageState::STATE_PAUSED: UpdateMenuInput(false); break;
    }
    CountDownRegistration();
    WatchWindowSize();
    AdvanceLastingTimers();
    // Cleared at the end of each tick, so whoever wants one of these must set it again every
    // frame.
    showColliders = logCollisionData = applySlowdownModifier = false;
}

void HXStage::StartRunning() {
    RestartRegistrationCountdown();
    pauseDelay = 0;
    state = HXStageState::STATE_RUNNING;
}

// The disable-pausing requests and the menu input are brought up to date before the pause button
// is checked, so that the check works with this frame's values.
void HXStage::Run() {
    AdvanceSynchTimers();
    UpdateTime();
    UpdateGameSpeedChangeRequests();
    UpdateObjectActivation();
    ClearCachedData();
    UpdateDisablePausingRequests();
    UpdateMenuInput(true);
    CutsceneSkipInput::Poll();
    CheckPauseButton(menuInput.pause || Input::Key(KeyCode::Escape).pressed);
}

void HXStage::AdvanceLastingTimers() {
    // Falls by one for every 3 units of deltaTime and stops at 0: an offset of 2 is gone after 6.
    badgeDisplayOffset = Max(badgeDisplayOffset - deltaTime / kTicksPerBadgeOffset, 0);
    if (HXSaveManager::playTimeRunning)
        HXSaveManager::playTime = Min(HXSaveManager::playTime + frame, kLongestPlayTime);
}

// A scene that is left without `LoadScene` must not leave its classes registered either.
void HXStage::WhenDestroyed() {
    // If another stage has already become current, the statics and registry are its own and must
    // be left alone.
    if (currentStage != this) return;
    ResetStaticVariables();
    EmptyRegistry();
}

void HXStage::LoadScene(std::string_view sceneName) {
    // Copied before the resets below, which could change the string that the view points into.
    const std::string target(sceneName);
    // The scene goes at the end of the frame; until then its objects must not act on a registry that is
    // empty.
    SetListedObjectsPaused(true);
    ResetStaticVariables();
    HXSaveManager::currentBadgeMessages.clear();
    EmptyRegistry();
    // The save's nextScene is left unchanged on this path; the cleanup above has been done either
    // way.
    if (!Scenes::Exists(target)) return Scenes::Load("ErrorMenu");
    HXSaveManager::currentSave->nextScene = target;
    Scenes::Load("Loading");
}

// Keeps both references in step: the second is the same object seen as a StagePlayer.
bool HXStage::SetPlayerInstance(Ref<HXBaseObject> newPlayer) {
    if (!newPlayer) return false;
    playerInstance_Base = newPlayer;
    playerInstance_HXPlayer = newPlayer.As<StagePlayer>();
    return true;
}

// Drops the playable reference even when given a StagePlayer, so the type then reads as Unlisted.
// An empty reference is accepted and clears both.
void HXStage::SetNewBasePlayerInstance(Ref<HXBaseObject> newPlayer) {
    playerInstance_Base = newPlayer;
    playerInstance_HXPlayer = nullptr;
}

int HXStage::GetPlayerInstanceTypeAsIntRepresentation() const {
    // Tested first, because a playable character fills the base reference as well.
    if (playerInstance_HXPlayer) return INT32_PlayerInstanceType_HXPlayer;
    return playerInstance_Base ? INT32_PlayerInstanceType_Unlisted : INT32_PlayerInstanceType_None;
}

}  // namespace headlong
