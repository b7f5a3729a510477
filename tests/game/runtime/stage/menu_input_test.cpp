/*
 * Feeds keys, pad buttons, axes and touches to a paused stage and checks the shared menu input
 * record frame by frame. The fixture pauses the stage, and FramesWith steps it and notes the
 * frames in which one signal of the record is set. The tests pin down repeat timing, which inputs
 * share a meaning, and where a touch turns from tap to swipe.
 */
#include "engine/input/input.hpp"
#include "game/input/controls.hpp"
#include "game/runtime/hx_stage.hpp"
#include "support/stage_test.hpp"

namespace headlong {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A paused stage, which refreshes the record in every frame.
class MenuInput : public StageTest {
protected:
    MenuInput() {
        LoadStage();
        // The menu pointer is shared by the stages, so one is created just when none is there.
        if (!HXStage::pauseMenuObj) HXStage::pauseMenuObj = CreateObject("Hud Pause Menu");
        Step(60);
        HXStage::currentStage->SetStageRunning(false, false);
    }

    // The signal is taken by reference, so it is read afresh after each step. The extra update in
    // every frame must neither swallow a press nor give it twice.
    std::vector<int> FramesWith(const bool& signal, int frames) {
        std::vector<int> found;
        for (int frame = 0; frame < frames; ++frame) {
            Step();
            HXStage::UpdateMenuInput(false);  // As a second menu would.
            if (signal) found.push_back(frame);
        }
        return found;
    }

    const HXMenuInput& input = HXStage::menuInput;
};

TEST_F(MenuInput, AHeldDirectionRepeatsUntilItsOppositeCancelsIt) {
    Hold(KeyCode::D);
    // A held direction counts at once and then every 16 frames.
    EXPECT_THAT(FramesWith(input.right, 40), ElementsAre(0, 16, 32));
    Hold(KeyCode::LeftArrow);
    EXPECT_THAT(FramesWith(input.rightHold, 20), IsEmpty());
    Release(KeyCode::D);
    // The left key was held all along; letting go of its opposite makes it count as a new press.
    EXPECT_THAT(FramesWith(input.left, 5), ElementsAre(0));
}

TEST_F(MenuInput, ThePauseButtonOpensAMenuThatIgnoresADirectionAlreadyHeld) {
    HXStage::currentStage->SetStageRunning(true, false);
    Hold(KeyCode::DownArrow);
    Input::Feed::PadButton(1, 10, true);
    Step();
    ASSERT_TRUE(HXStage::IsPaused());
    // The press was swallowed by the step that opened the menu, so the first repeat comes 16 steps
    // after that one, which is frame 15 here.
    EXPECT_THAT(FramesWith(input.down, 20), ElementsAre(15));
}

TEST_F(MenuInput, ConfirmAndCancelHaveTheirKeysButAClickNeverCancels) {
    // Attack gets a key and a mouse button. The key also cancels in the table below, while the
    // button gives the attack press alone.
    BindingRouter::setKey("Attack", KeyCode::X, MouseButton::Right);
    const struct {
        KeyCode key;
        bool confirm, cancel, pause, attack;
    } cases[] = {
        {KeyCode::Z, true, false, false, false},      {KeyCode::Return, true, false, true, false},
        {KeyCode::Escape, false, true, false, false}, {KeyCode::X, false, true, false, true},
        {KeyCode::Mouse1, false, false, false, true},
    };
    for (const auto& each : cases) {
        Tap(each.key);
        EXPECT_THAT((std::vector{input.confirm, input.cancel, input.pause, input.attackPress}),
                    ElementsAre(each.confirm, each.cancel, each.pause, each.attack))
            << KeyCodeName(each.key);
    }
}

TEST_F(MenuInput, ATriggerDoesAllThatAButtonWould) {
    BindingRouter::setKey("Attack", Controls::customInputFromString("Joystick Axis 4 (+)"));
    BindingRouter::setKey("Pause", Controls::customInputFromString("Joystick Axis 5 (+)"));
    Input::Feed::PadAxis(1, 4, 1);
    Input::Feed::PadAxis(1, 5, 1);
    Step();
    // An axis pushed all the way counts as a press, with the same second meanings as a button:
    // attack also cancels and pause also confirms.
    EXPECT_TRUE(input.attackPress && input.cancel);
    EXPECT_TRUE(input.pause && input.confirm);
}

TEST_F(MenuInput, ATapConfirmsAndASwipeIsOnePressOfItsDirection) {
    using Phase = Input::PointerEvent::Phase;
    const struct {
        Vec2 stroke;
        // A reference, so each row names the live field of the record and not its value when the
        // table was made.
        const bool& signal;
        bool isGiven;
    } cases[] = {
        {{23, 0}, input.confirm, true}, {{24, 0}, input.confirm, false}, {{47, 0}, input.right, false},
        {{48, 0}, input.right, true},   {{-60, 20}, input.left, true},   {{40, 40}, input.up, true},
        {{40, -40}, input.down, true},
    };
    for (const auto& each : cases) {
        Input::Feed::Touch(1, Phase::Down, {300, 300});
        Step();
        Input::Feed::Touch(1, Phase::Up, Vec2(300, 300) + each.stroke);
        EXPECT_EQ(FramesWith(each.signal, 20), each.isGiven ? std::vector{0} : std::vector<int>())
            << each.stroke.x << ", " << each.stroke.y;
    }
}

}  // namespace
}  // namespace headlong
