#include "game/input/axis.hpp"

namespace headlong {

void Axis::set(const KeyMapping& negative, const KeyMapping& positive) {
    negativeKey = &negative;
    positiveKey = &positive;
}

void Axis::set(const Axis& another) {
    set(another.negative(), another.positive());
    inverted = another.inverted;
}

float Axis::getValue(bool exactKeyModifiers, InputDevice device) const {
    const InputQuery query{.exactKeyModifiers = exactKeyModifiers, .axis = axisName, .device = device};
    // Two statements, because the later read decides which device counts as used last.
    const float forward = (inverted ? negativeKey : positiveKey)->getValue(query);
    const float backward = (inverted ? positiveKey : negativeKey)->getValue(query);
    return forward - backward;
}

}  // namespace headlong
