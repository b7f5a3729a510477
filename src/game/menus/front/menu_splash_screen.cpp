/*
 * Plays the opening sequence as numbered steps: Tick advances `timer`, runs the method of the
 * current `state`, then lets CancelOption and FlowSparkles work. Steps hand on through NextState,
 * which adds one and clears `timer`, so the STATE_ numbers from init to fly must stay in the order
 * of play. The natural end in Land and a skip in CancelOption meet in FinishLogo, which sets up
 * the finished picture. SlideAway then opens `nextMenu` and destroys this object.
 * `characterPosition` holds where the character belongs; the steps change it, and Tick writes it
 * to her object.
 */
#include "game/menus/front/menu_splash_screen.hpp"

#include "engine/animation/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "engine/math/scalar.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/items/effects/scatter.hpp"
#include "game/items/effects/sparkle.hpp"
#include "game/menus/framework/menu_conventions.hpp"
#include "game/menus/framework/menu_spawner.hpp"
#include "game/runtime/animator_pre_initializer.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

// The credit rises from black with its blue ahead, holds, and sinks again with its blue behind.
constexpr float kCreditRedGreenRise = 60;
constexpr float kCreditBlueRise = 30;
constexpr float kCreditFadeStart = 240;
constexpr float kCreditBlueFadeStart = 270;
constexpr float kCreditEnd = 300;

constexpr float kWalkSpeed = 4;
constexpr float kButtonX = 88;
constexpr float kButtonPressTicks = 135;

constexpr float kLineSpeed = 16;
constexpr float kLineEnd = 320;
constexpr float kLineTipOffset = 320;  ///< From the line's middle to its leading end.
constexpr float kLineSparkleScatter = 8;
constexpr float kLineThickening = 0.2f;
constexpr float kLineFastThickening = 0.8f;
constexpr float kLineOpenScale = 10;
// At 0.03 a tick the line is fully clear after about 33 ticks, just inside the 35 of the hold.
constexpr float kLineFade = 0.03f;
constexpr float kLineHoldTicks = 35;

constexpr float kSurpriseStart = 20;
constexpr float kSurpriseEnd = 80;
constexpr float kCentreWalkSpeed = 5;
constexpr float kCentreX = 304;

constexpr float kLookBackStart = 20;
constexpr float kLookBackEnd = 50;
constexpr float kLookAheadEnd = 60;
constexpr float kSwirlFallSpeed = 16;
constexpr float kSwirlSpin = -15;  ///< Degrees per tick of the step.
constexpr float kSwirlDropHeight = 1280;
constexpr Vec3 kSwirlKick{0, 12, 0};
constexpr Vec3 kCharacterKick{-8, 6, 0};
constexpr float kSwirlGravity = 0.7f;
constexpr float kCharacterGravity = 0.35f;
constexpr float kBounce = -0.5f;
constexpr float kSettleAfter = 60;

constexpr float kShineEnd = 1112;
constexpr float kShineSpeed = 24;
constexpr float kLogoSlideSpeed = 24;
constexpr float kLogoSlideAfter = 80;
constexpr float kMenuAfter = 140;

constexpr float kSparkleFlowTicks = 30;
constexpr float kSparkleEvery = 4;
constexpr Vec2 kSparkleCentre{320, -180};
constexpr Vec2 kSparkleSpread{256, 50};

void SetRendererOn(const Ref<Object>& part, bool on) {
    part->Get<SpriteRenderer>()->SetEnabled(on);
}

void MoveLocal(Object& part, Vec3 by) {
    part.SetLocalPosition(part.LocalPosition() + by);
}

}  // namespace

DESCRIBE_CLASS(MenuSplashScreen, Component) {
    FIELDS(logoBase, logoSwirl, whiteLine, logoCharacter, characterAnimator, logoShineBase, logoShineEffect);
    FIELDS(logoFull, logoCredit, sfxPushButton, sfxLogoAppear, sfxKnockAway, sfxHeavyBounce, sfxShine);
    FIELDS(vaHuh, vaScream, nextMenu, pfAnimatorPreInitializer, scenery);
}

void MenuSplashScreen::Create() {
    SetRendererOn(logoBase, false);
    SetRendererOn(logoSwirl, false);
    SetRendererOn(logoShineBase, false);
    logoShineEffect->SetActive(false);
    if (scenery) scenery->SetActive(false);
}

void MenuSplashScreen::Begin() {
    characterPosition = logoCharacter->LocalPosition();
    // At 16 pixels a tick this height takes 80 ticks to fall, if the swirl was placed level with
    // the base.
    MoveLocal(*logoSwirl, {0, kSwirlDropHeight, 0});
    const Ref<Object> voice = CreateObject("Voice", object);
    voiceChannel = voice->Add<AudioSource>();
    voiceChannel->volume = HXSaveManager::volumeVoices;
    state = STATE_CREDIT;
}

void MenuSplashScreen::Tick() {
    if (!HXStage::IsPaused()) HXStage::UpdateMenuInput(false);
    if (!targetMenu) timer += HXStage::deltaTime;
    // Written before the step runs, so a move made in this tick shows in the next.
    logoCharacter->SetLocalPosition(characterPosition);

    switch (state) {
        case STATE_WARNING:
            if (!targetMenu) state = STATE_CREDIT;
            break;
        case STATE_CREDIT: ShowCredit(); break;
        case STATE_INIT: WalkToButton(); break;
        case STATE_PUSH_BUTTON: PushButton(); break;
        case STATE_LOGO_APPEAR: OpenLogo(); break;
        case STATE_GO_TO_CENTER: WalkToCentre(); break;
        case STATE_LOOK: LookAround(); break;
        case STATE_FLY: Fly(); break;
        case STATE_DONE: SlideAway(); break;
        default: break;
    }
    // Credit is 8 and done is 7, so neither is in this range: the credit handles its own press,
    // and a logo that is finished can't be finished twice.
    if (state >= STATE_INIT && state <= STATE_FLY) CancelOption();
    FlowSparkles();
}

void MenuSplashScreen::NextState() {
    ++state;
    timer = 0;
}

void MenuSplashScreen::ShowCredit() {
    const HXMenuInput& input = HXStage::menuInput;
    const float t = timer;
    // At tick 15 red and green are at 0.25 and blue at 0.5; a press then moves `timer` to 285,
    // where the fade-out gives the same values. From tick 60 on, a press goes to 240, the start of
    // the fade.
    if (t < kCreditFadeStart) {
        const float redGreen = Min(t / kCreditRedGreenRise, 1.0f);
        logoCredit->color = {redGreen, redGreen, Min(t / kCreditBlueRise, 1.0f), 1};
        // Into the fade-out, at the point that is as bright as the credit is now.
        if (input.confirm || input.jumpPress) timer = Max(kCreditEnd - t, kCreditFadeStart);
    } else {
        const float redGreen = 1 - Max((t - kCreditFadeStart) / (kCreditEnd - kCreditFadeStart), 0.0f);
        const float blue = 1 - Max((t - kCreditBlueFadeStart) / (kCreditEnd - kCreditBlueFadeStart), 0.0f);
        logoCredit->color = {redGreen, redGreen, blue, 1};
    }
    if (timer <= kCreditEnd) return;
    // Set outright, because the credit's number is 8 and NextState would go to 9. `timer` can keep
    // its count: WalkToButton does not read it, and clears it through NextState when it ends.
    state = STATE_INIT;
    if (scenery) scenery->SetActive(true);
}

void MenuSplashScreen::WalkToButton() {
    characterAnimator->Play("Walking");
    characterPosition.x += kWalkSpeed * HXStage::deltaTime;
    if (characterPosition.x >= kButtonX) {
        characterAnimator->Play("PushButton");
        NextState();
    }
}

void MenuSplashScreen::PushButton() {
    if (timer <= kButtonPressTicks) return;
    HXAudio::PlaySfx(sfxPushButton);
    NextState();
}

// Works in three phases told apart by the line itself: short of x 320 it sweeps, below a height
// scale of 10 it opens, and after that it fades over the logo.
void MenuSplashScreen::OpenLogo() {
    Object& line = *whiteLine;
    if (line.LocalPosition().x < kLineEnd) {
        SweepLine(line);
        return;
    }
    const Vec3 scale = line.LocalScale();
    line.SetLocalScale(scale.x, scale.y + kLineThickening * HXStage::deltaTime, scale.z);
    if (line.LocalScale().y < kLineOpenScale) {
        // Together with the slow growth this makes 1.0 a tick until the scale reaches 10, then 0.2
        // alone as the line fades. Clearing `timer` each time lets the fade start from full white.
        line.SetLocalScale(scale.x, line.LocalScale().y + kLineFastThickening * HXStage::deltaTime, scale.z);
        timer = 0;
        return;
    }
    SetRendererOn(logoBase, true);
    SetRendererOn(logoSwirl, true);
    line.Get<SpriteRenderer>()->color = {1, 1, 1, 1 - kLineFade * timer};
    // Held at zero until the line goes, so the full 30 ticks of sparkles are still to come
    // afterwards.
    sparkleTimer = 0;
    if (timer > kLineHoldTicks) {
        line.SetActive(false);
        NextState();
    }
}

void MenuSplashScreen::SweepLine(Object& line) {
    const Vec3 at = line.LocalPosition();
    // The cap makes the last step land on 320 exactly, and the sound plays once, because OpenLogo
    // stops calling here from then on.
    const float x = Min(at.x + kLineSpeed * HXStage::deltaTime, kLineEnd);
    line.SetLocalPosition(x, at.y, at.z);
    if (x >= kLineEnd) HXAudio::PlaySfx(sfxLogoAppear);
    const Vec2 tip{x + kLineTipOffset + Random::Float(-kLineSparkleScatter, kLineSparkleScatter),
                   at.y + Random::Float(-kLineSparkleScatter, kLineSparkleScatter)};
    if (const Ref<Sparkle> sparkle = Sparkle::SpawnSmall(tip)) sparkle->object->SetLayer(object->Layer());
}

void MenuSplashScreen::WalkToCentre() {
    if (timer > kSurpriseStart && timer <= kSurpriseEnd) {
        characterAnimator->Play("Surprised");
        // `flag` keeps the voice line from repeating on each tick of the window, and stays true as
        // LookAround's sign that the scream is still to come.
        if (!flag) Say(vaHuh);
        flag = true;
    } else if (timer > kSurpriseEnd) {
        characterAnimator->Play("Walking");
        characterPosition.x += kCentreWalkSpeed * HXStage::deltaTime;
        if (characterPosition.x >= kCentreX) {
            characterPosition.x = kCentreX;
            characterAnimator->Play("Idle");
            NextState();
        }
    }
}

void MenuSplashScreen::LookAround() {
    Object& character = *logoCharacter;
    if (timer <= kLookBackStart) return;
    if (timer <= kLookBackEnd) {
        character.SetLocalScale(-1, 1, 1);
        return;
    }
    character.SetLocalScale(1, 1, 1);
    if (timer <= kLookAheadEnd) return;

    if (flag) Say(vaScream);
    flag = false;
    characterAnimator->Play("Scream");
    Object& swirl = *logoSwirl;
    const Vec3 at = swirl.LocalPosition();
    const float landing = logoBase->LocalPosition().y;
    swirl.SetLocalAngle(kSwirlSpin * timer);
    swirl.SetLocalPosition(at.x, Max(at.y - kSwirlFallSpeed * HXStage::deltaTime, landing), at.z);
    if (swirl.LocalPosition().y > landing) return;
    logoVelocity = kSwirlKick;
    characterVelocity = kCharacterKick;
    characterAnimator->Play("Hit1");
    // Clears `timer`, from which Fly takes both the spin and the time to settle.
    NextState();
    HXAudio::PlaySfx(sfxKnockAway);
}

void MenuSplashScreen::Fly() {
    Object& swirl = *logoSwirl;
    swirl.SetLocalAngle(kSwirlSpin * timer);
    MoveLocal(swirl, logoVelocity * HXStage::deltaTime);
    characterPosition += characterVelocity * HXStage::deltaTime;
    logoVelocity.y -= kSwirlGravity * HXStage::deltaTime;
    characterVelocity.y -= kCharacterGravity * HXStage::deltaTime;
    if (logoVelocity.y < 0 && swirl.LocalPosition().y <= logoBase->LocalPosition().y) Land();
}

// Called at each touchdown. At one tick a frame the swirl comes down at ticks 36 and 56 of the
// flight, each bounce giving back half its speed, and at 68, past the 60 of `kSettleAfter`, it
// settles.
void MenuSplashScreen::Land() {
    if (timer > kSettleAfter) {
        FinishLogo();
        HXAudio::PlaySfx(sfxShine);
        StartWarmUp();
        return;
    }
    Object& swirl = *logoSwirl;
    const Vec3 at = swirl.LocalPosition();
    swirl.SetLocalPosition(at.x, logoBase->LocalPosition().y, at.z);
    logoVelocity.y *= kBounce;
    HXAudio::PlaySfx(sfxHeavyBounce);
}

// May be reached from any step from init to fly, so it sets each part itself: after an early skip
// the base has not been shown yet and the swirl is still up in the air.
void MenuSplashScreen::FinishLogo() {
    logoBase->Get<SpriteRenderer>()->sprite = logoFull;
    SetRendererOn(logoBase, true);
    logoSwirl->SetActive(false);
    logoCharacter->SetActive(false);
    logoVelocity = characterVelocity = Vec3(0);
    ShowShine();
    timer = 0;
    sparkleTimer = 0;
    state = STATE_DONE;
}

void MenuSplashScreen::ShowShine() {
    SetRendererOn(logoShineBase, true);
    logoShineEffect->SetActive(true);
}

void MenuSplashScreen::SlideAway() {
    Object& shine = *logoShineEffect;
    if (shine.LocalPosition().x < kShineEnd) {
        MoveLocal(shine, {kShineSpeed * HXStage::deltaTime, 0, 0});
        // Holds back the logo's slide until the shine has crossed, while `timer` goes on counting.
        return;
    }
    if (timer > kLogoSlideAfter) MoveLocal(*logoBase, {kLogoSlideSpeed * HXStage::deltaTime, 0, 0});
    if (timer > kMenuAfter) {
        StartTransition(HXTransitionTypes::FADE_IN, MenuSpawner::kFadeSpeed);
        Instantiate(nextMenu);
        Destroy(object);
    }
}

// The line and the running sounds are stopped here, as FinishLogo leaves them alone.
void MenuSplashScreen::CancelOption() {
    const HXMenuInput& input = HXStage::menuInput;
    if (!input.confirm && !input.jumpPress) return;
    whiteLine->SetActive(false);
    HXAudio::StopSfx();
    FinishLogo();
    StartWarmUp();
}

void MenuSplashScreen::StartWarmUp() {
    if (hasWarmedUp || !pfAnimatorPreInitializer) return;
    hasWarmedUp = true;
    const Ref<Object> warmUp = Instantiate(pfAnimatorPreInitializer);
    animatorPreInitializer = warmUp->Get<AnimatorPreInitializer>();
    if (animatorPreInitializer) animatorPreInitializer->BeginInitialization();
}

void MenuSplashScreen::FlowSparkles() {
    if (sparkleTimer >= kSparkleFlowTicks) return;
    sparkleTimer += HXStage::deltaTime;
    // Passes while the remainder is under 1: at one tick a frame the counts 4, 8 and so on to 28
    // give a sparkle each. At half a tick a frame 4 and 4.5 both pass, so shorter frames make
    // more.
    if (Remainder(sparkleTimer, kSparkleEvery) >= 1) return;
    const Vec2 centre = Vec2(object->Position()) + kSparkleCentre;
    const Vec2 at = centre + Scatter(kSparkleSpread);
    if (const Ref<Sparkle> sparkle = Sparkle::Spawn(at)) sparkle->object->SetLayer(object->Layer());
}

void MenuSplashScreen::Say(const Asset<AudioClip>& line) {
    if (line) voiceChannel->PlayOneShot(line);
}

}  // namespace headlong
