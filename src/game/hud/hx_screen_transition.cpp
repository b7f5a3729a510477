/*
 * Covers and uncovers the screen with a sprite, as a state machine. BeginTransition sets the
 * sprite up from a row of `kOpenings`, Tick fades or sweeps it according to `state`, and Finish
 * switches it off until the next start. Types with two halves clone the component, and the halves
 * then run on their own with different speeds and opacity. Fades and wipes that leave the scene
 * pass through StartLoading, while a title card holds back the player and the HUD until its bar is
 * full.
 */
#include "game/hud/hx_screen_transition.hpp"

#include <optional>

#include "engine/content/description.hpp"
#include "engine/platform/display.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

using enum HXTransitionTypes;
using enum HXScreenTransition::State;

// World y falls towards the bottom of the view, hence the negative height.
constexpr Vec3 kCentre{320, -180, -8};
constexpr float kPastTheView = 960;
constexpr float kTilt = -12.5f;
constexpr int kIdleLayer = 0;

constexpr float kHoldTicks = 8;
constexpr float kLocalFadeHoldTicks = 5;
constexpr float kProtectionTicks = 5;

constexpr Vec3 kTitleStart{-320, -8, 1};
constexpr float kTitleHeight = 40;  ///< Above the bottom of the view.
constexpr float kTitleLag = 5;      ///< It covers one part in this many of the way in each tick.
// This and the next are positions of the title card's second half, which serves as its clock as it
// moves on.
constexpr float kTitleEntersAt = 800;
constexpr float kBarFillsAt = 1600;
constexpr float kHiddenHudY = 64;
constexpr float kIdleTimerAtGo = 15;

/// How a type of transition starts.
struct Opening {
    HXScreenTransition::State state;
    float alpha;
    float x = kCentre.x;
    std::optional<float> tiltedScale;  ///< Empty for a fade.
    // Multiplies the speed that was set. First halves keep 1, so only their copies run at another
    // speed.
    float speedFactor = 1;
    // Second halves leave this empty, which ends the cloning after one copy.
    std::optional<HXTransitionTypes> secondHalf;
};

/// In the order of `HXTransitionTypes`.
constexpr Opening kOpenings[] = {
    {.state = STATE_FADE_IN, .alpha = 1},
    {.state = STATE_FADE_OUT, .alpha = 0},
    {.state = STATE_WIPE, .alpha = 0.5f, .x = -640, .tiltedScale = 96, .secondHalf = WIPE_2},
    {.state = STATE_WIPE, .alpha = 1, .x = -1280, .tiltedScale = 96, .speedFactor = 1.25f},
    {.state = STATE_TITLECARD, .alpha = 1, .tiltedScale = 96, .secondHalf = TITLECARD_2},
    {.state = STATE_TITLECARD_2, .alpha = 0.5f, .x = 0, .tiltedScale = 96, .speedFactor = 0.75f},
    {.state = STATE_LOCALWIPE, .alpha = 0.5f, .x = -640, .tiltedScale = 128, .secondHalf = LOCAL_WIPE_2},
    {.state = STATE_LOCALWIPE, .alpha = 1, .x = -1280, .tiltedScale = 128, .speedFactor = 1.25f},
    {.state = STATE_LOCALFADEOUT, .alpha = 0},
};

Ref<HXPlayer> Player() {
    return HXStage::currentStage->playerInstance_HXPlayer.As<HXPlayer>();
}

void Protect(HXPlayer& player) {
    // Only ever lengthens it: 2 ticks left become 5, while 20 stay 20.
    player.invincibilityTime = Max(player.invincibilityTime, kProtectionTicks);
}

}  // namespace

REGISTER_CLASS(TitleSign, Component);
REGISTER_CLASS(SlidingHud, Component);

DESCRIBE_CLASS(HXScreenTransition, Component) {
    FIELDS(transitionType, transitionSpeed, sceneToLoad);
    FIELDS(titleText, titleLoadingBar, loadingBarDuration, stageHud, enableTimeOnGo);
}

Ref<HXScreenTransition> HXScreenTransition::OfScene() {
    return FindObject<HXScreenTransition>(kObjectName);
}

void HXScreenTransition::WipeTo(std::string_view scene) {
    const Ref<HXScreenTransition> transition = OfScene();
    // Type, speed, scene and colour have to be in place before the start, which reads them and
    // copies them into the second half.
    transition->transitionType = WIPE;
    transition->transitionSpeed = kWipeSpeed;
    transition->sceneToLoad = scene;
    transition->SetTransitionColor(0, 0, 0);
    transition->BeginTransition();
}

void HXScreenTransition::Create() {
    transitionRenderer = object->Get<SpriteRenderer>();
    transitionColor = transitionRenderer->color;
    // Kept from before any start resizes the sprite, so that a fade after a wipe gets its own size
    // back.
    fadeScale = object->LocalScale();
}

void HXScreenTransition::Begin() {
    // A transition started by hand before this runs is not started over; that includes the second
    // halves.
    if (!hasStarted) BeginTransition();
}

void HXScreenTransition::BeginTransition() {
    const Opening& opening = kOpenings[static_cast<int>(transitionType)];
    hasStarted = true;
    state = opening.state;
    transitionSpeed *= opening.speedFactor;
    waitTimer = 0;
    fadeDelayTimer = kLocalFadeHoldTicks;

    wipePos = {opening.x, kCentre.y, kCentre.z};
    object->SetLayer(kHudLayer);
    object->SetPosition(wipePos);
    object->SetAngle(opening.tiltedScale ? kTilt : 0);
    object->SetLocalScale(opening.tiltedScale ? Vec3(Vec2(*opening.tiltedScale), 1) : fadeScale);
    SetAlpha(opening.alpha);
    transitionRenderer->SetEnabled(true);
    SetEnabled(true);

    if (opening.secondHalf) {
        // Switched before the cloning, so that the copy starts as the second half. This one keeps
        // the second type too, so a caller sets the type again before another start, as WipeTo
        // does.
        transitionType = *opening.secondHalf;
        secondHalf = Instantiate(Ref(this));
        secondHalf->BeginTransition();
    }
    // Asks for the state, not the type: the first half has the type TITLECARD_2 by now as well,
    // and would make a second card.
    if (state == STATE_TITLECARD_2) MakeTitleCard();
    if (HXStage::currentStage->globalTimeEnabled) HXSaveManager::playTimeRunning = true;
}

void HXScreenTransition::HoldTitleCardFor(float ticks) {
    loadingBarDuration = ticks;
    // The second half is the one that runs the bar, from its own copy of the duration.
    if (secondHalf) secondHalf->HoldTitleCardFor(ticks);
}

void HXScreenTransition::Tick() {
    if (!HXStage::objectsRegistered) return;
    switch (state) {
        case STATE_FADE_IN: FadeIn(); break;
        case STATE_FADE_OUT:
            if (FadeTowards(1)) StartLoading();
            break;
        case STATE_WIPE:
            if (SweepTo(kCentre.x)) StartLoading();
            break;
        case STATE_LOAD_SCENE: LoadAfterHold(); break;
        case STATE_TITLECARD:
        case STATE_LOCALWIPE:
            if (SweepTo(kPastTheView)) Finish();
            break;
        case STATE_TITLECARD_2: RunTitleCard(); break;
        case STATE_LOCALFADEOUT: FadeOutLocally(); break;
        case STATE_LOCALFADEIN:
            if (FadeTowards(0)) Finish();
            break;
    }
    // The sweeps change only `wipePos`; here it reaches the object. Fades leave it at the centre.
    object->SetPosition(wipePos);
}

void HXScreenTransition::SetAlpha(float alpha) {
    transitionColor.a = alpha;
    transitionRenderer->color = transitionColor;
}

// For fades the speed is alpha per tick: at 0.05 a full fade takes about 20 ticks. MoveTowards
// stops on the target itself, so the exact comparison holds.
bool HXScreenTransition::FadeTowards(float alpha) {
    SetAlpha(MoveTowards(transitionColor.a, alpha, transitionSpeed * HXStage::frame));
    return transitionColor.a == alpha;
}

// Answers true only on the call after the one that arrives, so the end position is shown first.
// Speed is in pixels per tick here.
bool HXScreenTransition::SweepTo(float x) {
    if (wipePos.x >= x) return true;
    wipePos.x += transitionSpeed * HXStage::frame;
    // The title card's first half may overshoot, as it is out of view by then.
    if (state != STATE_TITLECARD) wipePos.x = Min(wipePos.x, x);
    return false;
}

// The object stays, and BeginTransition can switch it on again.
void HXScreenTransition::Finish() {
    object->SetLayer(kIdleLayer);
    transitionRenderer->SetEnabled(false);
    SetEnabled(false);
}

void HXScreenTransition::FadeIn() {
    const Ref<HXPlayer> player = Player();
    if (waitTimer < kHoldTicks) {
        waitTimer += HXStage::frame;
        // Taken away again on each tick of the hold, in case something else has given it back.
        if (player) player->inputMethod = nullptr;
        return;
    }
    // Renewed on each tick of the fade, so the protection outlasts it by a few ticks.
    if (player) Protect(*player);
    if (!FadeTowards(0)) return;
    if (player) player->RestoreInput();
    Finish();
}

void HXScreenTransition::FadeOutLocally() {
    // Stays true once opaque, so the hold below counts on. At one tick per frame the timer runs
    // from 5 to 0 in five calls, and the sixth changes the state.
    if (!FadeTowards(1)) return;
    if (fadeDelayTimer > 0) {
        fadeDelayTimer -= HXStage::frame;
    } else {
        state = STATE_LOCALFADEIN;
    }
}

void HXScreenTransition::StartLoading() {
    state = STATE_LOAD_SCENE;
    waitTimer = 0;
}

// Holds the covered screen for eight ticks, then leaves the scene. In a wipe the half-transparent
// half comes first: it has 960 pixels to go, the opaque one 1600 at 1.25 times the speed, which
// takes as long as 1280.
void HXScreenTransition::LoadAfterHold() {
    if (waitTimer < kHoldTicks) {
        waitTimer += HXStage::frame;
        return;
    }
    HXSaveManager::playTimeRunning = false;
    HXStage::eventIsActive = false;
    // Both halves of a wipe get here, and only the opaque one loads.
    if (transitionColor.a != 1) return;

    // The old scene's time scale must not carry over into the next.
    HXStage::SetTimeScale(1);
    // A reserved scene name that ends the program instead of loading.
    if (sceneToLoad == SceneName::kQuit) return Program::Quit();
    const bool isClassicMap =
        sceneToLoad == "AdventureMenu" && HXSaveManager::gameMode == HXGameMode::CLASSIC;
    HXStage::LoadScene(isClassicMap ? "ClassicMenu" : sceneToLoad);
}

void HXScreenTransition::MakeTitleCard() {
    // Either template may be empty, and the methods below check for what was made.
    if (titleText) titleTextObj = Instantiate(titleText, {.position = kTitleStart});
    if (titleLoadingBar) titleLoadingBarObj = Instantiate(titleLoadingBar, {.position = kTitleStart});
}

void HXScreenTransition::RunTitleCard() {
    if (HXStage::IsPaused()) return;
    // A duration of 0 ends the card on the first tick, so ShowProgress never divides by it.
    if (waitTimer >= loadingBarDuration) return EndTitleCard();

    wipePos.x += transitionSpeed * HXStage::frame;
    // From 1600 on the HUD is no longer pushed away, but the input is given back only in
    // EndTitleCard.
    if (wipePos.x < kBarFillsAt) HoldStage();
    // During an event the title and its bar wait, while the position runs on.
    if (HXStage::eventIsActive || wipePos.x <= kTitleEntersAt) return;
    if (wipePos.x < kBarFillsAt) {
        SlideTitleIn();
    } else {
        // The bar starts to fill only now; during the slide the timer is 0 and so is the bar's
        // width.
        waitTimer += HXStage::frame;
    }
    ShowProgress();
}

void HXScreenTransition::HoldStage() const {
    if (const Ref<HXPlayer> player = Player()) {
        player->inputMethod = nullptr;
        // Starts below zero by the bar's length: with 90 ticks it is -75, which reaches 15 as the
        // bar fills if it gains one a tick.
        player->idleTimer = kIdleTimerAtGo - loadingBarDuration;
        Protect(*player);
    }
    if (stageHud) stageHud->hudPosition.y = kHiddenHudY;
}

void HXScreenTransition::SlideTitleIn() const {
    if (!titleTextObj) return;
    const float x =
        Lerp(titleTextObj->object->Position().x, kCentre.x, 1 / (kTitleLag * HXStage::frameScale));
    // Worked out each time from the camera's height, so the title keeps to the bottom if that
    // changes.
    const float y = kTitleHeight - HXCamera::stageCamera->ySize;
    titleTextObj->object->SetPosition(x, y, kTitleStart.z);
    if (titleLoadingBarObj) titleLoadingBarObj->SetPosition(x, y, 0);
}

void HXScreenTransition::ShowProgress() const {
    if (titleLoadingBarObj) titleLoadingBarObj->SetLocalScale(waitTimer / loadingBarDuration, 1, 1);
}

void HXScreenTransition::EndTitleCard() {
    if (enableTimeOnGo) HXStage::timeEnabled = true;
    HXStage::currentStage->disablePausing = false;
    const Ref<HXPlayer> player = Player();
    // A player object under another name does not get its input back from here.
    if (player && player->object->name == StagePlayer::kFirstPlayerName) player->RestoreInput();
    if (titleTextObj) titleTextObj->Go();
    Destroy(titleLoadingBarObj);
    // Disables the component, so the card ends only once.
    Finish();
}

}  // namespace headlong
