#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/math/color.hpp"
#include "engine/math/vector.hpp"
#include "engine/scene/component.hpp"
#include "game/player/bot_hints.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/hx_object_state.hpp"
#include "game/runtime/stage/game_speed.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class HXPlayer;
class PlayerDialogZone;
class SpriteRenderer;

/// The unseen hunter of the engine decks, who trails the hero through the stage. While she is within its
/// reach a countdown runs; each full countdown wakes the next of its story's dialogue zones, and the one
/// after the last ends in the hunter catching and crushing her. Eyes that open one by one on the screen, a
/// border glow, a stealth meter on the HUD and a layer of the music tell how near it is. In a safe zone it is
/// blocked, backs away upward, and its countdown drains fast.
class BFDoveduHunt final : public Component {
public:
    static constexpr float kBlockedLag = 120;     ///< Of its chase, while blocked.
    static constexpr float kBlockedRise = 1000;   ///< Pixels over the hero that it backs away to.
    static constexpr float kBlockedDrain = 1.8f;  ///< Of the countdown, per tick.
    static constexpr float kShrinkRate = 0.05f;   ///< Of its scale per tick, while blocked,
    static constexpr float kGrowRate = 0.1f;      ///< and back.
    static constexpr float kRumbleAfterDialog = 1.2f;
    static constexpr float kMeterShown = 40;        ///< The meter's x on the HUD, slid in,
    static constexpr float kMeterHidden = -160;     ///< and out;
    static constexpr float kMeterFrom = -32;        ///< it slides in from no further out than this,
    static constexpr float kMeterSlide = 6;         ///< at pixels per tick.
    static constexpr float kLastWarningAfter = 60;  ///< Ticks of the last countdown before its bar reddens.
    static constexpr int kLeastDialogs = 3;

    HXObjectState state;
    Ref<SpriteRenderer> hudStealthMeter;
    Ref<SpriteRenderer> hudStealthMeterBar;
    float movementLag = 50;  ///< Of its chase: it closes 1 / this of the gap a frame.
    float murderRadius = 100;
    float countdownLength = 300;  ///< Ticks.
    float disableAfterX = 44776;  ///< Past this the hero has left it behind for good.
    float movementLagBase = 0;
    float meterShakeAmount = 0;
    float meterShakeAmountMax = 2;
    float meterShakeDecay = 0.2f;
    float meterShakeTimer = 0;
    float meterShakeTimerMax = 90;  ///< Ticks between the meter's jolts; shorter after each dialogue.
    float hudStealthMeterY = 0;
    Ref<SpriteRenderer> borderGlow;
    Color glowStart = kClear;
    Color glowEnd = kClear;
    Color glowEndB = kClear;
    Ref<SpriteRenderer> bgSubtract;
    Color subtractStart = kClear;
    Color subtractEnd = kClear;
    Array<Ref<Object>> eyes;  ///< On the screen, each with a "redeye" child.
    /// Samples at evenly spaced points of 0 to 1: eye i of n opens once the hunt's progress passes its value
    /// at i / n. Empty opens them evenly.
    Array<float> eyeAppearCurve;
    Ref<Object> koParent;
    Ref<SpriteRenderer> dbWarn;
    Ref<SpriteRenderer> dbWarn2;
    Ref<Object> body;
    Ref<Object> playerBody;
    Array<Ref<PlayerDialogZone>> dialog;  ///< In story order, switched off in the scene.
    Asset<AudioClip> sfxBoostStart;
    Asset<AudioClip> sfxBoost;

    bool blocked = false;   ///< A safe zone holds it off, for this frame.
    float attackTimer = 0;  ///< Ticks of the countdown.
    float effectTimer = 0;  ///< Seconds of the catch.
    float rumbleTimer = 0;
    Ref<HXPlayer> targetPlayer;
    bool playerInDanger = false;
    int currentDialog = 0;  ///< How many of its dialogue zones it has woken.
    Array<Vec3> eyeStart;
    Array<Vec3> eyeOffset;
    Array<float> eyeMovement;
    Array<bool> eyeAlerted;
    Array<Ref<SpriteRenderer>> eyeRenderer;
    Array<Ref<SpriteRenderer>> eyeRedRenderer;
    Color eyeColor = kWhite;
    Color eyeRedColor = kWhite;
    SpeedRequest gscrSlowdownOnPlayerKill;

    static void Describe(Description<BFDoveduHunt>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;

    void State_Default();
    void State_KO();

    static Color SetColorA(Color col, float a) { return {col.r, col.g, col.b, a}; }
    /// Lets go of the hero from whatever holds her, so that the catch can take her.
    void DealWithGimmicks();

    /// The hunt's progress, from 0 to 1 over all of its dialogues.
    float Progress() const;
    int Dialogs() const { return dialog.Count(); }

private:
    void Chase(bool mayBeBlocked);
    void Rumble();
    void WhileInDanger();
    void WhileSafe();
    void CompleteCountdown();
    void Glow();
    void MoveEyes();
    void MoveEye(int i, bool open, float p);
    void MoveMeter();
    void ShowMeter(bool shown);
    float EyeOpensAt(float t) const;
    void Catch();
};

/// A hiding place from the hunt: while a hero stands in it the hunter is held off. A newcomer who sees the
/// stealth meter filling waits in one until it has drained.
class BFSafeZone final : public StageObject<BFSafeZone>, public BotHints {
public:
    HXHitBox hbTouch;
    Ref<BFDoveduHunt> hunter;

    static void Describe(Description<BFSafeZone>& type);
    void CheckContent(const Node& where) const override;

    void ResetStaticVars() override {
        classID = -1;
        HXBaseObject::ResetStaticVars();
    }
    void Tick() override;

    WaitHint WaitFor(const HXPlayer& hero) override;
};

}  // namespace headlong
