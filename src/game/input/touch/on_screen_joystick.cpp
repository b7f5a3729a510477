/*
 * Turns a point on the screen into a lean from the middle of the background, where 1 is the rim,
 * and moves the knob to match.
 */
#include "game/input/touch/on_screen_joystick.hpp"

#include "engine/content/description.hpp"

namespace headlong {

DESCRIBE_CLASS(OnScreenJoystick, Component) {
    FIELDS(background, handle, handleRange, deadZone);
}

void OnScreenJoystick::Create() {
    if (!background) background = object->Get<UiRect>();
}

void OnScreenJoystick::OnDrag(Vec2 screenPoint) {
    const std::optional<Vec2> point = background->ScreenToLocal(screenPoint);
    if (!point) return;
    // The local point is measured from the pivot: for a size of 200, a pivot of 0 puts the centre
    // at 100 and a pivot of 0.5 puts it at 0.
    const Vec2 centre = background->size * (0.5f - background->pivot);
    SetInput((*point - centre) / (background->size * 0.5f));
}

void OnScreenJoystick::SetInput(Vec2 normalized) {
    lean = Length(normalized) > 1 ? Normalized(normalized) : normalized;
    if (Length(lean) < deadZone) lean = {};
    if (handle && background) handle->anchoredPosition = background->size * lean * handleRange * 0.5f;
}

}  // namespace headlong
