/*
 * Keeps a held flag and two edges that wait to be read; with no tick of its own, a pulse ends at
 * the first Read() at or after its release frame.
 */
#include "game/input/kinds/touch_input.hpp"

#include "engine/math/scalar.hpp"
#include "engine/scene/time.hpp"

namespace headlong {

void TouchInput::SetPressed(bool value) {
    pulseReleaseFrame.reset();
    if (value == isPressed) return;
    isPressed = value;
    (value ? down : up) = {.isPending = true};
}

void TouchInput::Pulse(int frames) {
    SetPressed(true);
    // Set after SetPressed(), which clears it. A pulse of 1 begun in frame 100 ends from frame 101
    // on.
    pulseReleaseFrame = Time::frameCount + Max(frames, 1);
}

void TouchInput::UpdatePulse() {
    if (pulseReleaseFrame && Time::frameCount >= *pulseReleaseFrame) SetPressed(false);
}

float TouchInput::Read(Reading reading, const InputQuery& /*query*/) {
    UpdatePulse();
    if (reading == Reading::Held) return isPressed;
    return (reading == Reading::Pressed ? down : up).Consume();
}

bool TouchInput::Edge::Consume() {
    if (!isPending) return false;
    if (!observedFrame) observedFrame = Time::frameCount;
    // A look in a later frame than the first one clears the edge, so a press shows during one
    // frame.
    if (*observedFrame != Time::frameCount) *this = {};
    return isPending;
}

}  // namespace headlong
