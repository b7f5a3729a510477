#include "game/story/hx_event_sequence.hpp"

#include <algorithm>

#include "engine/animation/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/content/description.hpp"
#include "engine/scene/world.hpp"
#include "game/hud/hx_screen_transition.hpp"
#include "game/hud/results/hx_results_menu.hpp"
#include "game/hud/stage/hx_hud_master.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/camera/hx_camera_hotspot.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/story/player_dialog.hpp"
#include "game/story/player_dialog_zone.hpp"

namespace headlong {

DESCRIBE_RECORD(HXDialogEvent) {
    FIELDS(description, audio, time, targetObject, pose, movePose, resetPose, ignorePoseTransition);
    FIELDS(poseTransitionTime, destination, movementSpeed, acceleration, jumpStrength, lineMovement);
    FIELDS(animateDuringMovement, lockMoveDirection, direction, cameraTarget, dialogLine, activateObject);
    FIELDS(deactivateObject, fade, music, fadeMusic, fadeSpeed, jingle);
}

DESCRIBE_CLASS(HXDialogSprites, Component) {
    FIELDS(talkSprite1, talkSprite2, talkSprite3, talkSprite4, transitionSprite);
}

DESCRIBE_CLASS(HXEventSequence, SkippableScene) {
    FIELDS(range, offset, active, activateEvenForKOdPlayers, startWithFade, fadeMusic, hidePlayer);
    FIELDS(resetCameraBoundaries, requiredStoryFlags, requiredStoryFlagValue, zeriv, vadod, dadaz, rerir);
    FIELDS(disableOnStageClear, stageClearEvent, activateStageClearEventInstead, zoneID, eventList);
    FIELDS(activateOnStart, deactivateOnStart, storyFlag, storyFlagMinValue, activateOnEnd, deactivateOnEnd);
    FIELDS(activateInClassicMode, zerivEndpoint, vadodEndpoint, dadazEndpoint, rerirEndpoint, targetSequence);
    FIELDS(playTargetIfSkipped, targetEventID, targetDialogZone, endCameraHotspot, endCameraLocation);
    FIELDS(endPlayerLocation, restoreStageMusic, resultsMenu, forceCutscene, dialogBox, dialogSystem,
           stageHud);
    FIELDS(nextScene, saveNextScene, fadeIfNoScene, changeMapLocation, newMap, newMapLocation, objectGravity);
    FIELDS(pauseEvent);
}

namespace {

bool IsClassic() {
    return HXSaveManager::gameMode == HXGameMode::CLASSIC;
}
bool IsCinematic() {
    return HXSaveManager::gameMode == HXGameMode::CINEMATIC;
}
Ref<HXPlayer> StagePlayer_() {
    return HXStage::currentStage ? HXStage::currentStage->GetPlayerInstance_HXPlayer() : nullptr;
}
void SetMode(const Array<Ref<HXBaseObject>>& objects, HXActivationMode mode, bool switchOff = false) {
    for (const Ref<HXBaseObject>& listed : objects) {
        if (!listed) continue;
        listed->activationMode = mode;
        if (switchOff) listed->object->SetActive(false);
    }
}
void LocalFade(float speed) {
    const Ref<HXScreenTransition> transition = HXScreenTransition::OfScene();
    if (!transition) return;
    transition->transitionType = HXTransitionTypes::LOCAL_FADE;
    transition->transitionSpeed = speed;
    transition->SetTransitionColor(0, 0, 0);
    transition->BeginTransition();
}

}  // namespace

bool HXEventSequence::PlaysFor(HXCharacterID character) const {
    switch (character) {
        case HXCharacterID::ZERIV: return zeriv;
        case HXCharacterID::VADOD:
        case HXCharacterID::DIZIRADAV: return vadod;
        case HXCharacterID::DADAZ: return dadaz;
        case HXCharacterID::RERIR: return rerir;
    }
    return false;
}

int HXEventSequence::EndpointFor(HXCharacterID character) const {
    switch (character) {
        case HXCharacterID::ZERIV: return zerivEndpoint;
        case HXCharacterID::VADOD:
        case HXCharacterID::DIZIRADAV: return vadodEndpoint;
        case HXCharacterID::DADAZ: return dadazEndpoint;
        case HXCharacterID::RERIR: return rerirEndpoint;
    }
    return 0;
}

void HXEventSequence::Begin() {
    const Vec2 at(object->Position());
    const TriggerRect rect = TriggerRect::Around(at + offset, range);
    edgeLeft = rect.left;
    edgeRight = rect.right;
    edgeBottom = rect.bottom;
    edgeTop = rect.top;
    start = at;
    voices.Make(*object);

    bool disabled = false;
    if (disableOnStageClear) {
        const int stage = HXStage::currentStage ? HXStage::currentStage->stageID : 0;
        const bool cleared =
            HXSaveManager::timeRecord.HasIndex(stage) && HXSaveManager::timeRecord[stage] > 0;
        if (cleared || HXSaveManager::activatedDialogZones[zoneID]) {
            active = false;
            disabled = true;
        }
    }
    if (IsClassic()) {
        if (activateInClassicMode && PlaysFor(HXSaveManager::character)) {
            SetMode(activateOnEnd, XY_RANGE);
            SetMode(deactivateOnEnd, NEVER_ACTIVE);
        }
        active = false;
    }
    if ((disabled || IsClassic()) && stageClearEvent) {
        active = true;
        activateStageClearEventInstead = true;
    }
    state = &HXEventSequence::State_Default;
}

void HXEventSequence::Tick() {
    if (HXStage::objectsRegistered && !HXStage::IsPaused()) state.Run(*this);
    pauseVoices = voices.FollowPause(HXStage::IsPaused());
    voices.SetVolume(HXSaveManager::volumeVoices);
}

// The flag that holds back every other event, the title card and the people's talk outlives the scene, so a
// sequence left while it plays lowers it; the rest of what it holds (the clock, the HUD, the results) goes
// with the scene.
void HXEventSequence::WhenDestroyed() {
    if (HoldsTheStage()) HXStage::eventIsActive = false;
}

bool HXEventSequence::HoldsTheStage() const {
    return state == &HXEventSequence::State_Transition || state == &HXEventSequence::State_Event ||
           state == &HXEventSequence::State_EndSequence || state == &HXEventSequence::State_NextScene;
}

// Waiting.

void HXEventSequence::State_Default() {
    if (HXStage::eventIsActive || !active) return;
    const Ref<HXBaseObject> player = HXStage::currentStage->GetPlayerInstance();
    if (player && TriggerRect{edgeLeft, edgeRight, edgeBottom, edgeTop}.Contains(player->position)) {
        const Ref<StagePlayer> hero = HXStage::currentStage->playerInstance_HXPlayer;
        const bool heroFlag = hero && PlaysFor(hero->characterID);
        if (storyFlag != 0 && HXSaveManager::storyFlag[storyFlag] >= storyFlagMinValue) return;
        if (!requiredStoryFlags.empty() && !requiredStoryFlagValue.empty()) {
            for (int i = 0; i < requiredStoryFlags.Count(); ++i) {
                if (HXSaveManager::storyFlag[requiredStoryFlags[i]] < requiredStoryFlagValue[i]) return;
            }
        }
        if (heroFlag) Activate(false);
        return;
    }
    if (HXPlayer::IsRegistered()) return;
    if (PlaysFor(HXSaveManager::character)) Activate(false);
}

void HXEventSequence::Activate(bool skipClassicChecks) {
    if (!skipClassicChecks && IsClassic() && !(activateStageClearEventInstead && stageClearEvent)) return;
    if (activateStageClearEventInstead && stageClearEvent && stageClearEvent.Get() != this) {
        stageClearEvent->Activate(true);
        state = &HXEventSequence::State_Done;
        return;
    }
    const Ref<HXPlayer> player = StagePlayer_();
    if (hidePlayer && player) {
        if (player->state == &HXPlayer::State_Defeat) return;
        if (player->IsKOdRecoverably()) {
            if (player->recoveryTimer >= HXPlayer::RECOVERY_TIME) return;
            if (!player->TryRevive(true) && !activateEvenForKOdPlayers) return;
        }
    }
    active = false;

    const Ref<HXScreenTransition> transition = HXScreenTransition::OfScene();
    const bool fadingIn = transition && transition->transitionType == HXTransitionTypes::FADE_IN &&
                          transition->GetWaitTime() < kFadeInGrace;
    if (!transition || fadingIn || !startWithFade || IsCinematic()) {
        eventTimer = kNoFade;
    } else {
        LocalFade(kStartFadeSpeed);
    }
    if (fadeMusic) HXAudio::FadeMusic();
    if (stageHud) stageHud->state = HXHudMaster::STATE_MOVE_OUT;
    targetPlayer = player;
    if (hidePlayer && player)
        player->invincibilityTime = std::max(player->invincibilityTime, kHiddenInvincibility);
    state = &HXEventSequence::State_Transition;
    HXStage::eventIsActive = true;
    HXStage::currentStage->SetRequestDisablePausing(this);
}

// The fade.

void HXEventSequence::State_Transition() {
    eventTimer += HXStage::frame;
    if (hidePlayer && targetPlayer) {
        targetPlayer->invincibilityTime = std::max(targetPlayer->invincibilityTime, kHiddenInvincibility);
    }
    if (eventTimer < kTransitionTicks) return;
    StartFirstEvent();
}

void HXEventSequence::StartFirstEvent() {
    eventTimer = 0;
    if (eventList.HasIndex(currentEvent)) {
        const HXDialogEvent& first = eventList[currentEvent];
        Action_StartEvent(first);
        if (first.cameraTarget && HXCamera::stageCamera) HXCamera::stageCamera->SetSlack(0, 0);
    }
    if (HXCamera::stageCamera) HXCamera::stageCamera->RequestZoom(1, HXCamera::ZoomPriority_VeryHigh);
    if (hidePlayer && targetPlayer) TakePlayerOutOfPlay();
    SetMode(activateOnStart, ALWAYS_ACTIVE);
    SetMode(deactivateOnStart, NEVER_ACTIVE, true);
    state = &HXEventSequence::State_Event;
    stageTimeState = HXStage::timeEnabled;
    HXStage::timeEnabled = false;
    if (resetCameraBoundaries) {
        if (targetPlayer) targetPlayer->manualCamera = false;
        if (HXCamera::stageCamera) HXCamera::stageCamera->SetBoundaries(false);
    }
}

void HXEventSequence::TakePlayerOutOfPlay() {
    HXPlayer& player = *targetPlayer;
    if (!player.IsKOdOrRecovering(false)) {
        player.ReturnToGeneralState();
        if (player.onGround) {
            player.SetPlayerAnimation("Idle");
        } else if (player.velocity.y < 0) {
            player.SetPlayerAnimation("Jumping", {.aniPos = 0.5f, .aniChildPos = 0.5f});
        } else {
            player.SetPlayerAnimation("Jumping");
        }
    }
    player.groundVel = 0;
    player.velocity.x = 0;
    player.energy = 100;
    player.idleTimer = 0;
    player.buttonPromptAction.clear();
    player.hbAttack.enabled = false;
    player.activationMode = NEVER_ACTIVE;
    HideAndRemovePlayerRelatedObjects();
    player.object->SetActive(false);
}

// The events.

void HXEventSequence::State_Event() {
    const int endpoint = EndpointFor(HXSaveManager::character);
    int last = eventList.Count() - 1;
    if (endpoint > 0) last = std::min(endpoint, last);
    if (currentEvent < last) {
        if (eventList.HasIndex(currentEvent)) {
            if (!pauseEvent) eventTimer -= HXStage::deltaTime;
            while (eventTimer <= 0 && currentEvent < last) {
                ++currentEvent;
                Action_StartEvent(eventList[currentEvent]);
            }
        }
        Action_ProcessWaypoints();
        Action_ProcessTransitionAnimationQueue();
        Action_ProcessPoseQueue();
        LipSync();
        return;
    }
    EndEvents();
}

void HXEventSequence::RaiseStoryFlag() const {
    if (storyFlag == 0) return;
    std::uint8_t& flag = HXSaveManager::storyFlag[storyFlag];
    flag = std::max(flag, storyFlagMinValue);
}

void HXEventSequence::EndEvents() {
    RaiseStoryFlag();
    eventTimer = 0;
    const Ref<HXScreenTransition> transition = HXScreenTransition::OfScene();
    if (transition) transition->SetTransitionColor(0, 0, 0);
    if (!nextScene.empty()) {
        if (IsCinematic()) {
            if (transition) transition->sceneToLoad = "MainMenu";
            HXSaveManager::menuToLoad = HXSaveManager::MENU_DEBUG;
        } else {
            if (transition) transition->sceneToLoad = nextScene;
            HXSaveManager::menuToLoad = HXSaveManager::MENU_WORLDMAP;
            if (saveNextScene) HXSaveManager::lastEventScene = nextScene;
        }
        if (transition) {
            transition->transitionType = HXTransitionTypes::FADE_OUT;
            transition->transitionSpeed = kSceneFadeSpeed;
            transition->BeginTransition();
        }
        state = &HXEventSequence::State_NextScene;
        // The classic map keeps its tile in the same field, so a world-map place is written only outside it.
        if (changeMapLocation && !IsClassic()) {
            HXSaveManager::lastMap = newMap;
            HXSaveManager::lastMapLocation = newMapLocation;
        }
        return;
    }
    if (fadeIfNoScene) LocalFade(kStartFadeSpeed);
    state = &HXEventSequence::State_EndSequence;
}

// The ending.

void HXEventSequence::State_EndSequence() {
    eventTimer += HXStage::frame;
    if (eventTimer < kTransitionTicks) return;
    if (IsCinematic() && !targetSequence) {
        HXSaveManager::menuToLoad = HXSaveManager::MENU_DEBUG;
        HXSaveManager::playTimeRunning = false;
        HXStage::eventIsActive = false;
        HXStage::LoadScene("MainMenu");
        state = &HXEventSequence::State_NextScene;
        return;
    }
    SetMode(activateOnEnd, XY_RANGE);
    SetMode(deactivateOnEnd, NEVER_ACTIVE);
    state = &HXEventSequence::State_Done;
    if (targetDialogZone) targetDialogZone->SetRange(Vec2(99999, 99999));
    if (disableOnStageClear) HXSaveManager::activatedDialogZones[zoneID] = true;
    if (targetSequence) {
        ChainInto(*targetSequence, true);
        return;
    }
    HXStage::eventIsActive = false;
    if (stageHud && resultsMenu) {
        HXStage::timeEnabled = false;
        stageHud->state = HXHudMaster::STATE_MOVE_OUT;
        const Ref<HXResultsMenu> results = Instantiate(resultsMenu);
        results->stageHud = stageHud;
        results->challengeMode = false;
        results->adventureCutscene = HXStage::currentStage->adventureCutscene;
        if (forceCutscene) results->forceCutscene = true;
        resultsMenu = results;
        return;
    }
    if (hidePlayer && targetPlayer) ResumePlay();
    // Play has resumed, faded or not, so the pause button works again.
    HXStage::currentStage->ResetRequestDisablePausing(this);
    if (restoreStageMusic) HXAudio::RestoreStageMusic(musicTime);
    if (stageHud) stageHud->state = HXHudMaster::STATE_MOVE_IN;
    HXStage::timeEnabled = stageTimeState;
}

void HXEventSequence::ChainInto(HXEventSequence& target, bool passPauseRequest) {
    target.eventTimer = kNoFade;
    target.targetPlayer = targetPlayer;
    target.state = &HXEventSequence::State_Transition;
    target.currentEvent = targetEventID;
    if (passPauseRequest) {
        HXStage::currentStage->ResetRequestDisablePausing(this);
        HXStage::currentStage->SetRequestDisablePausing(&target);
    }
    if (endCameraLocation && HXCamera::stageCamera) {
        HXCamera::SetCameraTarget(endCameraLocation->object);
        HXCamera::stageCamera->SetSlack(0, 0);
    }
}

void HXEventSequence::ResumePlay() {
    HXPlayer& player = *targetPlayer;
    player.activationMode = ALWAYS_ACTIVE;
    player.object->SetActive(true);
    UnhidePlayerRelatedObjects();
    if (HXCamera::stageCamera) {
        HXCamera::SetCameraTarget(player.object);
        HXCamera::stageCamera->SetSlack(0, 0);
    }
    if (endCameraHotspot) endCameraHotspot->SetCamera();
    if (endPlayerLocation) {
        player.position = endPlayerLocation->position;
        player.groundVel = 0;
        player.velocity = {};
    }
    player.RestoreInput();
    targetPlayer = nullptr;
}

// Skipping.

bool HXEventSequence::SkipScene() {
    if (!IsSkippable()) return false;
    Action_SkipScene();
    return true;
}

void HXEventSequence::TakeEndingOf(const HXEventSequence& other) {
    storyFlag = other.storyFlag;
    storyFlagMinValue = other.storyFlagMinValue;
    targetSequence = other.targetSequence;
    targetEventID = other.targetEventID;
    targetDialogZone = other.targetDialogZone;
    endCameraLocation = other.endCameraLocation;
    endPlayerLocation = other.endPlayerLocation;
    endCameraHotspot = other.endCameraHotspot;
    nextScene = other.nextScene;
}

void HXEventSequence::Action_SkipScene() {
    currentEvent = eventList.Count() - 1;
    for (const HXDialogEvent& e : eventList) {
        if (!e.targetObject) continue;
        if (const Ref<Animator> animator = e.targetObject->object->Get<Animator>())
            animator->SetEnabled(false);
    }
    for (const Ref<AudioSource>& channel : voices.channel.items) {
        if (channel->clip) {
            channel->Stop();
            channel->clip = nullptr;
        }
    }
    if (targetSequence) {
        if (playTargetIfSkipped) {
            ChainInto(*targetSequence, false);
        } else {
            // The skipped sequences count as seen: their flags rise before the last one's ending is taken.
            RaiseStoryFlag();
            const HXEventSequence* taken = targetSequence.Get();
            if (taken->targetSequence) {
                taken->RaiseStoryFlag();
                taken = taken->targetSequence.Get();
            }
            TakeEndingOf(*taken);
        }
    }
    if (dialogBox) dialogBox->Close();
}

}  // namespace headlong
