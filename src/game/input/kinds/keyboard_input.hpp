#pragma once

#include "engine/input/key_code.hpp"
#include "game/input/kinds/custom_input.hpp"

namespace headlong {

/// `NoModifier` for all but the Ctrl, Alt and Shift keys.
KeyModifier ModifierOf(KeyCode key);

/// A key. The key `None` is what an empty slot of a binding holds.
class KeyboardInput final : public CustomInput {
public:
    explicit KeyboardInput(KeyCode key, KeyModifier modifiers = KeyModifier::NoModifier)
        : CustomInput(modifiers), code(key) {}

    /// Null, with an error in the log, for a text that names no key.
    static SharedInput FromString(std::string_view text);

    KeyCode key() const { return code; }

    float Read(Reading reading, const InputQuery& query) override;
    bool Equals(const CustomInput& other) const override;
    InputDevice PromptDevice() const override { return InputDevice::KeyboardAndMouse; }

private:
    std::string Name() const override;

    KeyCode code;
};

}  // namespace headlong
