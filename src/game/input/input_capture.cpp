/*
 * Finds the input that the player is using at this moment and returns it as a new object that a
 * binding can hold, or null when there is none. `currentInput` asks the pads, then the mouse, then
 * the keys, and the first hit ends the search. Axes are judged against the values of earlier scans
 * in `scannedAxes`, so the result depends on how often it is called.
 */
#include <utility>

#include "engine/base/array.hpp"
#include "engine/base/startup.hpp"
#include "engine/input/input.hpp"
#include "game/input/binding_router.hpp"
#include "game/input/kinds/joystick_input.hpp"
#include "game/input/kinds/keyboard_input.hpp"

namespace headlong {
namespace {

constexpr float kLeastAxisMove = 0.1f;
/// Triggers are squeezed a little just by holding the controller.
constexpr float kTriggerThreshold = 0.8f;

/// Each axis of each controller, as the last scan that reached it saw it.
FixedArray<FixedArray<float, Input::kPadControls>, Input::kPadCount> scannedAxes;

const OnStartup forgetAxes([] { scannedAxes = {}; });

bool IsTrigger(int axis) {
    return axis == 4 || axis == 5;
}

SharedInput ScanPad(int pad, KeyModifier modifiers) {
    const auto target = static_cast<Joystick>(pad);
    for (int axis = 1; axis <= Input::kPadControls; ++axis) {
        const float value = Input::PadAxis(pad, axis);
        // The new value is stored whether or not it counts as a hit. An axis that jumps from 0 to
        // 1 and stays there is reported once: the next scan sees a change of 0 and passes over it.
        const float before = std::exchange(scannedAxes[pad - 1][axis - 1], value);
        const float threshold = IsTrigger(axis) ? kTriggerThreshold : BindingRouter::joystickThreshold();
        if (Abs(value - before) > kLeastAxisMove && Abs(value) > threshold)
            return std::make_shared<JoystickInput>(JoystickAxisNumbered(axis, value < 0), target, modifiers);
    }
    for (int button = 1; button <= Input::kPadControls; ++button) {
        if (Input::PadButton(pad, button).held)
            return std::make_shared<JoystickInput>(JoystickButtonNumbered(button), target, modifiers);
    }
    return nullptr;
}

SharedInput ScanMouse(bool ignoreMovement, KeyModifier modifiers) {
    using enum MouseAxis;
    for (const MouseAxis axis : {WheelDown, WheelUp, MouseLeft, MouseRight, MouseDown, MouseUp}) {
        // The wheel still counts when movement is ignored, so a mouse that is merely nudged can't
        // be taken for the player's choice.
        if (ignoreMovement && axis != WheelDown && axis != WheelUp) continue;
        if (MouseInput::Motion(axis) > 0) return std::make_shared<MouseInput>(axis, modifiers);
    }
    for (int button = 0; button < kMouseButtonCount; ++button) {
        if (Input::Key(KeyCode::Mouse0 + button).held)
            return std::make_shared<MouseInput>(static_cast<MouseButton>(button), modifiers);
    }
    return nullptr;
}

SharedInput ScanKeys(bool skipModifierKeys, KeyModifier modifiers) {
    for (int code = 0; code < kKeyCodeCount; ++code) {
        const auto key = static_cast<KeyCode>(code);
        // A held Ctrl must not end the search by itself when modifiers are wanted. With Ctrl and Z
        // down the result is Z with the Ctrl flag; with Ctrl alone it is null.
        if (skipModifierKeys && ModifierOf(key) != KeyModifier::NoModifier) continue;
        if (Input::Key(key).held) return std::make_shared<KeyboardInput>(key, modifiers);
    }
    return nullptr;
}

}  // namespace

SharedInput BindingRouter::currentInput(bool ignoreMouseMovement, bool useModifiers) {
    const KeyModifier modifiers = useModifiers ? CustomInput::HeldModifiers() : KeyModifier::NoModifier;
    // KeyCode has codes for mouse and pad buttons as well, so ScanKeys has to come last, or such a
    // button could be returned as a keyboard key.
    for (int pad = 1; pad <= Input::kPadCount; ++pad) {
        if (SharedInput input = ScanPad(pad, modifiers)) return input;
    }
    if (SharedInput input = ScanMouse(ignoreMouseMovement, modifiers)) return input;
    return ScanKeys(useModifiers, modifiers);
}

}  // namespace headlong
