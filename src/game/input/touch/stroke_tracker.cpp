/*
 * Joins a press of Mouse0 and its later release into one stroke.
 */
#include "game/input/touch/stroke_tracker.hpp"

#include "engine/input/input.hpp"

namespace headlong {

std::optional<Stroke> StrokeTracker::Poll() {
    const Input::Button pointer = Input::Key(KeyCode::Mouse0);
    if (pointer.pressed) {
        dragStart = Input::MousePosition();
        return std::nullopt;
    }
    // A release without a remembered press is ignored, so Drop() in mid-stroke discards the rest
    // of it.
    if (!dragStart || !pointer.released) return std::nullopt;
    const Stroke stroke{*dragStart, Input::MousePosition()};
    Drop();
    return stroke;
}

}  // namespace headlong
