#pragma once

#include "game/boss_forms/base/boost_dive.hpp"
#include "game/runtime/audio/talking_mouth.hpp"
#include "game/runtime/damage/hit_flash.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class Animator;
class AudioClip;
class AudioSource;
class HXDialog;
class HXPlayer;
class PlayerDialogZone;
class Renderer;
class Sprite;
class SpriteRenderer;
class SpriteTrail;

/// The opening of the fight with Dizuz: she waits in her armour in the arena, and when the hero comes near
/// she rises, spreads her wings in a charge, says one line, a different one each attempt, and dives out of
/// the arena to wake the first of her forms. It neither takes nor deals harm. It also picks where a restart
/// from a checkpoint takes up the fight: before `checkpointSplitX` it plays again, with its second music and
/// wings, and wakes the second first fight; beyond it, it never shows and `lastCheckpointBoss` starts at
/// once.
class ArmoredDizuz final : public StageObject<ArmoredDizuz> {
public:
    static constexpr float kWakeWithin = 400;  ///< Pixels across, strictly.
    static constexpr float kIntroWait = 0.5f;  ///< Seconds before it rises.
    static constexpr float kHover = 0.1f;      ///< Pixels a tick, up, as it charges.
    static constexpr float kWingsAt = 0.4f;    ///< Seconds into the charge.
    static constexpr float kShakeFrom = 0.6f;
    static constexpr float kChargeLength = 1.8f;
    static constexpr float kTalkDrift = 0.2f;     ///< Pixels a tick, up, as it speaks.
    static constexpr float kOutOfSight = -1500;   ///< World height at which its dive ends.
    static constexpr float kNextFightDrop = 800;  ///< Pixels that the fight it wakes is moved down.
    static constexpr float kGravity = 0.5f;

    float checkpointSplitX = 0;
    /// The first fight: entry 0 normally, entry 1 after a restart before the split.
    Array<Ref<HXBaseObject>> activateOnKO{2};
    Ref<Object> disableOnCheckpoint;  ///< Hidden on any restart.
    Ref<HXBaseObject> lastCheckpointBoss;
    Array<Ref<Renderer>> parts;          ///< Its wing plates, which also flash.
    Array<Asset<Sprite>> wingSprites;    ///< One for each of `parts`, spread as it charges,
    Array<Asset<Sprite>> wingSprites2;   ///< and these after a restart before the split.
    Array<Asset<AudioClip>> bgmBoss{2};  ///< The same two ways.
    Ref<HXDialog> dialogSystem;
    Array<Ref<PlayerDialogZone>> introDialog;  ///< One zone for each of its lines.
    Asset<AudioClip> sfxCharge;
    Asset<AudioClip> sfxBoostStart;
    Asset<AudioClip> sfxBoostLaunch;
    Ref<Object> auraGlow;

    HXObjectState state;
    struct Timers {
        float wait = 0;  ///< Seconds of the step under way.
    };
    Timers timers;
    bool bossActivated = false;
    Ref<HXPlayer> targetPlayer;
    Vec2 start;
    bool genericFlag = false;
    HitFlash flash;
    BoostDive dive;
    TalkingMouth mouth;
    Ref<AudioSource> talkChannel;

    static void Describe(Description<ArmoredDizuz>& type);
    void CheckContent(const Node& where) const override;

    void ResetStaticVars() override { classID = -1; }
    void Begin() override;
    void Tick() override;

    void State_Default();
    void State_Intro();
    void State_Death2();
    void State_Talk();
    void State_Death3();
    void State_Death4();

    void UpdatePhysics();
    void Deactivate();
    void ShaderUpdate();

    /// A checkpoint restart, outside the films, that lies before the split.
    static bool RestartBeforeSplit(float splitX);

    Ref<Animator> animator;
    Ref<SpriteRenderer> spriteRenderer;
    Ref<SpriteTrail> trailEffect;

private:
    void MoveTheMouth();
    int Chosen() const;
};

}  // namespace headlong
