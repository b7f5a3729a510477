#pragma once

#include "engine/input/key_code.hpp"

/// The short names of keys that the bindings file stores and the menus show: "Esc", "Num 0", "Left Ctrl".
namespace headlong::KeyCodeConversions {

/// A key without a short name logs an error and gives the engine's name for it.
std::string toString(KeyCode keyCode);

/// Also takes the engine's names, and codes in decimal. Logs an error and fails for anything else.
KeyCode fromString(std::string_view text);

/// The same, but quietly empty for a text that is no key.
std::optional<KeyCode> Find(std::string_view text);

}  // namespace headlong::KeyCodeConversions
