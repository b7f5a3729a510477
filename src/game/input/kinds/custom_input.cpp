/*
 * Has the parts that all kinds of input share: modifiers, their text form, and small helpers for
 * parsing and reading. A derived class supplies `Name` and `Read`, and calls `checkModifiers` and
 * `Asks` before it reports a strength.
 */
#include "game/input/kinds/custom_input.hpp"

#include <charconv>

#include "engine/input/input.hpp"
#include "game/input/kinds/keyboard_input.hpp"

namespace headlong {
namespace {

constexpr float kMouseAxisFactor = 0.1f;

constexpr std::pair<KeyModifier, std::string_view> kPrefixes[] = {
    {KeyModifier::Ctrl, "Ctrl+"}, {KeyModifier::Alt, "Alt+"}, {KeyModifier::Shift, "Shift+"}};

// Works because the flags are bits. CtrlShift is 5 and Ctrl is 1, so 5 | 1 stays 5 and Ctrl is
// included; with Alt, which is 2, it becomes 7 and is not.
constexpr bool Includes(KeyModifier all, KeyModifier some) {
    return (all | some) == all;
}

}  // namespace

const std::string& CustomInput::ToString() const {
    // Built on first use, since the virtual `Name` can't be called from the base constructor. The
    // text is never rebuilt, so whatever `Name` uses must not change afterwards.
    if (!cachedText) cachedText = modifiersToString() + Name();
    return *cachedText;
}

KeyModifier CustomInput::HeldModifiers() {
    KeyModifier held = KeyModifier::NoModifier;
    // Relies on the Shift, Ctrl and Alt keys having consecutive codes from RightShift to LeftAlt.
    for (KeyCode key = KeyCode::RightShift; key <= KeyCode::LeftAlt; key = key + 1) {
        if (Input::Key(key).held) held = held | ModifierOf(key);
    }
    return held;
}

bool CustomInput::checkModifiers(bool exactKeyModifiers, KeyModifier implied) const {
    // An input on Left Ctrl raises the Ctrl flag by being pressed, so without `implied` it could
    // never match exactly. In the loose case below, Ctrl+Z also answers while Shift is held.
    if (exactKeyModifiers) return HeldModifiers() == (required | implied);
    return required == KeyModifier::NoModifier || Includes(HeldModifiers(), required);
}

KeyModifier CustomInput::modifiersFromString(std::string_view& text) {
    KeyModifier found = KeyModifier::NoModifier;
    // Repeats until a pass takes nothing, so the order in the text is free. "Shift+Ctrl+Z" loses
    // "Shift+" in the first pass and "Ctrl+" in the second.
    for (size_t before = std::string_view::npos; text.size() != before;) {
        before = text.size();
        for (const auto& [flag, prefix] : kPrefixes) {
            if (TakePrefix(text, prefix)) found = found | flag;
        }
    }
    return found;
}

std::string CustomInput::modifiersToString() const {
    std::string text;
    for (const auto& [flag, prefix] : kPrefixes) {
        if (Includes(required, flag)) text += prefix;
    }
    return text;
}

bool CustomInput::Asks(const InputQuery& query, InputDevice device) {
    return query.device == InputDevice::Any || query.device == device;
}

float CustomInput::Strength(const Input::Button& button, Reading reading) {
    if (reading == Reading::Held) return button.held;
    return reading == Reading::Pressed ? button.pressed : button.released;
}

float CustomInput::AxisFactor(const InputQuery& query) {
    return query.axis == "Mouse X" || query.axis == "Mouse Y" ? kMouseAxisFactor : 1;
}

bool CustomInput::TakePrefix(std::string_view& text, std::string_view prefix) {
    if (!text.starts_with(prefix)) return false;
    text.remove_prefix(prefix.size());
    return true;
}

std::optional<int> CustomInput::ParseOrdinal(std::string_view text, int highest) {
    constexpr std::string_view kBlanks = " \t";
    // For a text of blanks alone the search gives `npos`, which Min brings down to the length; the
    // next line then adds 1 to `npos` and gets 0. The empty rest fails to parse.
    text.remove_prefix(Min(text.find_first_not_of(kBlanks), text.size()));
    text = text.substr(0, text.find_last_not_of(kBlanks) + 1);
    // `from_chars` takes no plus sign, so it is removed first: " +7 " gives 7.
    TakePrefix(text, "+");

    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number >= 1 && number <= highest ? std::optional(number) : std::nullopt;
}

}  // namespace headlong
