/*
 * Checks the screen transitions: fades, wipes and the title card, what they hold back while they
 * run, and which scene they lead to. Start sets up the scene's own transition and begins it;
 * IsIdle and FramesUntilScene serve as the conditions to step towards. Stages open with a fade-in,
 * so most tests let it finish before starting another transition.
 */
#include "game/hud/hx_screen_transition.hpp"

#include "engine/content/description.hpp"
#include "engine/platform/display.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/scenes.hpp"
#include "game/player/hx_player.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/stage_test.hpp"

namespace headlong {

class TestSign final : public TitleSign {
public:
    bool saysGo = false;
    void Go() override { saysGo = true; }
};

REGISTER_CLASS(TestSign, TitleSign);

namespace {

using enum HXTransitionTypes;

class TransitionTest : public StageTest {
protected:
    // Idle means that no transition component is enabled. This also holds when there are none at
    // all.
    static bool IsIdle() {
        return std::ranges::none_of(FindAll<HXScreenTransition>(),
                                    [](auto half) { return half->IsEnabled(); });
    }
    static void Start(HXTransitionTypes type, float speed, std::string_view scene = "") {
        const auto transition = HXScreenTransition::OfScene();
        transition->transitionType = type;
        transition->transitionSpeed = speed;
        transition->sceneToLoad = scene;
        // The fields must be in place before this call, which starts the transition with them.
        transition->BeginTransition();
    }
    int FramesUntilScene(std::string_view name) {
        return StepUntil([=] { return Scenes::CurrentName() == name; });
    }
    void LoadAndFadeIn(std::string_view objects = "") {
        LoadStage(objects);
        StepUntil(IsIdle);
    }
};

TEST_F(TransitionTest, TheFadeInHoldsTheControlsUntilItIsOver) {
    LoadStage(kHeroOnFloor);
    const HXPlayer& hero = *HXPlayer::Active().First();
    // The key is held through the whole fade, so an unchanged x of 100 proves that input was
    // withheld and not just absent.
    Hold(KeyCode::RightArrow);
    EXPECT_NEAR(StepUntil(IsIdle), 28, 1);
    EXPECT_EQ(hero.position.x, 100);
    EXPECT_GT(hero.invincibilityTime, 0);
    Step(20);
    EXPECT_GT(hero.position.x, 100);
}

TEST_F(TransitionTest, AWipeKeepsItsPaceWhilePausedAndWorksAfterALocalOne) {
    LoadAndFadeIn();
    // A local wipe comes first, to show that the same transition can be used again afterwards.
    Start(LOCAL_WIPE, 48);
    StepUntil(IsIdle);
    HXStage::SetStageRunning(false, false);
    HXScreenTransition::WipeTo("PhysicsCourse");
    EXPECT_EQ(StepUntil(Scenes::IsLoading), 27 + 10);
    FramesUntilScene("Loading");
    FramesUntilScene("PhysicsCourse");
    Step(2);
    // The pause set before the wipe must not carry over into the new scene.
    EXPECT_EQ(HXStage::deltaTime, 1);
}

TEST_F(TransitionTest, AFadeOutLeadsWhereItShould) {
    LoadAndFadeIn();
    // A name that matches no scene leads to the error menu.
    Start(FADE_OUT, 1, "No Such Scene");
    EXPECT_EQ(StepUntil(Scenes::IsLoading), 1 + 9);
    FramesUntilScene("ErrorMenu");
    StepUntil(IsIdle);

    // This name ends the program instead of loading a scene.
    Start(FADE_OUT, 1, "Quit");
    StepUntil([] { return Program::isQuitting; });
}

TEST_F(TransitionTest, ALocalFadeFlashesInTheCallersColourAndStays) {
    LoadAndFadeIn();
    const auto transition = HXScreenTransition::OfScene();
    transition->SetTransitionColor(1, 1, 1);
    Start(LOCAL_FADE, 0.25f);
    // At 0.25 a tick the cover is complete after 4 ticks. It is still pure white 5 ticks later,
    // and 4 more clear it.
    Step(4 + 5);
    EXPECT_EQ(transition->object->Get<SpriteRenderer>()->color, kWhite);
    EXPECT_EQ(StepUntil(IsIdle), 4);
    EXPECT_FALSE(Scenes::IsLoading());
}

TEST_F(TransitionTest, TheTitleCardWaitsForAnEventThenStartsTheStage) {
    // The template is defined first, because the stage below refers to it by name.
    Define("templates: {Test Sign: {TestSign: }}");
    LoadObjects(fmt::format(R"(
- template: Stage Kit
  edit:
    Screen Transition:
      HXScreenTransition: {{transitionType: TITLECARD, transitionSpeed: 32, titleText: {{template: Test Sign}}}}{})",
                            kHeroOnFloor));
    // Switched off so that the card can be seen to start the clock.
    HXStage::timeEnabled = false;
    StepUntil([] { return FindFirst<TestSign>()->object->Position().x > 310; });
    // The event begins once the sign has come past 310; for as long as it lasts, the hero gets no
    // input and the clock stays off.
    HXStage::eventIsActive = true;
    Step(200);
    const HXPlayer& hero = *HXPlayer::Active().First();
    EXPECT_FALSE(hero.inputMethod || HXStage::timeEnabled);

    HXStage::eventIsActive = false;
    EXPECT_EQ(StepUntil(IsIdle), 76);
    EXPECT_TRUE(hero.inputMethod && HXStage::timeEnabled && FindFirst<TestSign>()->saysGo);
    EXPECT_FALSE(FindObject("Title Loading Bar"));
}

TEST_F(TransitionTest, ASceneChangeNeedsAPlayerAndSendsClassicModeToItsOwnMap) {
    if (!Scenes::Exists("ClassicMenu")) Define("scenes: {ClassicMenu: [{template: Menu Kit}]}");
    LoadStage("- {template: Scene Change}");
    // Without a player the scene change removes itself and starts no transition.
    Step(100);
    EXPECT_FALSE(FindObject("Scene Change"));
    EXPECT_TRUE(IsIdle());

    LoadStage(fmt::format("{}- {{template: Scene Change}}", kHeroOnFloor));
    // The mode is set after loading but before any tick, and is still in time to decide the
    // destination.
    HXSaveManager::gameMode = HXGameMode::CLASSIC;
    // Set beforehand, so that the change of scene can be seen to clear it.
    HXStage::checkpointEnabled = true;
    FramesUntilScene("ClassicMenu");
    EXPECT_FALSE(HXStage::checkpointEnabled);
}

}  // namespace
}  // namespace headlong
