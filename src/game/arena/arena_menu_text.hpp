#pragma once

#include <string_view>

#include "engine/base/ref.hpp"
#include "engine/scene/object.hpp"

namespace headlong {

class MenuOption;
class MenuText;

// What the arena's selects share in showing a chosen entry.

/// The text of a select's text, plain or rich; nothing without one.
void SetMenuText(const Ref<MenuText>& text, std::string_view shown);
/// The same for a line made from a template, whichever text it has.
void SetObjectText(Object& line, std::string_view shown);
/// Marks each option as chosen while `choosing` and it is the chosen one.
void MarkOptions(const Array<Ref<MenuOption>>& options, bool choosing, int chosen);
/// Whether an authored list holds `index`.
template <class T>
bool Holds(const Array<T>& list, int index) {
    return index >= 0 && index < list.Count();
}

}  // namespace headlong
