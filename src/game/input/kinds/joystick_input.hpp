#pragma once

#include "game/input/kinds/custom_input.hpp"

namespace headlong {

// clang-format off
enum class Joystick {
    AllJoysticks, Joystick1, Joystick2, Joystick3, Joystick4, Joystick5, Joystick6, Joystick7,
    Joystick8, Joystick9, Joystick10, Joystick11, None
};

enum class JoystickAxis {
    Axis1Positive, Axis1Negative, Axis2Positive, Axis2Negative, Axis3Positive, Axis3Negative,
    Axis4Positive, Axis4Negative, Axis5Positive, Axis5Negative, Axis6Positive, Axis6Negative,
    Axis7Positive, Axis7Negative, Axis8Positive, Axis8Negative, Axis9Positive, Axis9Negative,
    Axis10Positive, Axis10Negative, Axis11Positive, Axis11Negative, Axis12Positive, Axis12Negative,
    Axis13Positive, Axis13Negative, Axis14Positive, Axis14Negative, Axis15Positive, Axis15Negative,
    Axis16Positive, Axis16Negative, Axis17Positive, Axis17Negative, Axis18Positive, Axis18Negative,
    Axis19Positive, Axis19Negative, Axis20Positive, Axis20Negative, None
};

enum class JoystickButton {
    Button1, Button2, Button3, Button4, Button5, Button6, Button7, Button8, Button9, Button10, Button11,
    Button12, Button13, Button14, Button15, Button16, Button17, Button18, Button19, Button20, None
};
// clang-format on

/// Axes and buttons are numbered from 1.
constexpr JoystickAxis JoystickAxisNumbered(int number, bool negative) {
    return static_cast<JoystickAxis>(2 * (number - 1) + negative);
}
constexpr JoystickButton JoystickButtonNumbered(int number) {
    return static_cast<JoystickButton>(number - 1);
}

/// A controller's button, or one direction of one of its axes.
class JoystickInput final : public CustomInput {
public:
    /// So that a binding survives controllers being plugged in in another order.
    static inline bool BOOLEAN_ForceTargetToAllJoysticks = true;

    explicit JoystickInput(JoystickAxis axis, Joystick target = Joystick::AllJoysticks,
                           KeyModifier modifiers = KeyModifier::NoModifier);
    explicit JoystickInput(JoystickButton button, Joystick target = Joystick::AllJoysticks,
                           KeyModifier modifiers = KeyModifier::NoModifier);

    /// Null for any text but such as "Joystick Button 2" and "Joystick 1 Axis 2 (-)".
    static SharedInput FromString(std::string_view text);

    JoystickAxis axis() const { return boundAxis; }
    JoystickButton button() const { return boundButton; }
    Joystick target() const { return boundTarget; }

    /// An axis tells only its first reader that it has been pressed, and reads as released while it is held.
    float Read(Reading reading, const InputQuery& query) override;
    bool Equals(const CustomInput& other) const override;
    InputDevice PromptDevice() const override { return InputDevice::Joystick; }

    /// How far the axis leans this way; 0 up to the threshold.
    float getInputByAxis() const;

private:
    std::string Name() const override;
    float TakeAxisPress();

    int AxisNumber() const { return static_cast<int>(boundAxis) / 2 + 1; }
    bool IsNegative() const { return static_cast<int>(boundAxis) % 2 == 1; }
    int ButtonNumber() const { return static_cast<int>(boundButton) + 1; }
    int PadNumber() const { return static_cast<int>(boundTarget); }

    JoystickAxis boundAxis = JoystickAxis::None;
    JoystickButton boundButton = JoystickButton::None;
    Joystick boundTarget;
    bool axisPress = false;
};

}  // namespace headlong
