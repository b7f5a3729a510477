#pragma once

#include <string>

#include "engine/audio/audio_clip.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/component.hpp"
#include "game/runtime/hx_object_state.hpp"

namespace headlong {

class AudioSource;
class HXBaseObject;
class MenuCursor;
class MenuOption;
class SpriteRenderer;
class TextMesh;

/// The ending credits after a clear: the file's own records roll by with the team's names, the cast
/// perform as the view reaches them, and one option at the end leads on. Holding a button speeds it up.
class MenuCredits final : public Component {
public:
    static constexpr float kBadgeTicks = 40;
    static constexpr float kSpeedUp = 0.1f;    ///< Per tick, towards `fastForwardSpeed`.
    static constexpr float kSlowDown = 0.25f;  ///< Per tick, back to `normalSpeed`.
    static constexpr float kMusicFade = 0.005f;
    static constexpr float kCastReach = 40;  ///< Pixels below a cast member at which it starts.
    static constexpr float kArenaGap = 24;   ///< The arena header takes this much less than a stage.
    static constexpr int kChallenges = 19;
    static constexpr int kTrueEndingStage = 30;
    static constexpr int kOpenedLog = 3;  ///< A capsule beyond this has had its log played.
    static constexpr float kLeaveTicks = 30;
    static constexpr float kWipeSpeed = 48;

    HXObjectState state;
    Array<int> stageOrder;
    Array<Asset<Sprite>> spriteStageIcon;  ///< By the entries of `stageOrder`.
    Ref<Object> pfStageEntry;              ///< Children "icon", "name", "time" and "rank".
    Ref<Object> pfArena;
    Ref<Object> pfArenaEntry;  ///< Children "name", "time" and "rank".
    float startY = 0;
    float stageSpacing = 0;  ///< Negative, since the list runs down.
    float arenaSpacing = 0;
    Ref<SpriteRenderer> characterArt;
    Array<Asset<Sprite>> characterSprites;  ///< By hero.
    Ref<TextMesh> totalStageTime;
    Ref<TextMesh> totalFileTime;
    Array<Ref<SpriteRenderer>> timeCapsules;
    Array<Asset<Sprite>> timeCapsuleSprites;
    Array<Ref<HXBaseObject>> activateOnEnd;
    Ref<MenuCursor> cursor;
    Ref<MenuOption> option;
    Array<Ref<HXBaseObject>> cast;
    Array<float> castYOffset;
    Array<std::string> castStartAnimation;
    Array<std::string> castAnimation;
    Array<Asset<AudioClip>> castVoice;
    Array<float> castVoiceDelay;  ///< Ticks.
    Ref<HXBaseObject> cameraTarget;
    Ref<HXBaseObject> bgScroll;
    float bgScrollMaxY = 0;
    float normalSpeed = -1;  ///< Pixels per tick.
    float fastForwardSpeed = -4;
    std::string nextScene;
    std::string nextCutscene;            ///< After the whole story.
    Array<Asset<AudioClip>> bgmCredits;  ///< By hero.

    int currentCast = 0;
    int stageTimeAdd = 0;  ///< Hundredths.
    float currentY = 0;
    float endY = 0;
    float bgStartY = 0;
    float accel = 0;
    Ref<AudioSource> voiceChannel;
    float voiceDelay = 0;
    float genericTimer = 0;
    float badgeTimer = 0;

    static void Describe(Description<MenuCredits>& type);

    void Begin() override;
    void Tick() override;

    /// Hundredths of a second, with hours.
    static std::string PlayTimeToString(double t);
    /// Ticks, with hours.
    static std::string FileTimeToString(double t);

    void State_Default();
    void State_Exit();
    void State_Wait() {}

    bool ReachedEnd() const;

    /// Outside classic mode, with the last stage cleared and every capsule's log heard.
    bool HasWholeStory() const;

private:
    void StartCast();
    void ListRecords();
    void Advance(float step);
    void ShowStoredValues();
    void CheckBadges();
    void Scroll();
    void CueCast();
    void CountDownVoice();
    bool IsHeld() const;
};

}  // namespace headlong
