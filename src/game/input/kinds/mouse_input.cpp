/*
 * Binds a mouse button or one direction of mouse or wheel motion. Each constructor fills one of
 * boundButton and boundAxis and leaves the other at None, and Read() and Name() test the button
 * first to tell which it is. The table kDirections gives each direction its text, its engine axis
 * and its sign, so that parsing, naming and reading agree.
 */
#include "game/input/kinds/mouse_input.hpp"

#include "engine/base/log.hpp"
#include "engine/input/input.hpp"

namespace headlong {
namespace {

struct MouseDirection {
    MouseAxis axis;
    std::string_view text;
    std::string_view source;
    float sign;
};

constexpr MouseDirection kDirections[] = {
    {MouseAxis::MouseLeft, "X (-)", "Mouse X", -1},
    {MouseAxis::MouseRight, "X (+)", "Mouse X", 1},
    {MouseAxis::MouseUp, "Y (+)", "Mouse Y", 1},
    {MouseAxis::MouseDown, "Y (-)", "Mouse Y", -1},
    {MouseAxis::WheelUp, "Wheel (+)", "Mouse ScrollWheel", 1},
    {MouseAxis::WheelDown, "Wheel (-)", "Mouse ScrollWheel", -1},
};

// An axis without a row, None included, is logged and gives null, so callers must test the result.
const MouseDirection* DirectionOf(MouseAxis axis) {
    const MouseDirection* found = std::ranges::find(kDirections, axis, &MouseDirection::axis);
    if (found != std::end(kDirections)) return found;
    log::Error("Unknown axis");
    return nullptr;
}

}  // namespace

MouseInput::MouseInput(MouseAxis axis, KeyModifier modifiers) : CustomInput(modifiers), boundAxis(axis) {
    if (axis == MouseAxis::None) log::Error("axis can't be MouseAxis.None");
}

MouseInput::MouseInput(MouseButton button, KeyModifier modifiers)
    : CustomInput(modifiers), boundButton(button) {
    if (button == MouseButton::None) log::Error("button can't be MouseButton.None");
}

SharedInput MouseInput::FromString(std::string_view text) {
    const KeyModifier modifiers = modifiersFromString(text);
    // TakePrefix shortens the text, so the table is matched against the rest: "Mouse Wheel (+)"
    // leaves "Wheel (+)", which is WheelUp.
    if (!TakePrefix(text, "Mouse ")) return nullptr;
    for (const MouseDirection& direction : kDirections) {
        if (text == direction.text) return std::make_shared<MouseInput>(direction.axis, modifiers);
    }
    if (!TakePrefix(text, "Button ")) return nullptr;
    const std::optional<int> number = ParseOrdinal(text, kMouseButtonCount);
    // Texts count buttons from 1 and the enum from 0: "Mouse Button 2" gives enumerator 1, Right.
    return number ? std::make_shared<MouseInput>(static_cast<MouseButton>(*number - 1), modifiers) : nullptr;
}

float MouseInput::Read(Reading reading, const InputQuery& query) {
    if (!Asks(query, InputDevice::KeyboardAndMouse) || !checkModifiers(query.exactKeyModifiers)) return 0;
    if (boundButton == MouseButton::None) return Motion(boundAxis);
    // Needs MouseButton to keep the order of the key codes from Mouse0 on.
    return Strength(Input::Key(KeyCode::Mouse0 + static_cast<int>(boundButton)), reading);
}

float MouseInput::Motion(MouseAxis axis) {
    const MouseDirection* direction = DirectionOf(axis);
    // Two directions share a source and split it by sign: at -3 on "Mouse X", MouseLeft gives 3
    // and MouseRight 0.
    return direction ? Max(direction->sign * Input::NamedAxis(direction->source), 0) : 0;
}

bool MouseInput::Equals(const CustomInput& other) const {
    const auto* same = dynamic_cast<const MouseInput*>(&other);
    return same && same->boundAxis == boundAxis && same->boundButton == boundButton &&
           same->modifiers() == modifiers();
}

std::string MouseInput::Name() const {
    if (boundButton != MouseButton::None)
        return fmt::format("Mouse Button {}", static_cast<int>(boundButton) + 1);
    // None is caught here so that naming it logs no error.
    const MouseDirection* direction = boundAxis == MouseAxis::None ? nullptr : DirectionOf(boundAxis);
    return fmt::format("Mouse {}", direction ? direction->text : "");
}

}  // namespace headlong
