/*
 * Turns left and right into bounded steps of a setting and shows the result as a knob position and
 * a text.
 */
#include "game/menus/framework/menu_slider.hpp"

#include "engine/math/scalar.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/runtime/stage/menu_input.hpp"

namespace headlong {

namespace {
constexpr float kKnobDepth = -1;
}

int SliderDirection(const HXMenuInput& input) {
    if (input.right) return 1;
    if (input.left) return -1;
    return 0;
}

// The last step may be shorter than `step`: 95 stepped by 10 under a top of 100 gives 100.
float StepSetting(float value, int direction, float step, float bottom, float top) {
    if (direction > 0) return Min(value + step, top);
    if (direction < 0) return Max(value - step, bottom);
    return value;
}

void PlaceKnob(Object& knob, float x) {
    knob.SetLocalPosition(x, 0, kKnobDepth);
}

// Without paragraphs the upper bound would be -1, below the lower one. With three, a value of 7
// shows index 2.
void ShowValueText(MenuText& text, int value) {
    if (text.paragraph.empty()) return;
    text.Show(Clamp(value, 0, text.paragraph.Count() - 1));
}

}  // namespace headlong
