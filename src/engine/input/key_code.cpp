/*
 * Turns key codes into names and back. Keyboard and mouse names come from the enumeration's
 * description, while names of controller buttons are put together from their number, which is why
 * the list below has none of them. The search for a name goes through the same function that
 * writes it, so the two directions agree.
 */
#include "engine/input/key_code.hpp"

#include <fmt/format.h>

#include "engine/base/enum.hpp"
#include "engine/input/input.hpp"

namespace headlong {

// clang-format off
DESCRIBE_ENUM(KeyCode,
    None, Backspace, Tab, Clear, Return, Pause, Escape, Space, Exclaim, DoubleQuote, Hash, Dollar,
    Percent, Ampersand, Quote, LeftParen, RightParen, Asterisk, Plus, Comma, Minus, Period, Slash,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9, Colon, Semicolon,
    Less, Equals, Greater, Question, At, LeftBracket, Backslash, RightBracket, Caret, Underscore,
    BackQuote, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    LeftCurlyBracket, Pipe, RightCurlyBracket, Tilde, Delete, Keypad0, Keypad1, Keypad2, Keypad3,
    Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9, KeypadPeriod, KeypadDivide, KeypadMultiply,
    KeypadMinus, KeypadPlus, KeypadEnter, KeypadEquals, UpArrow, DownArrow, RightArrow, LeftArrow,
    Insert, Home, End, PageUp, PageDown, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, F13, F14,
    F15, Numlock, CapsLock, ScrollLock, RightShift, LeftShift, RightControl, LeftControl, RightAlt,
    LeftAlt, RightCommand, LeftCommand, LeftWindows, RightWindows, AltGr, Help, Print, SysReq, Break,
    Menu, Mouse0, Mouse1, Mouse2, Mouse3, Mouse4, Mouse5, Mouse6)
// clang-format on

std::string KeyCodeName(KeyCode key) {
    const int button = static_cast<int>(key) - static_cast<int>(KeyCode::JoystickButton0);
    if (button < 0 || static_cast<int>(key) >= kKeyCodeCount) return std::string(NameOf(key));
    // Code 375 is button 45, so pad 2 and "Joystick2Button5"; code 335 has pad 0 and becomes
    // "JoystickButton5". Buttons count from 0 here, but from 1 in `Input::PadButton`.
    const int pad = button / Input::kPadControls;
    return fmt::format("Joystick{}Button{}", pad > 0 ? std::to_string(pad) : "",
                       button % Input::kPadControls);
}

std::optional<KeyCode> KeyCodeNamed(std::string_view name) {
    // An empty name must not be searched for: codes in the gaps of the enumeration have empty
    // names and would match it.
    for (int code = 0; code < kKeyCodeCount && !name.empty(); ++code) {
        if (KeyCodeName(static_cast<KeyCode>(code)) == name) return static_cast<KeyCode>(code);
    }
    return std::nullopt;
}

}  // namespace headlong
