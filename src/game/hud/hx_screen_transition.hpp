#pragma once

#include "engine/base/enum.hpp"
#include "engine/content/scene_file.hpp"
#include "engine/math/color.hpp"
#include "engine/scene/object.hpp"

namespace headlong {

class SpriteRenderer;

/// Those ending in 2 are the second halves, which the first ones start by themselves.
enum class HXTransitionTypes {
    FADE_IN,
    FADE_OUT,
    WIPE,
    WIPE_2,
    TITLECARD,
    TITLECARD_2,
    LOCAL_WIPE,
    LOCAL_WIPE_2,
    LOCAL_FADE,
};
DESCRIBE_ENUM(HXTransitionTypes, FADE_IN, FADE_OUT, WIPE, WIPE_2, TITLECARD, TITLECARD_2, LOCAL_WIPE,
              LOCAL_WIPE_2, LOCAL_FADE)

/// What the title card needs of its sign, which derives from it.
class TitleSign : public Component {
public:
    /// Play has begun.
    virtual void Go() = 0;
};

/// What the title card needs of the stage's HUD, which derives from it.
class SlidingHud : public Component {
public:
    Vec2 hudPosition;
};

/// Draws every fade and wipe and the title card, and is the way from one scene to the next. It keeps its
/// pace through pauses and slow motion. An opening transition holds the player's controls until it ends.
class HXScreenTransition final : public Component {
public:
    static constexpr std::string_view kObjectName = "Screen Transition";
    static constexpr float kWipeSpeed = 48;

    enum State {
        STATE_FADE_IN,
        STATE_FADE_OUT,
        STATE_WIPE,
        STATE_LOAD_SCENE,
        STATE_TITLECARD,
        STATE_TITLECARD_2,
        STATE_LOCALWIPE,
        STATE_LOCALFADEOUT,
        STATE_LOCALFADEIN,
    };

    HXTransitionTypes transitionType = HXTransitionTypes::FADE_IN;
    float transitionSpeed = 1;  ///< Per tick: alpha for fades, pixels for the rest.
    SceneName sceneToLoad;      ///< After a fade-out or a wipe.
    State state = STATE_FADE_IN;

    // The title card.
    Ref<TitleSign> titleText;     ///< A template.
    Ref<Object> titleLoadingBar;  ///< A template.
    float loadingBarDuration = 75;
    Ref<SlidingHud> stageHud;
    bool enableTimeOnGo = true;

    static void Describe(Description<HXScreenTransition>& type);

    static Ref<HXScreenTransition> OfScene();
    /// The usual way out of a scene: a black wipe.
    static void WipeTo(std::string_view scene);

    void Create() override;
    void Begin() override;
    void Tick() override;

    /// Starts a transition of `transitionType`, in place of any that is running.
    void BeginTransition();
    void SetTransitionColor(float r, float g, float b) { transitionColor = {r, g, b, transitionColor.a}; }
    float GetWaitTime() const { return waitTimer; }
    /// Holds the title card for `ticks`, on whichever half of an opening shows it: the half that runs the
    /// card is a copy made as the scene begins, before what lengthens it has begun.
    void HoldTitleCardFor(float ticks);

private:
    void SetAlpha(float alpha);
    /// These two return whether they have got there.
    bool FadeTowards(float alpha);
    bool SweepTo(float x);
    void Finish();

    void FadeIn();
    void LoadAfterHold();
    void StartLoading();
    void FadeOutLocally();

    void MakeTitleCard();
    void RunTitleCard();
    void HoldStage() const;
    void SlideTitleIn() const;
    void ShowProgress() const;
    void EndTitleCard();

    Ref<SpriteRenderer> transitionRenderer;
    Color transitionColor = kClear;
    Vec3 fadeScale{1};
    Vec3 wipePos;
    float waitTimer = 0;
    float fadeDelayTimer = 0;
    Ref<HXScreenTransition> secondHalf;  ///< Of an opening in two halves, made from this one.
    bool hasStarted = false;
    Ref<TitleSign> titleTextObj;
    Ref<Object> titleLoadingBarObj;
};

}  // namespace headlong
