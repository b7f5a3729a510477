#pragma once

#include <array>
#include <string>

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/math/vector.hpp"
#include "game/hud/menus/skippable_scene.hpp"
#include "game/runtime/audio/talking_mouth.hpp"
#include "game/runtime/hx_object_state.hpp"

namespace headlong {

class Animator;
class AudioClip;
class AudioSource;
class HXBaseEnemy;
class HXBaseObject;
class HXCheckpoint;
class HXEventSequence;
class HXPlayer;
class PlayerDialogZone;
class Sprite;
class SpriteRenderer;

/// The hand-over in the opera's great hall: once the first machine is gone, the stage light comes up, three
/// platforms fly in with their pilots, who gloat in turn while the parts of three beasts rise into place; the
/// pilots leap into the beasts, which spin round one another and merge in a white blaze; the lights go down,
/// the eyes of the merged machine open, and it wakes over the hero. Three dialogue zones carry the talk, the
/// pilots' mouths moving with their voices. The cutscene pause menu can skip it while it plays.
class GOAuditoriumCutscene final : public SkippableScene {
public:
    static constexpr int kPlatforms = 3;

    HXObjectState state;
    Ref<HXBaseEnemy> firstBoss;
    Ref<HXBaseEnemy> secondBoss;  ///< Woken at the end.
    Ref<HXCheckpoint> checkpoint;
    Array<Ref<HXEventSequence>> events;  ///< Gone after a restart past the fight.
    Ref<SpriteRenderer> backLight;
    Ref<SpriteRenderer> frontLight;  ///< Over the whole view, for the fades.
    Ref<HXBaseObject> darkness;      ///< Woken by a restart.
    Array<Ref<Object>> bossPlatform;
    Array<Ref<Object>> bossPlatformTarget;  ///< Where each comes to rest; the view looks there.
    Array<Ref<Animator>> bossAnimators;     ///< Each platform's pilot.
    Array<std::string> bossPoseNames;       ///< Each pilot's gloat, a state of its animator.
    Array<Ref<Object>> beasts;
    Array<Ref<Object>> zidarAvaParts;
    Array<Ref<Object>> beastTwoParts;
    Array<Ref<Object>> beastThreeParts;
    Ref<SpriteRenderer> beastEyes;
    Ref<Object> backupDoors;  ///< Woken by a restart.
    Ref<PlayerDialogZone> introDialog;
    Ref<PlayerDialogZone> midDialog;
    Ref<PlayerDialogZone> endDialog;
    Asset<AudioClip> sfxFlyIn;
    Array<Asset<AudioClip>> sfxAssemble;
    Asset<AudioClip> sfxGetIn;
    Asset<AudioClip> sfxMorph;
    Array<Asset<AudioClip>> vaGloat;  ///< By platform.
    Asset<AudioClip> vaActivate;
    Asset<AudioClip> sfxEyeOpen;

    Array<Ref<AudioSource>> vaAudioSource;  ///< One for each gloat, and one for `vaActivate`.
    Array<Asset<Sprite>> talkSprites;       ///< The talking pilot's mouths; the first is shut.
    float genericTimer = 0;
    Array<Vec3> zidarAvaStartOffset;
    Array<Vec3> beastTwoStartOffset;
    Array<Vec3> beastThreeStartOffset;
    Array<Vec3> zidarAvaPartOffset;
    Array<Vec3> beastTwoPartOffset;
    Array<Vec3> beastThreePartOffset;
    int currentBeast = kPlatforms - 1;
    Ref<HXPlayer> targetPlayer;
    bool active = false;
    bool isPaused = false;
    TalkingMouth mouth;  ///< Of the talking pilot.
    int flySound = 0;
    std::array<bool, kPlatforms> gloated{};

    static void Describe(Description<GOAuditoriumCutscene>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;

    bool IsSkippable() const override { return active; }
    bool SkipScene() override;

    void State_FadeIn();
    void State_IntroDialog();
    void State_FlyIn();
    void State_Assemble();
    void State_Light();
    void State_EyeGlow();
    void State_LightStop();
    void State_Done() {}
    void State_Transition();

    void DialogSpeech(const Ref<AudioSource>& voice, Animator& pilot);

private:
    void RestartPastTheFight();
    void FollowThePause();
    void HoldParts();
    void FollowTheTargets();
    bool FirstBossGone() const;
    void Ease(Object& moved, Vec2 target, float k);
    void Gloat(int i);
    void Speak(int pilot);
    void Pose(int pilot, std::string_view clip);
    void EnablePilot(int pilot);
    void RiseParts(Array<Ref<Object>>& parts, const Array<Vec3>& starts, Array<Vec3>& offsets);
    void PlacePlayerUnderTheMachine();
    void SetTheCheckpoint();
    void ReleaseTheStage();
    void WakeTheSecondBoss();
    void CloseTheDialogue();
    void SetAlpha(SpriteRenderer& sprite, float alpha);
};

}  // namespace headlong
