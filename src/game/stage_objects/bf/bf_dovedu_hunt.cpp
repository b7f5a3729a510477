/*
 * Hunts the hero with a follower that closes in, counts down while near and, after its last
 * countdown, catches her. In State_Default, Chase moves it and sets `playerInDanger`; the
 * countdown then fills or drains, and the glow, eyes and meter are drawn from `attackTimer` and
 * `currentDialog`. A completed countdown wakes a dialogue zone, and the last one switches to
 * State_KO, where Catch plays out on its own timer. BFSafeZone feeds in through `blocked`, which
 * it sets and Chase uses up.
 */
#include "game/stage_objects/bf/bf_dovedu_hunt.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/math/scalar.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/object.hpp"
#include "game/enemies/pests/saga.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/stage_objects/lt/lt_node_player_bridge.hpp"
#include "game/story/player_dialog_zone.hpp"

namespace headlong {
namespace {

constexpr float kTicksPerSecond = 60;
constexpr float kDangerLayerRate = 0.04f;  ///< Of the music's danger layer, per tick, coming in,
constexpr float kSafeLayerRate = 0.01f;    ///< and going out.
constexpr float kMusicFadeRate = 0.02f;    ///< Per frame, in the last countdown.
constexpr float kEyeGreyRate = 0.1f;       ///< Per frame, in danger;
constexpr float kRedGreyRate = 0.05f;      ///< per frame, safe.
constexpr float kDrainPerDialog = 0.1f;    ///< Of the countdown per tick, out of reach.
constexpr float kMostDrain = 0.3f;
constexpr float kRumbleShake = 20;
constexpr float kEyeClosedWidth = 2;
constexpr float kEyeRate = 0.1f;
constexpr float kEyeSettle = 0.12f;
constexpr float kEyeStartle = 2.5f;
constexpr float kEyeDangerJitter = 16;
constexpr float kEyeSafeJitter = 8;
constexpr float kCatchShown = 1.2f;    ///< Seconds into the catch, when it shows;
constexpr float kCatchStrikes = 1.7f;  ///< when it strikes;
constexpr float kCatchOver = 1.8f;     ///< and when it is done.
constexpr float kWarnHeight = 20;      ///< Times its size, as the warning starts.
constexpr Vec2 kBodyFlight{5, 5};      ///< Pixels per tick.
constexpr Vec2 kHeroSquash{0.2f, -0.2f};
constexpr float kKillSpeed = 0.0625f;
constexpr float kKillSlowTicks = 6;
constexpr Color kCyan{0, 1, 1, 1};

Color Grey(float level) {
    return {level, level, level, 1};
}

void Show(const Ref<SpriteRenderer>& renderer, bool shown) {
    if (renderer) renderer->object->SetActive(shown);
}

void Show(const Ref<Object>& shown, bool on) {
    if (shown) shown->SetActive(on);
}

}  // namespace

DESCRIBE_CLASS(BFDoveduHunt, Component) {
    FIELDS(hudStealthMeter, hudStealthMeterBar, movementLag, murderRadius, countdownLength, disableAfterX,
           meterShakeAmountMax, meterShakeDecay, meterShakeTimerMax, borderGlow, glowStart, glowEnd, glowEndB,
           bgSubtract, subtractStart, subtractEnd, eyes, eyeAppearCurve, koParent, dbWarn, dbWarn2, body,
           playerBody, dialog, sfxBoostStart, sfxBoost);
}

DESCRIBE_CLASS(BFSafeZone, HXBaseObject) {
    FIELDS(hbTouch, hunter);
}

// Its dialogue zones, and a safe zone's hunt, are the scene's: a template leaves them out.
void BFDoveduHunt::CheckContent(const Node& where) const {
    if (!object->IsTemplate() && dialog.Count() < kLeastDialogs)
        where.ReportAt("dialog", fmt::format("the hunt needs at least {} dialogue zones, for its glow to run "
                                             "over all but the last two; it has {}",
                                             kLeastDialogs, dialog.Count()));
    for (int i = 0; i < dialog.Count(); ++i) {
        const Ref<PlayerDialogZone>& zone = dialog[i];
        if (!zone) {
            where.ReportAt("dialog", "each of the hunt's dialogue zones must be there");
            continue;
        }
        // The hunt wakes each in turn: one already awake would speak out of its place in the story, and one
        // named twice would leave a countdown that wakes nobody.
        if (!object->IsTemplate() && zone->object->IsActive())
            where.ReportAt("dialog", fmt::format("the dialogue zone '{}' must start switched off: the hunt "
                                                 "wakes it",
                                                 zone->object->name));
        for (int j = 0; j < i; ++j) {
            if (dialog[j] == zone)
                where.ReportAt("dialog",
                               fmt::format("the dialogue zone '{}' is named twice", zone->object->name));
        }
    }
    if (!hudStealthMeter || !hudStealthMeterBar)
        where.Report("the hunt needs its stealth meter on the HUD, with its bar");
    if (countdownLength <= 0) where.ReportAt("countdownLength", "a countdown needs a length above 0");
    if (movementLag < 1)
        where.ReportAt("movementLag", "the chase closes 1 / `movementLag` a frame: at least 1");
    for (const Ref<Object>& eye : eyes) {
        if (eye && !eye->FindChild("redeye"))
            where.ReportAt("eyes", fmt::format("the eye '{}' needs a child named \"redeye\"", eye->name));
    }
    if (!koParent || !dbWarn || !dbWarn2 || !body || !playerBody)
        where.Report("the catch needs its `koParent`, `dbWarn`, `dbWarn2`, `body` and `playerBody`");
}

void BFSafeZone::CheckContent(const Node& where) const {
    if (!hunter && !object->IsTemplate())
        where.ReportAt("hunter", "a safe zone hides the hero from a hunt, which it must name");
    if (!hbTouch.enabled) where.ReportAt("hbTouch", "a safe zone that nobody can stand in hides nobody");
}

void BFDoveduHunt::Begin() {
    HXSaveManager::activatedDialogZones.Fill(false);
    const int n = eyes.Count();
    // These lists run parallel to `eyes` and share its index, so they are sized here before an eye
    // is moved.
    eyeStart.assign(n, Vec3());
    eyeOffset.assign(n, Vec3());
    eyeMovement.assign(n, 0);
    eyeAlerted.assign(n, false);
    eyeRenderer.assign(n, nullptr);
    eyeRedRenderer.assign(n, nullptr);
    for (int i = 0; i < n; ++i) {
        if (!eyes[i]) continue;
        // A shut eye is wide and flat: width 2, height 0. MoveEye opens it to 1 by 1.
        eyes[i]->SetLocalScale({kEyeClosedWidth, 0, 1});
        eyeStart[i] = eyes[i]->LocalPosition();
        eyeRenderer[i] = eyes[i]->Get<SpriteRenderer>();
        if (const Ref<Object> red = eyes[i]->FindChild("redeye"))
            eyeRedRenderer[i] = red->Get<SpriteRenderer>();
    }
    Show(koParent, false);
    if (body) body->SetLocalScale({-1, 1, 1});
    // Chase overwrites `movementLag` while blocked, so the first value is kept to go back to.
    movementLagBase = movementLag;
    // The meter's jolts are placed around this height, so they don't add up to a drift.
    if (hudStealthMeter) hudStealthMeterY = hudStealthMeter->object->LocalPosition().y;
    state = &BFDoveduHunt::State_Default;
}

void BFDoveduHunt::Tick() {
    if (HXStage::IsPaused()) return ShowMeter(false);
    ShowMeter(true);
    state.Run(*this);
}

void BFDoveduHunt::ShowMeter(bool shown) {
    if (hudStealthMeter && hudStealthMeter->object->IsActive() != shown)
        hudStealthMeter->object->SetActive(shown);
}

void BFDoveduHunt::State_Default() {
    if (!targetPlayer && HXPlayer::IsRegistered()) {
        for (HXPlayer& player : HXPlayer::Active()) {
            targetPlayer = &player;
            break;
        }
    }
    if (targetPlayer) {
        if (targetPlayer->object->Position().x >= disableAfterX) {
            ShowMeter(false);
            object->SetActive(false);
        }
        // Chase comes first because it decides `playerInDanger`, which the countdown, the eyes and
        // the meter then read in the same tick.
        Chase(true);
        Rumble();
        if (playerInDanger) {
            WhileInDanger();
        } else {
            WhileSafe();
        }
        Glow();
        MoveEyes();
        // The last countdown may have just moved on to State_KO, which puts the meter away itself.
        if (state != &BFDoveduHunt::State_Default) return;
    }
    MoveMeter();
}

// It closes on the hero by a share of the gap each frame; blocked, it closes instead on a point far above
// her, shrinks away and lets its countdown drain.
void BFDoveduHunt::Chase(bool mayBeBlocked) {
    const float dt = HXStage::deltaTime;
    const bool held = mayBeBlocked && blocked;
    const float lag = movementLag * HXStage::frameScale;
    const Vec3 at = object->Position();
    const Vec2 target = targetPlayer->position + Vec2(0, held ? kBlockedRise : 0);
    // A weighted mean that covers 1 / `lag` of the gap: with a lag of 20 and 100 pixels to go it
    // moves 5. A lag of 1 lands on the target, and a smaller one would overshoot it.
    const Vec2 moved = (Vec2(at) * (lag - 1) + target) / lag;
    object->SetPosition(moved.x, moved.y, at.z);
    if (!mayBeBlocked) return;
    const Vec3 size = object->LocalScale();
    if (held) {
        // With danger off, WhileSafe also runs this tick, so its drain comes on top of the blocked
        // one below.
        playerInDanger = false;
        const float s = MoveTowards(size.x, 0, kShrinkRate * dt);
        object->SetLocalScale({s, MoveTowards(size.y, 0, kShrinkRate * dt), size.z});
        attackTimer = MoveTowards(attackTimer, 0, kBlockedDrain * dt);
        movementLag = kBlockedLag;
    } else {
        movementLag = movementLagBase;
        object->SetLocalScale(
            {MoveTowards(size.x, 1, kGrowRate * dt), MoveTowards(size.y, 1, kGrowRate * dt), size.z});
        playerInDanger = Distance(moved, targetPlayer->position) <= murderRadius;
    }
    // Used up here: a safe zone must set it again each tick, so stepping out lets the hunt resume.
    blocked = false;
}

// Each completed countdown rumbles; it runs down by a whole step a tick, however long the ticks are.
void BFDoveduHunt::Rumble() {
    if (rumbleTimer < 0) return;
    HXCamera::Shake(kRumbleShake * rumbleTimer);
    rumbleTimer -= 1 / HXStage::deltaTime;
}

void BFDoveduHunt::WhileInDanger() {
    const float dt = HXStage::deltaTime;
    // From white, the eyes take 10 passes to go black, while the red ones light up at once; in
    // WhileSafe the white returns at once and the red takes 20 passes to fade.
    eyeColor = Grey(MoveTowards(eyeColor.r, 0, kEyeGreyRate));
    eyeRedColor = kWhite;
    // Level 0 is the danger layer fully in. From 1 it comes in over 25 ticks and, in WhileSafe,
    // goes out over 100; before the first dialogue has been woken it isn't brought in.
    if (currentDialog >= 1)
        HXAudio::musicLayerFadeLevel = MoveTowards(HXAudio::musicLayerFadeLevel, 0, kDangerLayerRate * dt);
    if (currentDialog == Dialogs() - 1 && attackTimer > kLastWarningAfter)
        HXAudio::musicFadeLevel = MoveTowards(HXAudio::musicFadeLevel, 1, kMusicFadeRate * HXStage::frame);
    if (meterShakeTimer > meterShakeTimerMax) {
        meterShakeTimer = 0;
        meterShakeAmount = meterShakeAmountMax;
    }
    meterShakeTimer += dt;
    meterShakeAmount = MoveTowards(meterShakeAmount, 0, meterShakeDecay * dt);
    attackTimer += dt;
    if (attackTimer >= countdownLength) CompleteCountdown();
}

// A full countdown wakes the next dialogue zone; after the last, the catch.
void BFDoveduHunt::CompleteCountdown() {
    const int n = Dialogs();
    // If Dialogs() gives 5, countdowns 0 to 3 wake a zone and start over, and countdown 4 wakes
    // the last zone and begins the catch. `currentDialog` is then 5, which neither branch accepts.
    if (currentDialog < n - 1) {
        attackTimer = 0;
        // A shorter wait between the meter's jolts, so it shakes more often as the hunt goes on.
        meterShakeTimerMax -= 10;
        rumbleTimer = kRumbleAfterDialog;
        if (dialog[currentDialog]) dialog[currentDialog]->object->SetActive(true);
        ++currentDialog;
    } else if (currentDialog < n) {
        if (dialog[currentDialog]) dialog[currentDialog]->object->SetActive(true);
        ++currentDialog;
        HXAudio::FadeMusic();
        state = &BFDoveduHunt::State_KO;
    }
}

void BFDoveduHunt::WhileSafe() {
    const float dt = HXStage::deltaTime;
    eyeColor = kWhite;
    eyeRedColor = Grey(MoveTowards(eyeRedColor.r, 0, kRedGreyRate));
    HXAudio::musicLayerFadeLevel = MoveTowards(HXAudio::musicLayerFadeLevel, 1, kSafeLayerRate * dt);
    // The drain grows with the dialogues already woken: 0.1 at first, 0.2 after one, 0.3 from two
    // on. What one tick of danger adds so takes 10 ticks to lose at first, and just over 3 later.
    const float drain =
        Min(kDrainPerDialog * static_cast<float>(currentDialog) + kDrainPerDialog, kMostDrain);
    attackTimer = MoveTowards(attackTimer, 0, drain * dt);
}

// From its first colour to its second over every dialogue but the last, and on to its third in that. With
// fewer than three dialogues, which the content check refuses, the first stretch is taken as one dialogue.
void BFDoveduHunt::Glow() {
    if (!borderGlow) return;
    const float fraction = attackTimer / countdownLength;
    const int n = Dialogs();
    if (currentDialog < n - 1) {
        const float stretch = static_cast<float>(std::max(n - 2, 1));
        // With 5 dialogues the stretch is 3: halfway through the second countdown the blend is
        // (0.5 + 1) / 3 = 0.5.
        borderGlow->color =
            Lerp(glowStart, glowEnd, (fraction + static_cast<float>(currentDialog)) / stretch);
        return;
    }
    borderGlow->color = Lerp(glowEnd, glowEndB, fraction);
    if (bgSubtract) bgSubtract->color = Lerp(subtractStart, subtractEnd, fraction);
}

float BFDoveduHunt::Progress() const {
    // At least 1, so a count of zero doesn't divide by zero. With 5 dialogues, 2 done and half a
    // countdown run, the progress is 2.5 / 5 = 0.5.
    const int n = std::max(Dialogs(), 1);
    return (attackTimer / countdownLength + static_cast<float>(currentDialog)) / static_cast<float>(n);
}

float BFDoveduHunt::EyeOpensAt(float t) const {
    const int samples = eyeAppearCurve.Count();
    if (samples == 0) return t;
    if (samples == 1) return eyeAppearCurve[0];
    const float at = Clamp01(t) * static_cast<float>(samples - 1);
    // Capping the lower sample keeps the upper one inside the curve: with 3 samples, t = 1 gives
    // 2, capped to 1, and blends fully to sample 2. At t = 0.75 the result lies halfway between
    // samples 1 and 2.
    const int below = std::min(static_cast<int>(at), samples - 2);
    return Lerp(eyeAppearCurve[below], eyeAppearCurve[below + 1], at - static_cast<float>(below));
}

void BFDoveduHunt::MoveEyes() {
    const int n = eyes.Count();
    const float p = Progress();
    for (int i = 0; i < n; ++i) {
        if (!eyes[i]) continue;
        const float share = static_cast<float>(i) / static_cast<float>(n);
        // The comparison is made afresh each pass, so eyes shut again when hiding lowers the
        // progress. With 4 eyes and no curve, a progress of 0.5 opens the first two.
        MoveEye(i, EyeOpensAt(share) < p, p);
    }
}

void BFDoveduHunt::MoveEye(int i, bool open, float p) {
    const float dt = HXStage::deltaTime;
    Object& eye = *eyes[i];
    Vec3 size = eye.LocalScale();
    if (!open) {
        size.x = MoveTowards(size.x, kEyeClosedWidth, kEyeRate * dt);
        size.y = MoveTowards(size.y, 0, kEyeRate * dt);
        eye.SetLocalScale(size);
        return;
    }
    // A height above 1 comes from the startle below and settles back at its own rate; under 1 the
    // eye is still opening.
    size.y = size.y > 1 ? MoveTowards(size.y, 1, kEyeSettle * dt) : MoveTowards(size.y, 1, kEyeRate * dt);
    size.x = size.x > 1 ? MoveTowards(size.x, 1, kEyeRate * dt) : size.x;
    size.z = 1;
    if (eyeRenderer[i]) eyeRenderer[i]->color = eyeColor;
    if (eyeRedRenderer[i]) eyeRedRenderer[i]->color = eyeRedColor;
    const float share = static_cast<float>(i) / static_cast<float>(eyes.Count());
    const Vec3 at = eye.LocalPosition();
    Vec3 target = eyeStart[i];
    float k = 5 * HXStage::frameScale;
    if (playerInDanger) {
        if (!eyeAlerted[i]) {
            // On turning alert the eye springs to 2.5 times its height: 1 becomes 2.5, and 0.4
            // becomes 1. The cap keeps an eye that is still settling from stretching further.
            size.y = Min(size.y * kEyeStartle, kEyeStartle);
            eyeAlerted[i] = true;
        }
        // In danger this runs down in seconds, and the shaking weakens with it. Below zero the eye
        // holds its last offset until the next burst.
        eyeMovement[i] -= dt / kTicksPerSecond;
        if (eyeMovement[i] > 0) {
            const float jitter = p * eyeMovement[i];
            eyeOffset[i] = Vec3(Random::Float(-kEyeDangerJitter, kEyeDangerJitter) * jitter,
                                Random::Float(-kEyeDangerJitter, kEyeDangerJitter) * jitter,
                                Random::Float(-kEyeDangerJitter, kEyeDangerJitter) * jitter);
        }
        // The mark for a new burst rises with the countdown, from -1.5 when empty to 0.5 when
        // full: early on an eye rests up to 1.5 seconds between bursts, while near the end the
        // next one starts before the last has died down.
        if (eyeMovement[i] <= 2 * attackTimer / countdownLength - 1.5f)
            eyeMovement[i] = Random::Float(0.5f, 1);
        // Toward the hero's place on the screen, each eye a little further than the one before.
        const HXCamera& camera = *HXCamera::stageCamera;
        const float f = 0.25f + 0.15f * share;
        // The offsets turn world into screen places: a hero at the camera's own position comes out
        // at half the width and minus half the height, the middle of a screen measured from its
        // top left.
        target.x = Lerp(eyeStart[i].x, targetPlayer->position.x - camera.xpos + camera.xSize * 0.5f, f);
        target.y = Lerp(eyeStart[i].y, targetPlayer->position.y - camera.ypos - camera.ySize * 0.5f, f);
        k = 4 + 4 * HXStage::frameScale * share;
    } else {
        eyeAlerted[i] = false;
        eyeMovement[i] += dt / kTicksPerSecond;
        if (eyeMovement[i] >= 1) {
            // The further the hunt, the sooner the next dart: early on a restart can be as low as
            // -0.25 and wait 1.25 seconds, but at a progress of 0.75 it begins at 0.5 or more and
            // waits half a second at most.
            eyeMovement[i] = Random::Float(p - 0.25f, 0.9f);
            eyeOffset[i] = Vec3(Random::Float(-kEyeSafeJitter, kEyeSafeJitter),
                                Random::Float(-kEyeSafeJitter, kEyeSafeJitter),
                                Random::Float(-kEyeSafeJitter, kEyeSafeJitter));
        }
    }
    eye.SetLocalScale(size);
    const Vec3 next = (at * (k - 1) + target + eyeOffset[i]) / k;
    eye.SetLocalPosition({next.x, next.y, at.z});
}

// It slides in once the hunt has spoken, jolting now and then, and its bar fills over what is left of it.
void BFDoveduHunt::MoveMeter() {
    if (!hudStealthMeter) return;
    const float dt = HXStage::deltaTime;
    Object& meter = *hudStealthMeter->object;
    Vec3 at = meter.LocalPosition();
    Color bar = kCyan;
    const int n = Dialogs();
    if ((playerInDanger || attackTimer > 0) && currentDialog >= 1) {
        at.x = Max(kMeterFrom, Min(at.x + kMeterSlide * dt, kMeterShown)) +
               Random::Float(-meterShakeAmount, meterShakeAmount);
        at.y = hudStealthMeterY + Random::Float(-meterShakeAmount, meterShakeAmount);
        // The bar covers the countdowns still to come. With 4 left, a full one fills a quarter of
        // it; the last one fills it whole.
        const float left = countdownLength * static_cast<float>(std::max(n - currentDialog, 1));
        if (hudStealthMeterBar)
            hudStealthMeterBar->object->SetLocalScale({1, Clamp01(attackTimer / left), 1});
        if (currentDialog == n - 1 && attackTimer > kLastWarningAfter) {
            // From cyan to red: 0 gives (0, 1, 1) and 1 gives (1, 0, 0), reached half a countdown
            // after the warning begins.
            const float a = Min((attackTimer - kLastWarningAfter) / (countdownLength * 0.5f), 1);
            bar = {a, 1 - a, 1 - a, 1};
        }
    } else {
        at.x = Max(at.x - kMeterSlide * dt, kMeterHidden);
        at.y = hudStealthMeterY;
    }
    meter.SetLocalPosition(at);
    if (hudStealthMeterBar) hudStealthMeterBar->color = bar;
}

void BFDoveduHunt::State_KO() {
    if (targetPlayer) Chase(false);
    if (hudStealthMeter) {
        const Vec3 at = hudStealthMeter->object->LocalPosition();
        hudStealthMeter->object->SetLocalPosition({kMeterHidden, hudStealthMeterY, at.z});
    }
    Catch();
}

// The warning drops onto the hero, the hunter strikes and the game slows to a crawl for the crush.
void BFDoveduHunt::Catch() {
    const float dt = HXStage::deltaTime;
    const float step = dt / kTicksPerSecond;
    // Three stages on one clock in seconds, each crossing handled inside its own branch so that
    // its sounds and switches happen once. Past 1.8 no branch applies and nothing more happens.
    if (effectTimer < kCatchShown) {
        effectTimer += step;
        if (effectTimer >= kCatchShown) {
            Show(koParent, true);
            HXAudio::PlaySfx(sfxBoostStart);
        }
    } else if (effectTimer < kCatchStrikes) {
        effectTimer += step;
        if (dbWarn) {
            Show(dbWarn, true);
            // Runs from 0 to 1 between 1.2 and 1.7 seconds: at 1.45 it is 0.5, with the warning
            // 10.5 high and half opaque.
            const float t = 2 * effectTimer - 2 * kCatchShown;
            const Vec3 size = dbWarn->object->LocalScale();
            dbWarn->object->SetLocalScale({size.x, Lerp(kWarnHeight, 1.0f, t), size.z});
            dbWarn->color = SetColorA(dbWarn->color, t);
        }
        if (effectTimer >= kCatchStrikes) {
            // Set back to the exact mark: a long tick could otherwise jump past the last stage,
            // which lifts the slowdown and crushes the hero.
            effectTimer = kCatchStrikes;
            Show(dbWarn, false);
            Show(dbWarn2, true);
            Show(body, true);
            HXAudio::PlaySfx(sfxBoost);
            // Comes before the crush, so a bridge with a player on it has been told to dismount,
            // and a Saga with a target to die, by the time the hero is struck.
            DealWithGimmicks();
            if (targetPlayer) {
                targetPlayer->Action_PseudoCrush();
                targetPlayer->health = 0;
            }
            // The request is kept because the end of the catch lifts the slowdown through it.
            gscrSlowdownOnPlayerKill = HXStage::SetRequestGameSpeedChange(
                this, kKillSpeed, kKillSlowTicks, GameSpeedChangeRequest::GameSpeedChangePriority_High);
        }
    } else if (effectTimer < kCatchOver) {
        effectTimer += step;
        if (body) {
            const Vec3 at = body->Position();
            body->SetPosition(at.x + kBodyFlight.x * dt, at.y + kBodyFlight.y * dt, at.z);
        }
        if (playerBody) {
            const Vec3 at = playerBody->LocalPosition();
            playerBody->SetLocalPosition({at.x + kHeroSquash.x * dt, at.y + kHeroSquash.y * dt, at.z});
        }
        if (effectTimer >= kCatchOver) {
            HXStage::ResetRequestGameSpeedChange(gscrSlowdownOnPlayerKill);
            gscrSlowdownOnPlayerKill = nullptr;
            if (targetPlayer) targetPlayer->Action_Crush();
            Show(koParent, false);
            Show(body, false);
            Show(dbWarn2, false);
        }
    }
}

void BFDoveduHunt::DealWithGimmicks() {
    if (LTNodePlayerBridge::IsRegistered()) {
        for (LTNodePlayerBridge& bridge : LTNodePlayerBridge::Active()) {
            if (bridge.TargetPlayer()) bridge.Action_Dismount();
        }
    }
    if (Saga::IsRegistered()) {
        for (Saga& saga : Saga::Active()) {
            if (saga.targetPlayer) saga.Action_RequestStateDeathImmediate();
        }
    }
}

// The meter shows once the hunt has spoken, and drains while the hero hides.
WaitHint BFSafeZone::WaitFor(const HXPlayer& hero) {
    // Waiting only helps while there is countdown left to drain and the hunt can still be blocked;
    // in the catch, or with the hunt switched off, no wait is asked for.
    const bool hunted = hunter && hunter->currentDialog >= 1 && hunter->attackTimer > 0 &&
                        hunter->state == &BFDoveduHunt::State_Default && hunter->object->IsActiveInScene();
    return {.waits = hunted && HXCollision::CheckAABB(*this, hbTouch, hero, hero.hbTouch)};
}

void BFSafeZone::Tick() {
    if (HXStage::IsPaused() || !hunter || !HXPlayer::IsRegistered()) return;
    for (HXPlayer& player : HXPlayer::Active()) {
        // Set here but not cleared, so several zones can share a hunt without undoing each other.
        if (HXCollision::CheckAABB(*this, hbTouch, player, player.hbTouch)) hunter->blocked = true;
    }
}

}  // namespace headlong
