#pragma once

#include "game/input/key_mapping.hpp"

namespace headlong {

/// Two opposite bindings read as one signed value. They must outlive it.
class Axis {
public:
    bool inverted = false;

    Axis(std::string_view name, const KeyMapping& negative, const KeyMapping& positive)
        : axisName(name), negativeKey(&negative), positiveKey(&positive) {}

    const std::string& name() const { return axisName; }
    const KeyMapping& negative() const { return *negativeKey; }
    const KeyMapping& positive() const { return *positiveKey; }

    void set(const KeyMapping& negative, const KeyMapping& positive);
    /// Takes all but the other's name.
    void set(const Axis& another);

    float getValue(bool exactKeyModifiers = false, InputDevice device = InputDevice::Any) const;

private:
    std::string axisName;
    const KeyMapping* negativeKey;
    const KeyMapping* positiveKey;
};

}  // namespace headlong
