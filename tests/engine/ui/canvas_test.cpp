/*
 * Tests which control receives a touch or mouse press, and what it hears until the release. Touch
 * feeds one event and steps a frame, probes write down the calls they get, and Heard returns that
 * record and empties it, so each check covers only what came since the last. The button reports
 * through its onClick to a separate probe named Clicks. Other tests read the layout and the fading
 * of groups from the same scene.
 */
#include "engine/content/description.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/display.hpp"
#include "engine/ui/ui_button.hpp"
#include "support/engine_test.hpp"

namespace headlong {
namespace {

using Phase = Input::PointerEvent::Phase;

// Only x is written down, since the tests tell presses apart by x alone.
class PointerProbe final : public PointerTarget {
public:
    std::string heard;

    static void Describe(Description<PointerProbe>& type);

    void OnPointerDown(Vec2 point) override { heard += fmt::format("down {} ", point.x); }
    void OnDrag(Vec2 point) override { heard += fmt::format("drag {} ", point.x); }
    void OnPointerUp(Vec2 point) override { heard += fmt::format("up {} ", point.x); }
    void Click() { heard += "click "; }
};

DESCRIBE_CLASS(PointerProbe, Component) {
    // Lets the button's onClick in the scene below call Click by its name.
    EVENTS(Click);
}

/// On the screen the stick covers x 0 to 200, and the button 1180 to 1280 in front of a wider panel.
class CanvasTest : public EngineTest {
protected:
    CanvasTest() {
        Display::SetResolution(1280, 720, false);
        Define(R"(
sprites: {Test Square: {size: [50, 50], outline: 0, svg: '<path d="M-25-25h50v50h-50z" fill="#00ff00"/>'}}
)");
        // At 720 pixels high one canvas unit covers two pixels, so the button, 50 units wide and
        // centred 25 from the right edge, spans 1180 to 1280. The panel's 200 units reach from 880
        // to 1280 behind it. The camera's mask 0x80000000 is the bit of layer 31 alone.
        LoadObjects(R"(
- name: Canvas
  at: [5000, -300]
  layer: 31
  Camera: {cullingMask: 0x80000000}
  Canvas: {}
  ElementGroup: {}
  children:
    - name: Stick
      UiRect: {anchor: [0, 0], pivot: [0, 0], size: [100, 100]}
      PointerProbe: {}
      children: [{name: Knob, UiRect: {size: [20, 20]}}]
    - {name: Panel, UiRect: {anchor: [1, 0], pivot: [1, 0], size: [200, 100]}, PointerProbe: {}}
    - name: Button
      UiRect: {anchor: [1, 0], anchoredPosition: [-25, 25], size: [50, 50]}
      ElementGroup: {}
      UiButton: {onClick: {target: Clicks, call: Click}}
      children: [{SpriteRenderer: {sprite: Test Square}}]
- {name: Clicks, PointerProbe: {}}
)");
    }

    void Touch(int finger, Phase phase, float x) {
        Input::Feed::Touch(finger, phase, {x, 50});
        Step();
    }

    static std::string Heard(std::string_view control) {
        // Inactive objects are included so that a control can still be asked after it is switched
        // off.
        return std::exchange(FindObject<PointerProbe>(control, Inactive::Include)->heard, "");
    }

    // Image rows count from the top but pointer heights from the bottom, so this is the row at the
    // height where Touch presses.
    Pixel ShownAt(int x) { return Screenshot().At(x, Display::Height() - 50); }
};

TEST_F(CanvasTest, RectanglesKeepToTheirCornersOnAnyScreen) {
    for (const int width : {1280, 2000}) {
        Display::SetResolution(width, 720, false);
        Step();
        // The bottom right corner of the screen is the button's own corner, 25 units from its
        // middle each way. The knob's middle is at pixel (100, 100), so 50 pixels to the right of
        // it are 25 units.
        EXPECT_LT(Distance(FindObject<UiRect>("Button")->ScreenToLocal({width, 0}).value(), {25, -25}),
                  0.01f);
        EXPECT_LT(Distance(FindObject<UiRect>("Knob")->ScreenToLocal({150, 100}).value(), {25, 0}), 0.01f);
    }
    // Without a canvas above it a rectangle has no place on the screen, and the result is empty.
    EXPECT_FALSE(Place<UiRect>("{UiRect: {}}")->ScreenToLocal({}));
}

TEST_F(CanvasTest, EachFingerKeepsItsControlWhereverItGoes) {
    Touch(1, Phase::Down, 100);
    Touch(2, Phase::Down, 1200);
    Touch(1, Phase::Move, 1250);
    Touch(2, Phase::Up, 1210);
    Touch(1, Phase::Up, 1250);
    EXPECT_EQ(Heard("Stick"), "down 100 drag 1250 up 1250 ");
    EXPECT_EQ(Heard("Clicks"), "click ");
    EXPECT_EQ(Heard("Panel"), "");

    Touch(1, Phase::Down, 1200);
    // The finger lifts outside the button where it went down, so there is no click.
    Touch(1, Phase::Up, 600);
    EXPECT_EQ(Heard("Clicks"), "");
}

TEST_F(CanvasTest, TheMousePressesAndLosingFocusReleases) {
    Input::Feed::MouseMove({100, 50});
    Hold(KeyCode::Mouse0);
    Touch(1, Phase::Down, 1000);
    Input::Feed::ReleaseEverything();
    Step();
    // Only the start is compared, which leaves open where the mouse is said to be released.
    EXPECT_THAT(Heard("Stick"), testing::StartsWith("down 100 up "));
    EXPECT_EQ(Heard("Panel"), "down 1000 up 1000 ");
}

TEST_F(CanvasTest, TheCanvasThatIsDrawnInFrontTakesThePressFromItsFirstFrame) {
    const auto addCanvas = [&](std::string_view name, int depth) {
        Place(
            fmt::format("{{Camera: {{depth: {}}}, Canvas: {{}}, children: [{{name: {}, PointerProbe: {{}},"
                        " UiRect: {{anchor: [0, 0], size: [200, 200]}}}}]}}",
                        depth, name));
    };
    // The front canvas is added first, so that being added last cannot be what wins the press. No
    // step runs before the touch, whose own step is the first frame for both.
    addCanvas("Front", 5);
    addCanvas("Back", -5);
    Touch(1, Phase::Down, 100);
    EXPECT_EQ(Heard("Front"), "down 100 ");
}

TEST_F(CanvasTest, AControlStaysHeldUntilItsLastFingerLifts) {
    Touch(1, Phase::Down, 10);
    Touch(2, Phase::Down, 20);
    Touch(2, Phase::Move, 30);
    Touch(1, Phase::Up, 10);
    Touch(2, Phase::Up, 40);
    // The second finger's press and the first one's lift go unheard, because the control is
    // already held before the one and still held after the other.
    EXPECT_EQ(Heard("Stick"), "down 10 drag 30 up 40 ");
}

TEST_F(CanvasTest, ALockedGroupSwallowsPressesUnlessItLetsThemThrough) {
    const Ref<ElementGroup> group = FindObject<ElementGroup>("Button");
    Touch(1, Phase::Down, 1200);
    group->interactable = false;
    // Locking the group after the press still cancels the click.
    Touch(1, Phase::Up, 1200);
    Touch(2, Phase::Down, 1210);
    group->blocksPointers = false;
    // Finger 2 was swallowed while the group blocked pointers; only finger 3 reaches the panel
    // behind.
    Touch(3, Phase::Down, 1220);
    Touch(2, Phase::Up, 1210);
    EXPECT_EQ(Heard("Clicks"), "");
    EXPECT_EQ(Heard("Panel"), "down 1220 ");
}

TEST_F(CanvasTest, AControlThatGoesWhileHeldLosesItsPress) {
    Touch(1, Phase::Down, 100);
    Touch(2, Phase::Down, 1200);
    const Ref<Object> button = FindObject("Button");
    Destroy(FindObject("Stick"));
    button->SetActive(false);
    Step();
    // Coming back does not restore the press, so the lift over the button gives no click.
    button->SetActive(true);
    Touch(1, Phase::Move, 110);
    Touch(2, Phase::Up, 1200);
    EXPECT_EQ(Heard("Clicks"), "");
}

TEST_F(CanvasTest, AControlThatIsLockedWhileHeldIsStillReleased) {
    Touch(1, Phase::Down, 100);
    FindObject<ElementGroup>("Canvas")->interactable = false;
    Touch(1, Phase::Up, 100);
    EXPECT_EQ(Heard("Stick"), "down 100 up 100 ");
}

TEST_F(CanvasTest, GroupsWithinGroupsFadeTogether) {
    EXPECT_EQ(ShownAt(1230), (Pixel{0, 255, 0, 255}));
    FindObject<ElementGroup>("Button")->alpha = 0.5f;
    FindObject<ElementGroup>("Canvas")->alpha = 0.5f;
    Step();
    // The alphas multiply: 0.5 * 0.5 * 255 is about 64 of green over black.
    EXPECT_NEAR(ShownAt(1230).g, 64, 2);
}

}  // namespace
}  // namespace headlong
