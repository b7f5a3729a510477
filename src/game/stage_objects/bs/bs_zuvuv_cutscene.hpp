#pragma once

#include <string>

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/math/vector.hpp"
#include "game/hud/menus/skippable_scene.hpp"
#include "game/runtime/hx_object_state.hpp"
#include "game/save/hx_character_id.hpp"
#include "game/save/player_data.hpp"

namespace headlong {

class Animator;
class ArenaCameraFlash;
class AudioClip;
class BSRotatingPillar;
class HXBaseObject;
class HXEventSequence;
class MenuCursor;
class SpriteRenderer;

/// The show that opens the arena's ladder: the view rises over the cheering stands and pans to the middle
/// of the floor, the lights go out, Captain Zuvuv leaps from the pillar, strikes three poses across the
/// screen, lands in triumph, and the rules slide in. A confirm wipes to the ladder. The talk runs alongside
/// in the event sequence that suits the hero. Until the rules show, the cutscene pause menu can skip to the
/// landing.
class BSZuvuvCutscene final : public SkippableScene {
public:
    static constexpr float kRise = 200;  ///< Pixels the view climbs at the start, one a tick.
    static constexpr float kPanSpeed = 20;
    static constexpr float kPanSink = 2;
    static constexpr float kLightsOutAfter = 90;
    static constexpr float kLeapSpeed = 5;
    static constexpr float kLeapSlowing = 0.15f;
    static constexpr float kFlyTicks = 75;
    static constexpr float kDashSoundAfter = 5;
    static constexpr Vec2 kFlyAway{18, 4};
    static constexpr float kPoseAt = 30;
    static constexpr float kPoseTicks = 60;
    static constexpr int kPoses = 4;
    static constexpr float kLandingTicks = 120;
    static constexpr float kSkipLandsAt = 100;
    static constexpr float kPanelEase = 5;
    static constexpr float kLeaveAfter = 30;
    static constexpr float kWipeSpeed = 48;
    static constexpr float kMusicFade = 0.03f;

    HXObjectState state;
    Ref<HXBaseObject> cameraTarget;
    Array<Ref<HXEventSequence>> eventSequence;  ///< Its talk, one for each hero who may watch.
    Ref<BSRotatingPillar> arenaPlatform;        ///< Zuvuv waits on its crown.
    Ref<Object> floorCenter;
    Ref<Object> lights;
    Ref<Animator> zuvuvForeground;  ///< Zuvuv drawn large, near the view.
    Array<Ref<Animator>> players;   ///< The heroes standing on the floor.
    Ref<Object> instructions;
    Ref<MenuCursor> cursor;
    std::string nextScene;
    Asset<AudioClip> sfxDash;
    bool instructionsVisible = false;
    Ref<Object> skipCameraPosition;
    Ref<Object> skipZuvuvPosition;
    bool debugMode = false;
    HXGameMode debugGameMode = HXGameMode::ADVENTURE;
    HXCharacterID debugCharacter = HXCharacterID::ZERIV;

    Ref<ArenaCameraFlash> crowd;
    Ref<Animator> zuvuvAnimator;  ///< Of the pillar's crown, where Zuvuv stands.
    Vec2 start;
    float genericTimer = 0;
    bool playSound = false;
    int poses = 0;
    Vec2 poseTarget;
    int currentEvent = 0;
    bool eventActivated = false;

    static void Describe(Description<BSZuvuvCutscene>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;

    void State_FadeIn();
    void State_LowerPlatform();
    void State_Jump();
    void State_Fly();
    void State_Pose();
    void State_PoseEnd();
    void State_Landing();
    void State_Transition();

    bool IsSkippable() const override { return !instructionsVisible; }
    /// To the landing; nothing while the rules show.
    bool SkipScene() override;

private:
    int EventFor(HXCharacterID hero) const;
    void RaiseCrowd(float level);
    void PosePlayers();
    bool TalkGoesOn() const;
    void SlideInInstructions();
    Ref<SpriteRenderer> PlatformSprite() const;
};

}  // namespace headlong
