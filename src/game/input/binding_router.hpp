#pragma once

#include <span>

#include "engine/input/key_code.hpp"
#include "game/input/axis.hpp"
#include "game/input/kinds/mouse_input.hpp"

namespace headlong {

/// Where the game asks for actions instead of devices:
/// `BindingRouter::GetButtonDown(Controls::buttons.jump)`. A binding or axis stays the same object for the
/// whole run, also when it is registered again.
class BindingRouter {
public:
    /// The smoothing at which an axis follows its input within a frame.
    static constexpr float NO_SMOOTH = 1000;

    static inline bool invertMouseY = false;
    static inline InputDevice preferredInputDevice = InputDevice::Any;  ///< Other kinds are not heard.
    static inline InputDevice lastInputDevice = InputDevice::Any;       ///< Decides the button prompts.

    static float smoothCoefficient();  ///< Per second.
    static float joystickThreshold();  ///< What an input's strength must exceed to count.
    static float mouseSensitivity();
    static void SetSmoothCoefficient(float value);
    static void SetJoystickThreshold(float value);
    static void SetMouseSensitivity(float value);

    /// Each input is a `SharedInput`, `KeyCode`, `MouseAxis` or `MouseButton`. Those left out are unbound.
    template <class Primary, class Secondary = SharedInput, class Third = SharedInput>
    static KeyMapping& setKey(std::string_view name, Primary primary, Secondary secondary = {},
                              Third third = {}) {
        return setKey(KeyMapping(name, argToInput(primary), argToInput(secondary), argToInput(third)));
    }
    /// Gives the binding of the same name these inputs.
    static KeyMapping& setKey(const KeyMapping& mapping);
    static void removeKey(std::string_view name);
    static KeyMapping* key(std::string_view name);
    /// In the order of their first registration.
    static std::span<KeyMapping* const> getKeysList();

    static SharedInput argToInput(KeyCode key);
    static SharedInput argToInput(MouseAxis axis);
    static SharedInput argToInput(MouseButton button);
    static SharedInput argToInput(SharedInput input) { return input; }

    static Axis& setAxis(std::string_view name, const KeyMapping& negative, const KeyMapping& positive);
    /// Null, with an error in the log, unless both bindings exist.
    static Axis* setAxis(std::string_view name, std::string_view negativeName, std::string_view positiveName);
    static void removeAxis(std::string_view name);
    static Axis* axis(std::string_view name);
    static std::span<Axis* const> getAxesList();

    static bool GetButton(const KeyMapping& button, bool exactKeyModifiers = false);
    static bool GetButtonDown(const KeyMapping& button, bool exactKeyModifiers = false);
    static bool GetButtonUp(const KeyMapping& button, bool exactKeyModifiers = false);
    static bool GetButton(std::string_view name, bool exactKeyModifiers = false);
    static bool GetButtonDown(std::string_view name, bool exactKeyModifiers = false);
    static bool GetButtonUp(std::string_view name, bool exactKeyModifiers = false);

    static float GetAxisRaw(const Axis& axis, bool exactKeyModifiers = false);
    /// A name that is not registered is taken for one of the engine's axes.
    static float GetAxisRaw(std::string_view name, bool exactKeyModifiers = false);
    /// Smoothed. Every call moves the value on by a frame's worth.
    static float GetAxis(const Axis& axis, bool exactKeyModifiers = false);
    static float GetAxis(std::string_view name, bool exactKeyModifiers = false);

    static void UpdateLastInputDevice(const CustomInput* input);

    /// For rebinding: a new input for whatever the player is operating now, or null. A controller's axis
    /// counts only when it has moved since the last call.
    static SharedInput currentInput(bool ignoreMouseMovement, bool useModifiers);
};

}  // namespace headlong
