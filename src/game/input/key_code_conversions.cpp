/*
 * Translates between key codes and the texts that stand for them. ShortName is the one source of
 * short names, and KeysByName turns it round into a table, so a name changed there changes in both
 * directions. `toString` falls back on the engine's name and then on the bare number, while `Find`
 * tries short names, decimal codes and engine names in turn.
 */
#include "game/input/key_code_conversions.hpp"

#include <charconv>
#include <map>

#include "engine/base/fault.hpp"
#include "engine/base/log.hpp"
#include "engine/input/input.hpp"

namespace headlong::KeyCodeConversions {
namespace {

using enum KeyCode;

// clang-format off
constexpr std::pair<KeyCode, std::string_view> kRenamed[] = {
    {Escape, "Esc"}, {Delete, "Del"}, {KeypadPeriod, "Num ."}, {KeypadDivide, "Num /"},
    {KeypadMultiply, "Num *"}, {KeypadMinus, "Num -"}, {KeypadPlus, "Num +"}, {KeypadEnter, "Enter"},
    {KeypadEquals, "Num ="}, {UpArrow, "Up"}, {DownArrow, "Down"}, {RightArrow, "Right"}, {LeftArrow, "Left"},
    {PageUp, "Page Up"}, {PageDown, "Page Down"}, {Numlock, "Num Lock"}, {CapsLock, "Caps Lock"},
    {ScrollLock, "Scroll Lock"}, {RightShift, "Right Shift"}, {LeftShift, "Left Shift"},
    {RightControl, "Right Ctrl"}, {LeftControl, "Left Ctrl"}, {RightAlt, "Right Alt"}, {LeftAlt, "Left Alt"},
    {RightCommand, "Right Command"}, {LeftCommand, "Left Command"}, {LeftWindows, "Left Windows"},
    {RightWindows, "Right Windows"},
};
// These are only read. "Left Apple" gives LeftCommand, which is written back as "Left Command".
constexpr std::pair<KeyCode, std::string_view> kOtherSpellings[] = {
    {LeftCommand, "Left Apple"}, {RightCommand, "Right Apple"}, {LeftCommand, "LeftApple"}, {RightCommand, "RightApple"},
};
// clang-format on

/// Empty for a key that has none.
std::string ShortName(KeyCode key) {
    const auto from = [&](KeyCode first) { return static_cast<int>(key) - static_cast<int>(first); };
    // Keys turned away here get no entry in KeysByName either. `toString` then gives the engine's
    // name, which `Find` can still resolve through KeyCodeNamed.
    if (key == Percent || (key >= LeftCurlyBracket && key <= Tilde) || KeyCodeName(key).empty()) return "";
    for (const auto& [code, name] : kRenamed) {
        if (code == key) return std::string(name);
    }
    // Codes in this range are used as the ASCII character itself. The renamed keys have to be
    // looked up before the ranges, or their special names would be lost.
    if (key >= Exclaim && key <= BackQuote) return {static_cast<char>(key)};
    if (key >= Keypad0 && key <= Keypad9) return fmt::format("Num {}", from(Keypad0));
    if (key >= Mouse0 && key <= Mouse6) return fmt::format("Mouse {}", from(Mouse0));
    if (key < JoystickButton0) return KeyCodeName(key);
    // Each pad has a block of kPadControls codes, and block 0 stands for no particular pad. The
    // code 3 places into block 1 gives "Joystick 1 Button 3". Buttons count from 0 here, but from
    // 1 in JoystickInput.
    const auto [pad, button] = std::div(from(JoystickButton0), Input::kPadControls);
    return pad == 0 ? fmt::format("Joystick Button {}", button)
                    : fmt::format("Joystick {} Button {}", pad, button);
}

const std::map<std::string, KeyCode, std::less<>>& KeysByName() {
    static const auto keys = [] {
        std::map<std::string, KeyCode, std::less<>> names;
        // `emplace` keeps the first entry for a name, so these spellings win over a short name,
        // and among short names the lowest code wins.
        for (const auto& [code, name] : kOtherSpellings) names.emplace(name, code);
        for (int code = 0; code < kKeyCodeCount; ++code) names.emplace(ShortName(None + code), None + code);
        // The keys without a short name all share the empty one, and an empty text must not find
        // any of them.
        names.erase("");
        return names;
    }();
    return keys;
}

}  // namespace

std::string toString(KeyCode keyCode) {
    std::string name = ShortName(keyCode);
    if (!name.empty()) return name;
    name = KeyCodeName(keyCode);
    if (name.empty()) name = std::to_string(static_cast<int>(keyCode));
    log::Error("Failed to convert KeyCode \"{}\" to string", name);
    return name;
}

std::optional<KeyCode> Find(std::string_view text) {
    // Short names come before numbers, so "5" is the digit key and not the key with code 5.
    if (const auto known = KeysByName().find(text); known != KeysByName().end()) return known->second;
    int code = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), code);
    // A text that is not a number from end to end, or one too large for an int, is tried as an
    // engine name instead.
    if (error != std::errc() || end != text.data() + text.size()) return KeyCodeNamed(text);
    // Only a code that names a key: any other would be kept and could never be pressed, nor written back.
    if (code < 0 || code >= kKeyCodeCount || KeyCodeName(None + code).empty()) return std::nullopt;
    return None + code;
}

KeyCode fromString(std::string_view text) {
    if (const std::optional<KeyCode> key = Find(text)) return *key;
    log::Error("Failed to convert string \"{}\" to KeyCode", text);
    // No value follows, so `Fail` must not return. Callers with text that may be wrong should use
    // `Find`.
    Fail("unknown key");
}

}  // namespace headlong::KeyCodeConversions
