#include "game/hud/menus/menu_cutscene_pause.hpp"

#include "engine/content/description.hpp"
#include "engine/input/input.hpp"
#include "game/hud/elements/menu_option.hpp"
#include "game/hud/menus/skippable_scene.hpp"
#include "support/stage_test.hpp"

namespace headlong {

/// A scripted scene that plays until it is skipped.
class TestCutscene final : public SkippableScene {
public:
    // Set directly by the tests. While it is false the scene neither offers a skip nor accepts
    // one.
    bool playing = false;
    int skips = 0;

    bool IsSkippable() const override { return playing; }
    bool SkipScene() override {
        // A refused skip is not counted, so skips stays at 0 for a scene that was idle.
        if (!playing) return false;
        ++skips;
        playing = false;
        return true;
    }
};

// Lets the scene text below create this component by its class name.
REGISTER_CLASS(TestCutscene, SkippableScene);

namespace {

constexpr KeyCode kPause = KeyCode::Return;

class CutscenePauseTest : public StageTest {
protected:
    void Open(std::string_view kit = "Cutscene Kit") {
        // Doubled braces come out of fmt as single ones, so the lone pair after "template:" is the
        // one place where kit goes in.
        LoadObjects(fmt::format(R"(
- {{template: {}}}
- {{name: Event A, TestCutscene: }}
- {{name: Event B, TestCutscene: }}
- {{template: Cutscene Pause Menu, name: Skipper, MenuCutscenePause: {{targetEvents: [Event A, Event B]}}}})",
                                kit));
        StepUntil([] { return HXStage::objectsRegistered; });
        Step(60);
        menu = FindObject<MenuCutscenePause>("Skipper");
        eventA = FindObject<TestCutscene>("Event A");
        eventB = FindObject<TestCutscene>("Event B");
    }
    // The menu slides rather than switching off: x is 0 when open and kHiddenX when away.
    bool IsShown() const { return menu->object->LocalPosition().x == 0; }

    Ref<MenuCutscenePause> menu;
    Ref<TestCutscene> eventA;
    Ref<TestCutscene> eventB;
};

TEST_F(CutscenePauseTest, PausingDoesNothingUntilSomethingSkippablePlays) {
    Open();
    EXPECT_EQ(menu->object->LocalPosition().x, MenuCutscenePause::kHiddenX);
    EXPECT_FALSE(FindObject("Hud Pause Menu", Inactive::Include));
    Press(kPause);
    Press(KeyCode::Escape);
    EXPECT_FALSE(HXStage::IsPaused() || IsShown());

    // Event B is second in targetEvents, so the menu must look past the idle Event A to find it.
    eventB->playing = true;
    Press(kPause);
    EXPECT_TRUE(HXStage::IsPaused() && IsShown());
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Menu Slider"), 1);
    EXPECT_TRUE(menu->menuOptions[MenuCutscenePause::kResume]->selected);
}

TEST_F(CutscenePauseTest, TheFirstOpeningWaitsAndLaterOnesAnswerAtOnce) {
    Open();
    eventB->playing = true;
    Press(kPause);
    // These presses land while genericTimer is still running, so none of them takes the
    // highlighted Resume.
    for (int tick = 0; tick < 14; ++tick) Press(KeyCode::Z);
    EXPECT_TRUE(HXStage::IsPaused());
    StepUntil([&] { return menu->genericTimer <= 0; });
    Press(KeyCode::Z);
    EXPECT_FALSE(HXStage::IsPaused() || IsShown());
    EXPECT_EQ(eventB->skips, 0);

    // Pausing twice resumes.
    Press(kPause);
    // No wait for the timer here: after the first opening, the menu answers the very next press.
    Press(kPause);
    EXPECT_FALSE(HXStage::IsPaused() || IsShown());

    // Skipping ends only what plays.
    Press(kPause);
    Press(KeyCode::DownArrow);
    EXPECT_EQ(menu->menuSelection, MenuCutscenePause::kSkip);
    // The pause key takes the highlighted option, which is why it resumed above and skips here.
    Press(kPause);
    EXPECT_EQ(eventB->skips, 1);
    EXPECT_EQ(eventA->skips, 0);
    EXPECT_FALSE(HXStage::IsPaused() || IsShown());
    // The highlight returns to Resume, so the next opening does not start on Skip.
    EXPECT_EQ(menu->menuSelection, MenuCutscenePause::kResume);
}

TEST_F(CutscenePauseTest, WhileThereIsSomethingToSkipTheStagesOwnPauseMenuStaysShut) {
    // This kit brings the stage's own pause menu, which the default kit lacks, so two menus could
    // answer the same key.
    Open("Stage Kit");
    const auto stageMenu = FindObject("Hud Pause Menu", Inactive::Include);
    eventA->playing = true;
    Step();
    Press(kPause);
    EXPECT_TRUE(HXStage::IsPaused() && IsShown());
    EXPECT_FALSE(stageMenu->IsActive());
    Step(40);
    // Resume is still highlighted, so this closes the menu and leaves Event A playing.
    Press(kPause);

    eventA->playing = false;
    Step(2);
    Press(kPause);
    EXPECT_TRUE(HXStage::IsPaused());
    EXPECT_TRUE(stageMenu->IsActive());
    EXPECT_FALSE(IsShown());
}

TEST_F(CutscenePauseTest, ADoubleTapSkipsWithoutTheMenu) {
    Define(
        "scenes: {Cutscene_Test: [{template: Cutscene Kit}, {name: Event, TestCutscene: }, "
        "{template: Cutscene Pause Menu, name: Skipper, MenuCutscenePause: {targetEvents: [Event]}}]}");
    Load("Cutscene_Test");
    StepUntil([] { return HXStage::objectsRegistered; });
    Step(60);
    const auto event = FindObject<TestCutscene>("Event");
    const auto doubleTap = [&] {
        // One tick down and one tick up per tap, so the pair spans four ticks. The 30 ticks
        // afterwards keep one pair from running into the next.
        for (int tap = 0; tap < 2; ++tap) {
            Input::Feed::Touch(1, Input::PointerEvent::Phase::Down, {300, 300});
            Step();
            Input::Feed::Touch(1, Input::PointerEvent::Phase::Up, {300, 300});
            Step();
        }
        Step(30);
    };
    doubleTap();
    EXPECT_EQ(event->skips, 0);
    event->playing = true;
    doubleTap();
    EXPECT_EQ(event->skips, 1);
    EXPECT_FALSE(FindObject<MenuCutscenePause>("Skipper")->object->LocalPosition().x == 0);
}

}  // namespace
}  // namespace headlong
