#pragma once

#include <string>

#include "engine/base/asset.hpp"
#include "engine/math/vector.hpp"
#include "engine/render/sprite.hpp"
#include "game/hud/menus/skippable_scene.hpp"
#include "game/runtime/audio/talking_mouth.hpp"
#include "game/runtime/hx_object_state.hpp"

namespace headlong {

class Animator;
class AudioClip;
class AudioSource;
class HXDialog;
class HXDialogSprites;
class MenuOption;
class MenuText;
class PlayerDialog;
class SpriteRenderer;
class TextMesh;

/// From this moment of a log's voice on, the figure holds `pose`.
struct HXAudioLogLine {
    float time = 0;  ///< Seconds after the voice began.
    std::string pose;

    static void Describe(Description<HXAudioLogLine>& type);
};

/// One recording of the archive's machine.
struct HXAudioLog {
    std::string name;
    Asset<AudioClip> audio;
    Asset<AudioClip> music;
    Asset<Sprite> floorSprite;
    Array<HXAudioLogLine> lines;  ///< At least one.
    float fadeoutTime = 0;        ///< Seconds after the voice began when the figure fades; 0 for never.

    static void Describe(Description<HXAudioLog>& type);
};

/// The archive's log machine: a first recording and one in each of the 13 time capsules. Capsules found or
/// opened since the last visit are first slotted in, one after another; an open recording plays as a figure
/// that flickers in over its floor, speaks with its subtitles, changes pose on cue and fades out at the end.
/// In a cutscene it plays one recording by itself and goes, and a skip stops it.
class MenuVadav final : public SkippableScene {
public:
    static constexpr int CAPSULE_OFFSET = 1;
    static constexpr int kCapsuleCount = 13;
    static constexpr int kAutoPlayLog = 4;
    static constexpr int kFirstRowEnd = 5;    ///< Options 0 to 4 make the first row,
    static constexpr int kSecondRowEnd = 11;  ///< 5 to 10 the second, the rest the third.
    static constexpr float kFadeInSeconds = 2;
    static constexpr float kFlicker = 0.05f;
    static constexpr float kFlickerRate = 60;
    static constexpr float kPoseSettles = -0.2f;  ///< Seconds of the mouth's timer once a pose begins.
    static constexpr float kEndFadeSpeed = 0.005f;
    static constexpr float kStopFadeSpeed = 0.02f;
    static constexpr float kAutoPlayEndTicks = 90;
    static constexpr float kLeaveTicks = 20;
    static constexpr float kLookOffsetY = 360;
    static constexpr float kCursorAway = -9999;
    static constexpr int CAPSULE_FOUND = 1;
    static constexpr int CAPSULE_OPENED = 2;
    static constexpr int CAPSULE_INSERTED = 3;
    static constexpr int CAPSULE_PLAYED = 4;

    HXObjectState state = &MenuVadav::State_Main;
    Array<Ref<MenuOption>> rootOptions;  ///< The first log, the 13 capsules', then leave.
    Ref<Object> cursor;
    Ref<Object> capsuleFolder;
    Ref<Object> playbackFolder;
    Ref<TextMesh> capsuleFolderFooter;
    Ref<MenuText> optionName;  ///< Leave's title, then the title of one that plays nothing.
    Ref<Object> pfCapsuleImage;
    Ref<Object> pfButtonShine;
    Ref<Object> pfNewIcon;
    Array<Asset<Sprite>> capsuleSprites;
    float newCapsuleUnlockStartDelay = 0;  ///< Ticks, and the same below.
    float capsuleAppearInterval = 0;
    float capsuleImageAppearDuration = 0;
    float capsuleImageHoldDuration = 0;
    float capsuleImageDisappearDuration = 0;
    Vec2 capsuleImageAppearStartOffset{0};
    bool autoPlay = false;
    Ref<SpriteRenderer> characterSprite;  ///< With an animator whose states are the poses.
    Ref<HXDialogSprites> characterTalkSprites;
    Ref<SpriteRenderer> floor;
    Array<Asset<Sprite>> talkSprites = Array<Asset<Sprite>>(4);
    Asset<AudioClip> sfxMove;
    Asset<AudioClip> sfxSelect;
    Asset<AudioClip> sfxCapsuleInsert;
    Ref<HXDialog> dialogSystem;  ///< Cutscene i holds the subtitles of log i.
    Ref<PlayerDialog> pfDialogBox;
    Array<HXAudioLog> audioLogs;

    Ref<PlayerDialog> dialogBox;
    Ref<AudioSource> voiceChannel;
    int currentOption = 0;
    int currentLog = 0;
    float animTimer = 0;
    bool fadeIn = false;
    float voiceTimer = 0;
    std::string currentAnimationName;
    TalkingMouth mouth;  ///< Its timer is the talk timer.
    float endTimer = 0;
    float newCapsulesTimer = 0;
    float prevNewCapsulesTimer = 0;
    Array<int> listNewCapsuleIndices;
    Array<Ref<SpriteRenderer>> capsuleImages;  ///< By capsule.
    Array<Ref<Object>> buttonShines;
    Array<Ref<SpriteRenderer>> newIcons;

    static void Describe(Description<MenuVadav>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;

    void ConfigureLogButtons();
    void SetLogName();
    void PlayLog(int l);
    void Dialog(int scene, int line);
    void StopLog();
    /// Ends a log that plays by itself at once; false while none does.
    bool CutsceneSkipLog(bool requireAutoPlay);

    void State_Main();
    void State_UnlockNewCapules();
    void State_LogPlayback();
    void State_CapsuleSelect() {}
    void State_Exit();

    bool IsSkippable() const override;
    bool SkipScene() override { return CutsceneSkipLog(true); }

    int ExitOption() const { return rootOptions.Count() - 1; }
    /// The capsule of an option, or -1.
    int CapsuleOf(int option) const;
    /// The pose of the last line, in list order, whose time has come.
    const std::string& PoseAt(float seconds) const;

private:
    void Navigate();
    void StartLog(int log);
    void SetFigureAlpha(float alpha);
    void Flicker();
    void Talk();
    void AnimateInsertion(int k, int capsule);
    void ShowPlayback(bool playback);
    Ref<Animator> animator;
    bool firstRun = true;
};

}  // namespace headlong
