#pragma once

#include "engine/render/sprite.hpp"
#include "engine/scene/component.hpp"

namespace headlong {

class Animator;
class AnimatorPreInitializer;
class AudioClip;
class AudioSource;
class SpriteRenderer;

/// What the program shows first: the studio's credit fades up and away, then a little hero wanders in,
/// presses a button, and a white line sweeps open into the logo, whose swirl drops on her head and knocks
/// her away. The finished logo shines and slides off, and the title opens. Confirm skips to the shine, and
/// from there to the title.
class MenuSplashScreen final : public Component {
public:
    static constexpr int STATE_WARNING = 0;
    static constexpr int STATE_INIT = 1;
    static constexpr int STATE_PUSH_BUTTON = 2;
    static constexpr int STATE_LOGO_APPEAR = 3;
    static constexpr int STATE_GO_TO_CENTER = 4;
    static constexpr int STATE_LOOK = 5;
    static constexpr int STATE_FLY = 6;
    static constexpr int STATE_DONE = 7;
    static constexpr int STATE_CREDIT = 8;

    Ref<Object> logoBase;
    Ref<Object> logoSwirl;
    Ref<Object> whiteLine;
    Ref<Object> logoCharacter;
    Ref<Animator> characterAnimator;
    Ref<Object> logoShineBase;
    Ref<Object> logoShineEffect;
    Asset<Sprite> logoFull;
    Ref<SpriteRenderer> logoCredit;
    Ref<Object> scenery;  ///< The floor and the button, kept out of the credit's black; may be empty.
    Asset<AudioClip> sfxPushButton;
    Asset<AudioClip> sfxLogoAppear;
    Asset<AudioClip> sfxKnockAway;
    Asset<AudioClip> sfxHeavyBounce;
    Asset<AudioClip> sfxShine;
    Asset<AudioClip> vaHuh;
    Asset<AudioClip> vaScream;
    Ref<Object> nextMenu;                  ///< A template, opened at the end.
    Ref<Object> pfAnimatorPreInitializer;  ///< A template; may be empty.

    Ref<AnimatorPreInitializer> animatorPreInitializer;
    Ref<Object> targetMenu;  ///< A menu that it waits for before it goes on.
    Ref<AudioSource> voiceChannel;
    Vec3 characterPosition;  ///< Local.
    float timer = 0;         ///< Ticks in the current step.
    Vec3 logoVelocity;       ///< Pixels per tick.
    Vec3 characterVelocity;
    bool flag = false;        ///< The current voice line has played.
    float sparkleTimer = 99;  ///< Sparkles flow while it is below 30.
    int state = STATE_CREDIT;

    static void Describe(Description<MenuSplashScreen>& type);

    void Create() override;
    void Begin() override;
    void Tick() override;

    /// The skip, on a confirm or jump press.
    void CancelOption();

private:
    void NextState();
    void ShowCredit();
    void WalkToButton();
    void PushButton();
    void OpenLogo();
    void SweepLine(Object& line);
    void WalkToCentre();
    void LookAround();
    void Fly();
    void Land();
    void SlideAway();
    void FinishLogo();
    void StartWarmUp();
    void FlowSparkles();
    void Say(const Asset<AudioClip>& line);
    void ShowShine();

    bool hasWarmedUp = false;
};

}  // namespace headlong
