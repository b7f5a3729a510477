/*
 * Freezes and thaws the stage by switching the listed objects, the stage state, the time scale and
 * the camera together. The pause button ends in the same `Pause` as a direct call through
 * `SetStageRunning`, but must first get past a starting delay and `disablePausingResult`. That
 * verdict is as fresh as the last `UpdateDisablePausingRequests`, so a new request counts from the
 * next update on.
 */
#include "game/runtime/stage/stage_pausing.hpp"

#include "engine/scene/guard.hpp"
#include "engine/scene/time.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_base_object.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kTicksBeforePausing = 50;

/// Not zero, so that a frame still has a length to measure the unscaled one by.
constexpr float kPausedTimeScale = 0.0001f;

void TellPauseAware(void (PauseAware::*hook)()) {
    for (const HXObjectPool& pool : HXStage::Pools()) {
        for (HXBaseObject& stageObject : HXStage::ForEach(*pool.classID)) {
            auto* aware = dynamic_cast<PauseAware*>(&stageObject);
            // A pool holds a single class, so if one object fails the cast, the rest of its pool
            // would too.
            if (!aware) break;
            RunGuarded(stageObject, [&](HXBaseObject&) { (aware->*hook)(); });
        }
    }
}

void OpenPauseMenu(Object& menuObject) {
    HXStage::ResetMenuInput();
    menuObject.SetActive(true);
    if (PauseMenu* menu = menuObject.GetInterface<PauseMenu>()) menu->ResetMenuPosition();
}

void Pause(bool showPauseMenu) {
    if (showPauseMenu) TellPauseAware(&PauseAware::ExecutePrePauseActions);
    HXStage::SetListedObjectsPaused(true);
    HXStage::state = HXStageState::STATE_PAUSED;
    Time::timeScale = kPausedTimeScale;
    // Shrinks along with the time scale, so that the scale divided by the step is still
    // `kTicksPerSecond`.
    Time::fixedDeltaTime = kPausedTimeScale / HXStage::kTicksPerSecond;
    if (showPauseMenu && HXStage::pauseMenuObj && !HXStage::currentStage->disablePausingResult) {
        OpenPauseMenu(*HXStage::pauseMenuObj);
    }
    HXCamera::stageCamera->SetPaused(true);
}

void PauseSound() {
    HXAudio::PlayMenuSfx(HXAudio::SFX_PAUSE);
    HXAudio::PauseSfx();
    HXAudio::PauseMusic();
    HXAudio::PauseJingle();
}

void Resume() {
    HXStage::SetListedObjectsPaused(false);
    // Runs even after a pause without the menu, so a hook may be called that had no matching
    // pre-pause call.
    TellPauseAware(&PauseAware::ExecutePostPauseActions);
    HXStage::state = HXStageState::STATE_RUNNING;
    HXStage::SetTimeScale(HXStage::prevGameSpeed);
    if (HXStage::pauseMenuObj) HXStage::pauseMenuObj->SetActive(false);
    HXCamera::stageCamera->SetPaused(false);
}

}  // namespace

void StagePausing::SetStageRunning(bool pauseFlag, bool showPauseMenu) {
    if (pauseFlag) {
        Resume();
    } else {
        Pause(showPauseMenu);
    }
}

bool StagePausing::SetRequestDisablePausing(Ref<Component> requester) {
    if (!requester || !requester->IsActiveAndEnabled()) return false;
    // Listed once however often it asks, so a single reset withdraws it.
    if (!listDisablePausingRequests.Contains(requester)) listDisablePausingRequests.push_back(requester);
    return true;
}

bool StagePausing::ResetRequestDisablePausing(Ref<Component> requester) {
    return requester && std::erase(listDisablePausingRequests, requester) > 0;
}

void StagePausing::UpdateDisablePausingRequests() {
    std::erase_if(listDisablePausingRequests, [](const Ref<Component>& requester) {
        return !requester || !requester->IsActiveAndEnabled();
    });
    disablePausingResult = disablePausing || !listDisablePausingRequests.empty();
}

void StagePausing::CheckPauseButton(bool isPressed) {
    // At a `deltaTime` of 1 the first 50 calls only count, and a press is first heeded in the
    // 51st.
    if (pauseDelay < kTicksBeforePausing) {
        pauseDelay += HXStage::deltaTime;
    } else if (isPressed && !disablePausingResult) {
        Pause(true);
        PauseSound();
    }
}

}  // namespace headlong
