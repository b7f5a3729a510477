/*
 * Checks the single inputs behind a binding: how keys, sticks, mouse and touches are read from
 * text, written back, and queried for held, pressed and released. Parsed turns a text into an
 * input or null, and the tests then feed raw state, step, and ask that input directly, without
 * going through an action. Touches are driven by hand, since they have no text form here.
 */
#include "engine/input/input.hpp"
#include "game/input/controls.hpp"
#include "game/input/key_code_conversions.hpp"
#include "game/input/kinds/touch_input.hpp"
#include "support/engine_test.hpp"

namespace headlong {
namespace {

using InputKinds = EngineTest;

SharedInput Parsed(std::string_view text) {
    return Controls::customInputFromString(text);
}

TEST_F(InputKinds, EveryKeyReadsBackFromItsName) {
    int keys = 0;
    for (int code = 0; code < kKeyCodeCount; ++code) {
        const auto key = static_cast<KeyCode>(code);
        // Codes without a name are gaps in the table and have no text to read back.
        if (KeyCodeName(key).empty()) continue;
        EXPECT_EQ(KeyCodeConversions::fromString(KeyCodeConversions::toString(key)), key) << code;
        ++keys;
    }
    // The total pins the table, so that a name lost or added by accident shows up.
    EXPECT_EQ(keys, 324);
    EXPECT_EQ(logged.Count("Failed to convert KeyCode"), 5);
}

TEST_F(InputKinds, TextsAreWrittenBackInTheirPlainForm) {
    // Modifiers are put in a fixed order and doubles dropped, the number of a pad is left out, and
    // a bare number is read as a key code, as 27 for Esc. In "Ctrl++" the second plus is the key
    // itself.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"Shift+Ctrl+Ctrl+Z", "Ctrl+Shift+Z"},
        {"Ctrl++", "Ctrl++"},
        {"Escape", "Esc"},
        {"27", "Esc"},
        {"KeypadEnter", "Enter"},
        {"Left Apple", "Left Command"},
        {"Joystick 3 Axis 2 (-)", "Joystick Axis 2 (-)"},
        {"Joystick Axis 20 (+)", "Joystick Axis 20 (+)"},
        {"Alt+Joystick Button  +7 ", "Alt+Joystick Button 7"},
        {"Joystick 1 Button 5", "Joystick Button 5"},
        {"Joystick Button 0", "Joystick Button 0"},
        {"Mouse Button 7", "Mouse Button 7"},
        {"Mouse Wheel (-)", "Mouse Wheel (-)"},
    };
    for (const auto& [text, written] : cases) {
        const SharedInput input = Parsed(text);
        ASSERT_TRUE(input) << text;
        EXPECT_EQ(input->ToString(), written);
        EXPECT_TRUE(input->Equals(*Parsed(written))) << text;
        EXPECT_FALSE(input->Equals(*Parsed("Shift+Z"))) << text;
    }
}

TEST_F(InputKinds, MalformedTextsAreNoInput) {
    // The limits show next to the valid cases above: axis 20 is read but 21 is not, and mouse
    // button 7 but not 8.
    for (const std::string_view text :
         {"", "esc", "Ctrl+", "Joystick ", "Joystick 1", "Joystick Axis 21 (+)", "Joystick Axis 2",
          "Joystick Axis 2 (+) ", "Joystick Axis (+)", "Joystick 0 Button 1", "Joystick 12 Button 1",
          "Joystick Button 99999999999", "Mouse Button 8", "Mouse Button ", "Mouse X(+)", "-1", "510",
          "2000000000"}) {
        EXPECT_FALSE(Parsed(text)) << text;
    }
    EXPECT_EQ(logged.Count("Failed to convert"), 0) << "whoever reads the text names it";
}

TEST_F(InputKinds, ModifiersMustBeHeldAndOnlyAnExactReadMindsOthers) {
    Hold(KeyCode::Z);
    Hold(KeyCode::LeftShift);
    Step();
    EXPECT_EQ(Parsed("Ctrl+Z")->getInput(), 0);
    // A modifier that is itself the input does not count as a stray one in an exact read.
    EXPECT_EQ(Parsed("Left Shift")->getInput({.exactKeyModifiers = true}), 1);

    Hold(KeyCode::RightControl);
    Step();
    EXPECT_EQ(Parsed("Ctrl+Z")->getInput(), 1);
    // Ctrl is satisfied by either side's key, but Shift is still down from before, and an exact
    // read refuses the extra modifier.
    EXPECT_EQ(Parsed("Ctrl+Z")->getInput({.exactKeyModifiers = true}), 0);
    EXPECT_EQ(Parsed("Z")->getInput({.device = InputDevice::Joystick}), 0);
    // A key read for a mouse axis is scaled down from 1 to 0.1.
    EXPECT_EQ(Parsed("Z")->getInput({.axis = "Mouse X"}), 0.1f);
}

TEST_F(InputKinds, AStickIsPressedOnceEachTimeItPassesTheThreshold) {
    const SharedInput left = Parsed("Joystick Axis 1 (-)");
    const struct {
        float axis, held, pressed;
    } frames[] = {{-0.5f, 0, 0}, {-0.9f, 0.9f, 0.9f}, {-1, 1, 0}, {0.9f, 0, 0}, {-0.6f, 0.6f, 0.6f}};
    for (const auto& frame : frames) {
        Input::Feed::PadAxis(3, 1, frame.axis);
        Step();
        EXPECT_EQ(left->getInput(), frame.held) << frame.axis;
        EXPECT_EQ(left->getInputDown(), frame.pressed) << frame.axis;
    }
}

TEST_F(InputKinds, ATouchWaitsToBeSeenAndThenLastsOneFrame) {
    TouchInput touch;
    touch.SetPressed(true);
    touch.SetPressed(false);
    Step(3);
    EXPECT_EQ(touch.getInput(), 0);
    // The finger came and went before anyone looked, so both events wait through the three steps.
    // Once read, the press can be read again within the same frame: two downs and one up make 3.
    EXPECT_EQ(touch.getInputDown() + touch.getInputDown() + touch.getInputUp(), 3);
    Step();
    EXPECT_EQ(touch.getInputDown() + touch.getInputUp(), 0);

    // A pulse of 0 still lasts for the current frame, and its release is seen in the next.
    touch.Pulse(0);
    EXPECT_EQ(touch.getInput(), 1);
    Step();
    EXPECT_EQ(touch.getInput(), 0);
    EXPECT_EQ(touch.getInputUp(), 1);
}

}  // namespace
}  // namespace headlong
