#pragma once

#include "engine/scene/object.hpp"

namespace headlong {

class MenuText;
struct HXMenuInput;

// What the settings pages share: a setting stepped by left and right within its range, a knob along its
// track, and a value text picked by the value.

/// Right is 1, left -1, neither 0.
int SliderDirection(const HXMenuInput& input);

/// One step of a setting in that direction, kept within its range.
float StepSetting(float value, int direction, float step, float bottom, float top);

/// The knob of a setting, at `x` along its track, in front of it.
void PlaceKnob(Object& knob, float x);

/// Shows the value text's paragraph for `value`, kept to the paragraphs it has, since a hand-edited
/// settings file may hold any number.
void ShowValueText(MenuText& text, int value);

}  // namespace headlong
