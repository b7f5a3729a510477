#pragma once

#include "game/input/kinds/custom_input.hpp"

namespace headlong {

enum class MouseAxis { MouseLeft, MouseRight, MouseUp, MouseDown, WheelUp, WheelDown, None };
enum class MouseButton { Left, Right, Middle, Additional1, Additional2, Additional3, Additional4, None };

inline constexpr int kMouseButtonCount = static_cast<int>(MouseButton::None);

/// A mouse button, or one direction of the mouse or its wheel.
class MouseInput final : public CustomInput {
public:
    explicit MouseInput(MouseAxis axis, KeyModifier modifiers = KeyModifier::NoModifier);
    explicit MouseInput(MouseButton button, KeyModifier modifiers = KeyModifier::NoModifier);

    /// Null for any text but such as "Mouse Button 1", "Mouse X (-)" and "Mouse Wheel (+)".
    static SharedInput FromString(std::string_view text);

    MouseAxis axis() const { return boundAxis; }
    MouseButton button() const { return boundButton; }

    /// Motion has no edges: it reads as held, pressed and released alike.
    float Read(Reading reading, const InputQuery& query) override;
    bool Equals(const CustomInput& other) const override;

    /// How fast the mouse moves that way in this frame.
    static float Motion(MouseAxis axis);

private:
    std::string Name() const override;

    MouseAxis boundAxis = MouseAxis::None;
    MouseButton boundButton = MouseButton::None;
};

}  // namespace headlong
