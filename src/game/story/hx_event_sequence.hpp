#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/base/array.hpp"
#include "engine/content/scene_file.hpp"
#include "game/hud/menus/skippable_scene.hpp"
#include "game/runtime/audio/talking_mouth.hpp"
#include "game/runtime/hx_object_state.hpp"
#include "game/save/hx_character_id.hpp"
#include "game/story/hx_dialog_event.hpp"
#include "game/story/trigger_rect.hpp"
#include "game/story/voice_bank.hpp"

namespace headlong {

class HXCameraHotspot;
class HXDialog;
class HXHudMaster;
class HXPlayer;
class HXResultsMenu;
class PlayerDialog;
class PlayerDialogZone;

/// A story scene played within a stage: when the hero walks into its rectangle, or something calls
/// `Activate`, the hero steps out of play, the screen fades, and its events run one after another. It ends
/// in a change of scene, a sequence that carries on, the results, or play resuming where it left off.
class HXEventSequence final : public SkippableScene {
public:
    static constexpr int TOTAL_WAYPOINTS = 16;
    static constexpr int kTalkerCount = VoiceBank::kChannelCount;
    static constexpr float kTransitionTicks = 20;
    static constexpr float kNoFade = 999;
    static constexpr float kFadeInGrace = 8;
    static constexpr float kHiddenInvincibility = 20;
    static constexpr float kStartFadeSpeed = 0.05f;
    static constexpr float kSceneFadeSpeed = 0.025f;
    static constexpr float kMusicTimeLead = 1.5f;  ///< Seconds.

    HXObjectState state;
    Vec2 range{100, 100};  ///< Half the trigger's size.
    Vec2 offset;
    bool active = true;
    bool activateEvenForKOdPlayers = false;
    bool startWithFade = true;
    bool fadeMusic = false;
    bool hidePlayer = true;
    bool resetCameraBoundaries = true;
    Array<int> requiredStoryFlags;
    Array<int> requiredStoryFlagValue;
    float edgeLeft = 0;
    float edgeRight = 0;
    float edgeTop = 0;
    float edgeBottom = 0;
    float musicTime = 0;  ///< Seconds.
    bool zeriv = true;
    bool vadod = true;
    bool dadaz = true;
    bool rerir = true;
    bool disableOnStageClear = false;
    Ref<HXEventSequence> stageClearEvent;
    bool activateStageClearEventInstead = false;
    int zoneID = 0;
    Array<HXDialogEvent> eventList;
    int currentEvent = 0;
    Array<Ref<HXBaseObject>> activateOnStart;
    Array<Ref<HXBaseObject>> deactivateOnStart;
    std::uint8_t storyFlag = 0;  ///< 0 for none.
    std::uint8_t storyFlagMinValue = 1;
    Array<Ref<HXBaseObject>> activateOnEnd;
    Array<Ref<HXBaseObject>> deactivateOnEnd;
    bool activateInClassicMode = false;
    int zerivEndpoint = 0;  ///< The last event for that hero; 0 for all.
    int vadodEndpoint = 0;
    int dadazEndpoint = 0;
    int rerirEndpoint = 0;
    Ref<HXEventSequence> targetSequence;
    bool playTargetIfSkipped = false;
    int targetEventID = 0;
    Ref<PlayerDialogZone> targetDialogZone;
    Ref<HXCameraHotspot> endCameraHotspot;
    Ref<HXBaseObject> endCameraLocation;
    Ref<HXBaseObject> endPlayerLocation;
    bool restoreStageMusic = false;
    Ref<HXResultsMenu> resultsMenu;  ///< A template; afterwards what it made.
    bool forceCutscene = false;
    Ref<PlayerDialog> dialogBox;
    Ref<HXDialog> dialogSystem;
    Ref<HXHudMaster> stageHud;
    std::string nextScene;  ///< Any name: one that is no scene leads to the error menu.
    bool saveNextScene = false;
    bool fadeIfNoScene = true;
    bool changeMapLocation = false;
    int newMap = 0;
    int newMapLocation = 0;
    Vec2 start;
    float eventTimer = 0;
    bool pauseEvent = false;
    float objectGravity = -0.375f;
    Ref<HXPlayer> targetPlayer;

    FixedArray<std::shared_ptr<HXDialogEventWaypoint>, TOTAL_WAYPOINTS> waypoints;
    FixedArray<Ref<HXBaseObject>, kTalkerCount> talkers;
    FixedArray<Ref<HXDialogSprites>, kTalkerCount> talkerSprites;
    FixedArray<Ref<Animator>, kTalkerCount> talkerAnimator;
    FixedArray<Ref<SpriteRenderer>, kTalkerCount> talkerSpriteRenderer;
    int currentTalker = 1;
    std::map<Animator*, HXDialogPoseQueueAnimationData> dictPoseQueue;
    std::map<HXBaseObject*, bool> dictAnimateDuringMovement;
    std::map<Animator*, HXDialogTransitionAnimationData> dictTransitionAnimations;
    FixedArray<TalkingMouth, kTalkerCount> mouths;
    bool pauseVoices = false;
    bool stageTimeState = false;

    static void Describe(Description<HXEventSequence>& type);

    void Begin() override;
    void Tick() override;
    void WhenDestroyed() override;

    void State_Default();
    void State_Transition();
    void State_Event();
    void State_EndSequence();
    void State_NextScene() {}
    void State_Done() {}

    void Activate(bool skipClassicChecks);
    void Action_SkipScene();

    bool IsSkippable() const override { return state == &HXEventSequence::State_Event; }
    /// It has taken the stage from play, from its start until its results or the return to play.
    bool HoldsTheStage() const;
    bool SkipScene() override;

    // Events, voices and poses.
    void Action_StartEvent(const HXDialogEvent& e);
    int GetZeroDurationEventsAheadCount(int currentEventIndex) const;
    void Action_PlayVoice(const HXDialogEvent& e, int id);
    void Dialog(int scene, int line);
    void Action_ProcessPoseQueue();
    void Action_ProcessTransitionAnimationQueue();
    void LipSync();

    // Movement.
    void Action_AddWaypoint(const HXDialogEvent& e);
    void Action_ProcessWaypoints();
    void Action_PhysicsMovement(HXDialogEventWaypoint& w);
    void Action_LineMovement(HXDialogEventWaypoint& w);
    void Action_ClearWaypoint(const std::shared_ptr<HXDialogEventWaypoint>& w);

    // The hero's belongings.
    void HideAndRemovePlayerRelatedObjects();
    void UnhidePlayerRelatedObjects();

    bool PlaysFor(HXCharacterID character) const;
    int EndpointFor(HXCharacterID character) const;
    Ref<AudioSource> VoiceChannel(int index) const { return voices.channel[index]; }

private:
    void TakePlayerOutOfPlay();
    void StartFirstEvent();
    void EndEvents();
    void ChainInto(HXEventSequence& target, bool passPauseRequest);
    void ResumePlay();
    void ApplyPose(const HXDialogEvent& e, Animator& animator);
    void QueuePose(Animator& animator, const HXDialogEvent& e);
    void Face(HXBaseObject& actor, HXDirection facing);
    void TakeEndingOf(const HXEventSequence& other);
    /// Never lowers it.
    void RaiseStoryFlag() const;

    VoiceBank voices;
};

}  // namespace headlong
