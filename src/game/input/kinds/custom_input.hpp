#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace headlong {

namespace Input {
struct Button;
}

enum class InputDevice { Any, KeyboardAndMouse, Joystick };

enum class KeyModifier { NoModifier, Ctrl, Alt, CtrlAlt, Shift, CtrlShift, AltShift, CtrlAltShift };

constexpr KeyModifier operator|(KeyModifier a, KeyModifier b) {
    return static_cast<KeyModifier>(static_cast<int>(a) | static_cast<int>(b));
}

struct InputQuery {
    bool exactKeyModifiers = false;  ///< No modifier key may be held but the input's own.
    std::string_view axis;           ///< The name of the axis that is being read, if one is.
    InputDevice device = InputDevice::Any;
};

/// One thing that a player can press, lean or turn. Its readings are strengths: 0 at rest, never negative.
class CustomInput {
public:
    enum class Reading { Held, Pressed, Released };

    virtual ~CustomInput() = default;

    float getInput(const InputQuery& query = {}) { return Read(Reading::Held, query); }
    float getInputDown(const InputQuery& query = {}) { return Read(Reading::Pressed, query); }
    float getInputUp(const InputQuery& query = {}) { return Read(Reading::Released, query); }
    virtual float Read(Reading reading, const InputQuery& query) = 0;

    virtual bool Equals(const CustomInput& other) const = 0;

    /// What the bindings file stores and the menus turn into icons, such as "Ctrl+Z".
    const std::string& ToString() const;

    /// Which button prompts suit it. The mouse and the touch screen have none of their own.
    virtual InputDevice PromptDevice() const { return InputDevice::Any; }

    KeyModifier modifiers() const { return required; }
    static KeyModifier HeldModifiers();
    /// The flag of a Ctrl, Alt or Shift key is `implied` for an input on that very key.
    bool checkModifiers(bool exactKeyModifiers, KeyModifier implied = KeyModifier::NoModifier) const;

    /// Takes any "Ctrl+", "Alt+" and "Shift+" off the front of `text`.
    static KeyModifier modifiersFromString(std::string_view& text);
    std::string modifiersToString() const;

protected:
    explicit CustomInput(KeyModifier modifiers = KeyModifier::NoModifier) : required(modifiers) {}

    /// The text form after the modifiers.
    virtual std::string Name() const = 0;

    static bool Asks(const InputQuery& query, InputDevice device);
    static float Strength(const Input::Button& button, Reading reading);
    /// Keys and sticks are far too strong to stand in for mouse motion as they are.
    static float AxisFactor(const InputQuery& query);

    static bool TakePrefix(std::string_view& text, std::string_view prefix);
    /// Empty unless `text` is a whole number from 1 to `highest`.
    static std::optional<int> ParseOrdinal(std::string_view text, int highest);

private:
    KeyModifier required;
    mutable std::optional<std::string> cachedText;
};

/// Copies of a binding share their inputs.
using SharedInput = std::shared_ptr<CustomInput>;

}  // namespace headlong
