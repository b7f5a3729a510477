/*
 * Reads one key as a binding: the query's device and modifiers are checked first, and a failed
 * check gives 0 before the key is looked at.
 */
#include "game/input/kinds/keyboard_input.hpp"

#include "engine/input/input.hpp"
#include "game/input/key_code_conversions.hpp"

namespace headlong {

KeyModifier ModifierOf(KeyCode key) {
    if (key == KeyCode::LeftControl || key == KeyCode::RightControl) return KeyModifier::Ctrl;
    if (key == KeyCode::LeftAlt || key == KeyCode::RightAlt) return KeyModifier::Alt;
    if (key == KeyCode::LeftShift || key == KeyCode::RightShift) return KeyModifier::Shift;
    return KeyModifier::NoModifier;
}

SharedInput KeyboardInput::FromString(std::string_view text) {
    const KeyModifier modifiers = modifiersFromString(text);
    const std::optional<KeyCode> key = KeyCodeConversions::Find(text);
    return key ? std::make_shared<KeyboardInput>(*key, modifiers) : nullptr;
}

float KeyboardInput::Read(Reading reading, const InputQuery& query) {
    if (!Asks(query, InputDevice::KeyboardAndMouse)) return 0;
    // Holding LeftShift also holds Shift, so the check is told which modifier the bound key itself
    // is, or NoModifier for an ordinary key.
    if (!checkModifiers(query.exactKeyModifiers, ModifierOf(code))) return 0;
    return AxisFactor(query) * Strength(Input::Key(code), reading);
}

bool KeyboardInput::Equals(const CustomInput& other) const {
    // The cast gives null for another kind of input, and the modifiers count too: Ctrl with a key
    // differs from that key alone.
    const auto* same = dynamic_cast<const KeyboardInput*>(&other);
    return same && same->code == code && same->modifiers() == modifiers();
}

std::string KeyboardInput::Name() const {
    return KeyCodeConversions::toString(code);
}

}  // namespace headlong
