/*
 * Turns a finished stroke into a one-frame pulse of a shared touch input: a tap confirms, and a
 * long enough swipe gives a direction.
 */
#include "game/input/touch/menu_gesture_input.hpp"

#include "engine/base/startup.hpp"
#include "game/input/touch/stroke_tracker.hpp"

namespace headlong {
namespace {

using Gestures = MenuGestureInput;

StrokeTracker tracker;

const OnStartup forgetGestures([] {
    tracker.Drop();
    Gestures::left = Gestures::right = Gestures::up = Gestures::down = Gestures::confirm = {};
});

TouchInput& SwipeAlong(Vec2 delta) {
    // An exact diagonal counts as vertical, since the test is strict.
    if (Abs(delta.x) > Abs(delta.y)) return delta.x > 0 ? Gestures::right : Gestures::left;
    return delta.y > 0 ? Gestures::up : Gestures::down;
}

}  // namespace

void MenuGestureInput::Poll() {
    const std::optional<Stroke> stroke = tracker.Poll();
    if (!stroke) return;
    const Vec2 delta = stroke->end - stroke->start;
    // Strokes from 24 up to 48 pixels are neither tap nor swipe and pulse nothing.
    if (stroke->IsTap()) {
        confirm.Pulse(1);
    } else if (Length(delta) >= SwipeMinDistance) {
        SwipeAlong(delta).Pulse(1);
    }
}

}  // namespace headlong
