/*
 * Turns a pointer lifted inside the button's rectangle, while its groups allow input, into a
 * click: first `onClick`, then `clicked`.
 */
#include "engine/ui/ui_button.hpp"

#include "engine/content/description.hpp"

namespace headlong {

DESCRIBE_CLASS(UiButton, Component) {
    FIELDS(onClick);
}

void UiButton::OnPointerUp(Vec2 screenPoint) {
    const UiRect& rect = *object->Get<UiRect>();
    const std::optional<Vec2> point = rect.ScreenToLocal(screenPoint);
    if (!IsInteractable() || !point || !rect.Area().Contains(*point)) return;
    onClick.Call();
    clicked.Fire();
}

}  // namespace headlong
