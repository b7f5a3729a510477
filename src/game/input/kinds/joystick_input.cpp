/*
 * Reads one button or one direction of one axis, on a given pad or on all of them, and converts it
 * to and from its text form. Each constructor sets either the button or the axis, and `Read` and
 * `Name` tell the two cases apart by comparing with `None`. `FromString` accepts what `Name`
 * writes, so a change to the format has to be made in both.
 */
#include "game/input/kinds/joystick_input.hpp"

#include <utility>

#include "engine/base/log.hpp"
#include "engine/base/startup.hpp"
#include "engine/input/input.hpp"
#include "game/input/binding_router.hpp"

namespace headlong {
namespace {

constexpr std::string_view kPositive = " (+)";
constexpr std::string_view kNegative = " (-)";

const OnStartup targetAllJoysticks([] { JoystickInput::BOOLEAN_ForceTargetToAllJoysticks = true; });

// Applied once, when an input is made, so changing the flag later has no effect on inputs that
// exist. While it is set, "Joystick 2 Button 3" loses its pad and is written back as "Joystick
// Button 3".
Joystick Allowed(Joystick target) {
    return JoystickInput::BOOLEAN_ForceTargetToAllJoysticks ? Joystick::AllJoysticks : target;
}

}  // namespace

JoystickInput::JoystickInput(JoystickAxis axis, Joystick target, KeyModifier modifiers)
    : CustomInput(modifiers), boundAxis(axis), boundTarget(Allowed(target)) {
    if (axis == JoystickAxis::None) log::Error("axis can't be JoystickAxis.None");
}

JoystickInput::JoystickInput(JoystickButton button, Joystick target, KeyModifier modifiers)
    : CustomInput(modifiers), boundButton(button), boundTarget(Allowed(target)) {
    if (button == JoystickButton::None) log::Error("button can't be JoystickButton.None");
}

SharedInput JoystickInput::FromString(std::string_view text) {
    const KeyModifier modifiers = modifiersFromString(text);
    if (!TakePrefix(text, "Joystick ") || text.empty()) return nullptr;

    Joystick target = Joystick::AllJoysticks;
    // A digit here means that a pad is named. "Joystick 2 Axis 3 (-)" gives pad 2 and leaves "Axis
    // 3 (-)" for the steps below.
    if (text.front() >= '0' && text.front() <= '9') {
        const size_t blank = text.find(' ');
        const std::optional<int> pad = ParseOrdinal(text.substr(0, blank), Input::kPadCount);
        // The blank is checked before the prefix is cut, because `npos` + 1 is 0 and would leave
        // the pad number in the text.
        if (blank == std::string_view::npos || !pad) return nullptr;
        target = static_cast<Joystick>(*pad);
        text.remove_prefix(blank + 1);
    }

    if (TakePrefix(text, "Button ")) {
        const std::optional<int> number = ParseOrdinal(text, Input::kPadControls);
        if (!number) return nullptr;
        return std::make_shared<JoystickInput>(JoystickButtonNumbered(*number), target, modifiers);
    }

    if (!TakePrefix(text, "Axis ")) return nullptr;
    const bool negative = text.ends_with(kNegative);
    if (!negative && !text.ends_with(kPositive)) return nullptr;
    // Both signs have the same length, so this removes either one. They must stay equally long.
    text.remove_suffix(kPositive.size());
    const std::optional<int> number = ParseOrdinal(text, Input::kPadControls);
    if (!number) return nullptr;
    return std::make_shared<JoystickInput>(JoystickAxisNumbered(*number, negative), target, modifiers);
}

float JoystickInput::Read(Reading reading, const InputQuery& query) {
    // A query that is turned away here leaves `axisPress` as it was.
    if (!Asks(query, InputDevice::Joystick) || !checkModifiers(query.exactKeyModifiers)) return 0;
    if (boundButton != JoystickButton::None)
        return AxisFactor(query) * Strength(Input::PadButton(PadNumber(), ButtonNumber()), reading);
    return AxisFactor(query) * (reading == Reading::Pressed ? TakeAxisPress() : getInputByAxis());
}

float JoystickInput::getInputByAxis() const {
    const float value = Input::PadAxis(PadNumber(), AxisNumber());
    // Turns the bound direction into a positive number. An axis at -0.6 reads 0.6 for the negative
    // side, while the positive side gets -0.6 and so 0. The lean is not rescaled above the
    // threshold.
    const float lean = IsNegative() ? -value : value;
    return lean > BindingRouter::joystickThreshold() ? lean : 0;
}

float JoystickInput::TakeAxisPress() {
    const float lean = getInputByAxis();
    // The press is used up by the first read that sees it, and comes again only after a read that
    // finds the stick back under the threshold. Leans of 0, 0.7, 0.8 and 0 give 0, 0.7, 0 and 0.
    const bool wasPressed = std::exchange(axisPress, lean > 0);
    return wasPressed ? 0 : lean;
}

bool JoystickInput::Equals(const CustomInput& other) const {
    const auto* same = dynamic_cast<const JoystickInput*>(&other);
    // Compares the target as stored, after `Allowed`, and leaves out `axisPress`, which is passing
    // state.
    return same && same->boundAxis == boundAxis && same->boundButton == boundButton &&
           same->boundTarget == boundTarget && same->modifiers() == modifiers();
}

std::string JoystickInput::Name() const {
    std::string name = "Joystick ";
    if (boundTarget != Joystick::AllJoysticks) name += fmt::format("{} ", PadNumber());
    if (boundAxis != JoystickAxis::None)
        name += fmt::format("Axis {}{}", AxisNumber(), IsNegative() ? kNegative : kPositive);
    if (boundButton != JoystickButton::None) name += fmt::format("Button {}", ButtonNumber());
    return name;
}

}  // namespace headlong
