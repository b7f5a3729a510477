/*
 * Runs the title screen through three states: State_Fade builds the picture up, State_Main waits
 * for confirm or cancel while WatchCode follows the direction presses, and State_Go flashes the
 * highlight before it opens `nextMenu` and destroys this object. A demonstration starts in
 * State_Main, without the fade, the title music or the code. `genericTimer` is the fade's position
 * in the first state and a tick count in the last, so it is set afresh between them. `debugStep`
 * carries the code's progress across: up to 6 for the moves, and 7 once a start confirms the
 * closing hold, which State_Go turns into a badge.
 */
#include "game/menus/front/menu_title_screen.hpp"

#include <array>

#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "engine/math/scalar.hpp"
#include "engine/platform/display.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/hud/elements/menu_button_graphic.hpp"
#include "game/items/effects/sparkle.hpp"
#include "game/menus/framework/menu_conventions.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

enum class CodeDirection { UP, DOWN, LEFT, RIGHT };

/// The hidden code, which docs/new_game.md gives. Start while holding `kClosingHold` after it.
constexpr std::array<CodeDirection, MenuTitleScreen::kCodeLength> kCode{
    CodeDirection::DOWN, CodeDirection::RIGHT, CodeDirection::UP,
    CodeDirection::LEFT, CodeDirection::DOWN,  CodeDirection::RIGHT};
constexpr CodeDirection kClosingHold = CodeDirection::UP;

constexpr float kFadeRate = 0.03f;  ///< Of the fade's own time, per unscaled tick.
constexpr Vec3 kStencilStart{88, -136, 1};
constexpr Vec3 kStencilEnd{0, -48, 1};
constexpr float kFadeDone = 6;

constexpr Vec2 kSparkleCentre{320, -136};
constexpr float kSparkleEveryA = 30;
constexpr float kSparkleEveryB = 40;
constexpr float kSparkleRestartMost = 10;

constexpr float kBackgroundTurn = 0.2f;  ///< Degrees per tick.
// A negative radius puts its layer on the opposite side of the circle from the other two.
constexpr float kBackgroundRadius[] = {-32, 18, 8};

constexpr float kStartDelay = -40;  ///< Outside a demonstration the press waits this much longer.
constexpr float kWipeAt = 20;
constexpr float kWipeSpeed = 32;
constexpr float kMenuAt = 60;
constexpr float kFlashDegreesPerTick = 120;
constexpr Color kHighlightColor{0, 0.9f, 1, 1};

bool IsPressed(const HXMenuInput& input, CodeDirection direction) {
    switch (direction) {
        case CodeDirection::UP: return input.up;
        case CodeDirection::DOWN: return input.down;
        case CodeDirection::LEFT: return input.left;
        case CodeDirection::RIGHT: return input.right;
    }
    return false;
}

bool IsHeld(const HXMenuInput& input, CodeDirection direction) {
    switch (direction) {
        case CodeDirection::UP: return input.upHold;
        case CodeDirection::DOWN: return input.downHold;
        case CodeDirection::LEFT: return input.leftHold;
        case CodeDirection::RIGHT: return input.rightHold;
    }
    return false;
}

void SpawnSparkle(Vec2 at, int layer) {
    if (const Ref<Sparkle> sparkle = Sparkle::SpawnSmall(at)) sparkle->object->SetLayer(layer);
}

void SetColor(const Ref<Object>& part, Color color) {
    part->Get<SpriteRenderer>()->color = color;
}

}  // namespace

DESCRIBE_CLASS(MenuTitleScreen, Component) {
    FIELDS(pfStartText, pfButton, buttonXOffset, highlight, background, screenFade, screenFadeB, sampleText);
    FIELDS(logo, versionNum, sfxStart, bgmMenu, bgmTitle, nextMenu);
}

void MenuTitleScreen::Begin() {
    const Vec3 prompt = pfStartText->Position();
    startButton = Instantiate(pfButton, {.position = Vec3(prompt.x + buttonXOffset, prompt.y + 2, 0),
                                         .parent = object,
                                         .keep = Keep::WorldPose});
    startButton->input = WhichInput::PAUSE;
    bgStart = background[0]->LocalPosition();
    versionNum->SetText(std::string(Program::Version()));

    if (HXSaveManager::demoMode) {
        for (const Ref<Object>& layer : background) layer->SetActive(false);
        screenFade->object->SetActive(false);
        screenFadeB->object->SetActive(false);
        state = &MenuTitleScreen::State_Main;
        return;
    }
    HXAudio::PlayMusic(bgmTitle, 0);
    logo[LOGO_WINGS]->SetActive(false);
    SetColor(logo[LOGO_WINGS_TOP], kWhite);
    logo[LOGO_WINGS_L]->SetLocalScale(0, 1, 1);
    logo[LOGO_WINGS_R]->SetLocalScale(0, 1, 1);
    logo[LOGO_CREST]->SetActive(false);
    SetColor(logo[LOGO_CREST_TOP], kWhite);
    logo[LOGO_CREST_STENCIL]->SetLocalPosition(kStencilStart);
    sampleText->SetActive(false);
    state = &MenuTitleScreen::State_Fade;
}

void MenuTitleScreen::Tick() {
    FlowSparkles();
    CircleBackground();
    if (MenuStep()) state.Run(*this);
}

void MenuTitleScreen::FlowSparkles() {
    sparkleTimerA += HXStage::deltaTime;
    sparkleTimerB += HXStage::deltaTime;
    const Vec2 centre = Vec2(object->Position()) + kSparkleCentre;
    if (sparkleTimerA > kSparkleEveryA) {
        // A restart of 0 to 10 varies the gaps, here about 20 to 30 ticks, and 30 to 40 for the
        // second timer.
        sparkleTimerA = Random::Float(0, kSparkleRestartMost);
        SpawnSparkle(centre + Vec2{Random::Float(-240, 240), Random::Float(-30, 30)}, object->Layer());
    }
    if (sparkleTimerB > kSparkleEveryB) {
        sparkleTimerB = Random::Float(0, kSparkleRestartMost);
        SpawnSparkle(centre + Vec2{Random::Float(-50, 50), Random::Float(-80, 30)}, object->Layer());
    }
}

void MenuTitleScreen::CircleBackground() {
    bgOffset += kBackgroundTurn * HXStage::deltaTime;
    // A full turn takes 1800 ticks; taking off 360 keeps the angle small without a jump in the
    // layers.
    if (bgOffset >= 360) bgOffset -= 360;
    const Vec2 round{CosDeg(bgOffset), SinDeg(bgOffset)};
    // Only the first layer circles round the place it was given; the others circle round their
    // parent's origin.
    background[0]->SetLocalPosition(bgStart + Vec3(round * kBackgroundRadius[0], 0));
    background[1]->SetLocalPosition(Vec3(round * kBackgroundRadius[1], 0));
    background[2]->SetLocalPosition(Vec3(round * kBackgroundRadius[2], 0));
}

// The screen rises out of black into white, the white falls away from the sky, and the logo's wings
// open out of white light, then the crest slides into them. A press shows it all at once and starts: on a
// slow machine the fade alone can last many seconds.
void MenuTitleScreen::State_Fade() {
    const HXMenuInput& input = HXStage::menuInput;
    const bool pressed = input.confirm || input.cancel;
    genericTimer = pressed ? kFadeDone : genericTimer + kFadeRate * HXStage::frame;
    const float t = genericTimer;
    // Up to 1 the first cover goes from black to white, and up to 1.5 the second comes up to half
    // grey. After that the first clears by 2.5, while the second reaches white at 2 and clears by
    // 3.5.
    if (t <= 1) {
        screenFade->color = {t, t, t, 1};
    } else if (t <= 1.5f) {
        screenFadeB->color = {t - 1, t - 1, t - 1, 1};
    } else {
        screenFade->color = {1, 1, 1, 2.5f - t};
        screenFadeB->color = {t - 1, t - 1, t - 1, 1.75f - 0.5f * t};
    }
    AssembleLogo(t);
    if (t >= kFadeDone) {
        screenFade->object->SetActive(false);
        genericTimer = 0;
        state = &MenuTitleScreen::State_Main;
        // Uses the same press, so that one is enough to start. It comes after `state` is set,
        // because State_Main puts State_Go there.
        if (pressed) State_Main();
    }
}

// Depends on `t` alone, with its growth capped at 1, so the jump to 6 on a press gives the
// finished logo in one call. The wings spread from 3.25 to 3.75, half open at 3.5, and their white
// clears by 4.75; the crest slides from 4.5 to 5 and its white clears by 6.
void MenuTitleScreen::AssembleLogo(float t) {
    if (t >= 3.25f) {
        const float m = Min(2 * t - 6.5f, 1.0f);
        logo[LOGO_WINGS_L]->SetLocalScale(m, 1, 1);
        logo[LOGO_WINGS_R]->SetLocalScale(m, 1, 1);
        if (m >= 1) logo[LOGO_WINGS]->SetActive(true);
        SetColor(logo[LOGO_WINGS_TOP], {1, 1, 1, 1 - Max(t - 3.75f, 0.0f)});
    }
    if (t >= 4.5f) {
        const float m = Min(2 * t - 9, 1.0f);
        logo[LOGO_CREST_STENCIL]->SetLocalPosition(kStencilStart + (kStencilEnd - kStencilStart) * m);
        if (m >= 1) logo[LOGO_CREST]->SetActive(true);
        SetColor(logo[LOGO_CREST_TOP], {1, 1, 1, 1 - Max(t - 5, 0.0f)});
    }
}

void MenuTitleScreen::State_Main() {
    const HXMenuInput& input = HXStage::menuInput;
    if (!HXSaveManager::demoMode) WatchCode();
    if (!input.confirm && !input.cancel) return;

    // Raises the count past the code's length, which is what State_Go tests; WatchCode alone stops
    // at 6.
    if (debugStep == kCodeLength && IsHeld(input, kClosingHold)) debugStep = kCodeLength + 1;
    HXAudio::PlaySfx(sfxStart);
    HXAudio::FadeMusic();
    // Counting from -40, the wipe at 20 comes 60 ticks after the press and the menu after 100; a
    // demonstration begins at 0 and takes 60, with no wipe.
    genericTimer = HXSaveManager::demoMode ? 0 : kStartDelay;
    state = &MenuTitleScreen::State_Go;
}

void MenuTitleScreen::WatchCode() {
    const HXMenuInput& input = HXStage::menuInput;
    // Once complete the code can't be undone, so the up press for the closing hold is not taken as
    // a mistake.
    if (debugStep >= kCodeLength) return;
    const bool anyPressed = input.up || input.down || input.left || input.right;
    if (!anyPressed) return;
    const CodeDirection next = kCode[debugStep];
    // The sum counts the directions pressed in this tick, so the right one together with another
    // fails.
    const bool onlyNext = IsPressed(input, next) && (input.up + input.down + input.left + input.right) == 1;
    if (!onlyNext) {
        // The wrong press is not tried as a new start: down twice leaves 0, and down must come
        // again.
        debugStep = 0;
        return;
    }
    ++debugStep;
    if (debugStep == kCodeLength) HXAudio::PlaySfx(HXAudio::SFX_CHECKPOINT);
}

void MenuTitleScreen::State_Go() {
    genericTimer += HXStage::deltaTime;
    if (!HXSaveManager::demoMode && genericTimer >= kWipeAt && !startFade) {
        StartTransition(HXTransitionTypes::LOCAL_WIPE, kWipeSpeed);
        startFade = true;
    }
    if (genericTimer > kMenuAt) {
        if (debugStep > kCodeLength) HXSaveManager::ForceBadgeUnlock(kClassicBadge);
        Instantiate(nextMenu);
        HXAudio::PlayMusic(bgmMenu, 0);
        Destroy(object);
        return;
    }
    // At 120 degrees a tick the wave repeats every three ticks, at about 0.5, 0.93 and 0.07.
    const float pulse = 0.5f + 0.5f * SinDeg(kFlashDegreesPerTick * genericTimer);
    SetColor(highlight, {kHighlightColor.r, kHighlightColor.g, kHighlightColor.b, pulse});
}

}  // namespace headlong
