/*
 * Checks the on-screen controls in whole scenes: when they appear, which bindings they press, and
 * how a double tap skips a cutscene. Open builds a scene from the stage kit with a SkipCounter in
 * it, Finger feeds one touch and steps, and Held lists the actions that are down. The controls
 * stay hidden until a first touch, so tests that use them call ShowControls first.
 */
#include "engine/content/description.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "game/input/controls.hpp"
#include "game/input/touch/cutscene_skip_input.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"
#include "support/engine_test.hpp"

namespace headlong {
namespace {

using Phase = Input::PointerEvent::Phase;

class SkipCounter final : public Component, public CutsceneSkipper {
public:
    int skips = 0;

    // Returns true to report that the skip was carried out.
    bool SkipCutscene() override { return ++skips > 0; }
};

// Registration lets the scene description in Open create the component by its name.
REGISTER_CLASS(SkipCounter, Component);

class Touch : public EngineTest {
protected:
    void Open(std::string_view scene) {
        Define(fmt::format("scenes:\n  {}: [{{template: Stage Kit}}, {{SkipCounter: {{}}}}]", scene));
        Load(scene);
    }

    // Takes two frames, one for each phase; the double tap timing below counts on it.
    void TapAt(Vec2 point) {
        Finger(Phase::Down, point);
        Finger(Phase::Up, point);
    }

    void Finger(Phase phase, Vec2 point) {
        Input::Feed::Touch(1, phase, point);
        Step();
    }

    void ShowControls() {
        Open("Touched");
        // This touch only brings the controls up, and the wait covers their fade.
        TapAt({640, 600});
        StepSeconds(0.3f);
    }

    static Object& Overlay() { return *HXCamera::stageCamera->mobileCanvas; }
    static Ref<Object> Control(std::string_view name) { return Overlay().FindDescendant(name); }
    static Vec2 PointOn(std::string_view control, Vec2 offset = {}) {
        // The offset is added in the overlay's world units before the point is turned into screen
        // pixels.
        return Overlay().Get<Camera>()->WorldToScreen(Vec2(Control(control)->Position()) + offset);
    }
    static float Opacity() { return Control("Knob")->Get<SpriteRenderer>()->opacity; }

    static std::string Held() {
        std::string names;
        for (const KeyMapping* binding : BindingRouter::getKeysList()) {
            // Names are joined in the order of the key list, so a diagonal reads "DownLeft" and
            // not "LeftDown".
            if (binding->isPressed()) names += binding->name();
        }
        return names;
    }
};

TEST_F(Touch, ControlsShowOnlyToATouchPlayerAndNotDuringAPause) {
    Open("Meadow");
    EXPECT_EQ(Opacity(), 0);
    TapAt({640, 600});
    StepSeconds(0.25f);
    EXPECT_EQ(Opacity(), 1);

    HXStage::currentStage->SetStageRunning(false, false);
    Step();
    // The controls have not faded out yet, but they must stop reacting as soon as the stage is
    // paused.
    Finger(Phase::Down, PointOn("Jump"));
    EXPECT_EQ(Held(), "");
    StepSeconds(0.25f);
    EXPECT_EQ(Opacity(), 0);
}

TEST_F(Touch, EachButtonHoldsItsOwnBinding) {
    ShowControls();
    for (const std::string_view name : {"Jump", "Attack", "Special", "Guard", "Pause"}) {
        Finger(Phase::Down, PointOn(name));
        EXPECT_EQ(Held(), name);
        // Where the finger is lifted does not matter to a button that is held.
        Finger(Phase::Up, {});
        EXPECT_EQ(Held(), "");
    }
}

TEST_F(Touch, TheStickPressesTheDirectionsThatItLeansFarEnoughIn) {
    ShowControls();
    Finger(Phase::Down, PointOn("Stick"));
    // Leans are multiples of 60 units. In the second, 0.3 sideways is too little for Right while
    // 0.9 gives Up; in the last, the finger is far outside, and its direction is almost level, so
    // Up stays off.
    const std::pair<Vec2, std::string_view> leans[] = {
        {{0, 0}, ""}, {{0.3f, 0.9f}, "Up"}, {{-0.5f, -0.5f}, "DownLeft"}, {{6, 1}, "Right"}};
    for (const auto& [lean, held] : leans) {
        Finger(Phase::Move, PointOn("Stick", lean * 60.0f));
        EXPECT_EQ(Held(), held);
    }
    // The knob stops 33 units from the centre, however far the finger goes.
    EXPECT_NEAR(Length(Control("Knob")->Get<UiRect>()->anchoredPosition), 33, 0.01f);
}

TEST_F(Touch, AControlSwitchedOffUnderAFingerLetsGoForGood) {
    ShowControls();
    for (const std::string_view name : {"Stick", "Guard"}) {
        const Ref<Object> control = Control(name);
        // Off centre by 25, so that the stick leans and presses something; the button is wide
        // enough to be hit as well.
        Finger(Phase::Down, PointOn(name, {25, 0}));
        EXPECT_NE(Held(), "");
        control->SetActive(false);
        // Checked without a step: switching the control off must release its binding at once.
        EXPECT_EQ(Held(), "");
        Finger(Phase::Up, {});
        control->SetActive(true);
        Step(2);
        EXPECT_EQ(Held(), "");
    }
}

TEST_F(Touch, TwoQuickTapsCloseTogetherSkipACutscene) {
    Open("Cutscene_Test");
    const struct {
        int framesApart;
        float pixelsApart;
        int skips;
    } cases[] = {{25, 0, 0}, {10, 48, 0}, {24, 47, 1}};
    for (const auto& pair : cases) {
        // Keeps the last tap of one case from pairing with the first of the next.
        Step(60);
        TapAt({300, 300});
        // The first tap has used two frames, so the two touches begin exactly framesApart frames
        // apart.
        Step(pair.framesApart - 2);
        TapAt({300 + pair.pixelsApart, 300});
        EXPECT_EQ(FindFirst<SkipCounter>()->skips, pair.skips) << pair.framesApart;
    }
    TapAt({347, 300});
    EXPECT_EQ(FindFirst<SkipCounter>()->skips, 1) << "a third tap starts a new pair";
    EXPECT_EQ(Opacity(), 0);
}

TEST_F(Touch, DoubleTapsSkipNothingInAStage) {
    ShowControls();
    TapAt({640, 600});
    TapAt({640, 600});
    EXPECT_EQ(FindFirst<SkipCounter>()->skips, 0);
}

}  // namespace
}  // namespace headlong
