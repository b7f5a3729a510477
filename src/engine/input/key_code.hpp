#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace headlong {

// clang-format off
/// Keys, mouse buttons and controller buttons. A key that types a character has that character's code.
enum class KeyCode {
    None = 0, Backspace = 8, Tab, Clear = 12, Return, Pause = 19, Escape = 27, Space = 32, Exclaim,
    DoubleQuote, Hash, Dollar, Percent, Ampersand, Quote, LeftParen, RightParen, Asterisk, Plus, Comma,
    Minus, Period, Slash, Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8,
    Alpha9, Colon, Semicolon, Less, Equals, Greater, Question, At, LeftBracket = 91, Backslash,
    RightBracket, Caret, Underscore, BackQuote, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S,
    T, U, V, W, X, Y, Z, LeftCurlyBracket, Pipe, RightCurlyBracket, Tilde, Delete, Keypad0 = 256,
    Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9, KeypadPeriod,
    KeypadDivide, KeypadMultiply, KeypadMinus, KeypadPlus, KeypadEnter, KeypadEquals, UpArrow,
    DownArrow, RightArrow, LeftArrow, Insert, Home, End, PageUp, PageDown, F1, F2, F3, F4, F5, F6, F7,
    F8, F9, F10, F11, F12, F13, F14, F15, Numlock = 300, CapsLock, ScrollLock, RightShift, LeftShift,
    RightControl, LeftControl, RightAlt, LeftAlt, RightCommand, LeftCommand, LeftWindows, RightWindows,
    AltGr, Help = 315, Print, SysReq, Break, Menu, Mouse0 = 323, Mouse1, Mouse2, Mouse3, Mouse4, Mouse5,
    Mouse6,
    /// Twenty buttons of any controller, then twenty of each of the first eight.
    JoystickButton0 = 330,
};
// clang-format on

inline constexpr int kKeyCodeCount = 510;

constexpr KeyCode operator+(KeyCode key, int offset) {
    return static_cast<KeyCode>(static_cast<int>(key) + offset);
}

/// As the enumeration spells it, or such as "Joystick2Button5". Empty for a code that is no key.
std::string KeyCodeName(KeyCode key);
std::optional<KeyCode> KeyCodeNamed(std::string_view name);

}  // namespace headlong
