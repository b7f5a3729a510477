/*
 * Holds the inputs of one action and reduces them to a single strength. The readings all go
 * through ReadAll, which also asks Controls for the touch input with the action's name, so the
 * first reading sets up the controls if nothing has yet. Reading a held value also tells
 * BindingRouter which input won, and `lastInputDevice` uses the device kept there to pick a
 * prompt.
 */
#include "game/input/key_mapping.hpp"

#include "game/input/controls.hpp"
#include "game/input/kinds/keyboard_input.hpp"
#include "game/input/kinds/touch_input.hpp"

namespace headlong {
namespace {

using Reading = CustomInput::Reading;

bool IsSlot(int slot) {
    return slot >= 0 && slot < KeyMapping::kSlotCount;
}

}  // namespace

KeyMapping::KeyMapping(std::string_view name, SharedInput primary, SharedInput secondary, SharedInput third)
    : actionName(name) {
    SetItem(0, std::move(primary));
    SetItem(1, std::move(secondary));
    SetItem(2, std::move(third));
}

SharedInput KeyMapping::Item(int slot) const {
    return IsSlot(slot) ? inputs[slot] : nullptr;
}

void KeyMapping::SetItem(int slot, SharedInput input) {
    if (!IsSlot(slot)) return;
    // Since the constructor comes through here too, no slot holds null, and the loops below use
    // the inputs without a check.
    inputs[slot] = input ? std::move(input) : std::make_shared<KeyboardInput>(KeyCode::None);
}

CustomInput& KeyMapping::lastInputDevice() const {
    const InputDevice device = BindingRouter::lastInputDevice;
    for (const SharedInput& input : inputs) {
        // An input without prompts of its own reports `Any`, so without the first test it would
        // match when no device is known. In that case the primary input is shown.
        if (device != InputDevice::Any && input->PromptDevice() == device) return *input;
    }
    return *primaryInput();
}

float KeyMapping::getValue(const InputQuery& query) const {
    const auto [value, winner] = ReadAll(Reading::Held, query, BindingRouter::joystickThreshold());
    if (winner) BindingRouter::UpdateLastInputDevice(winner);
    return value;
}

float KeyMapping::getValueDown(const InputQuery& query) const {
    return ReadAll(Reading::Pressed, query, BindingRouter::joystickThreshold()).value;
}

float KeyMapping::getValueUp(const InputQuery& query) const {
    return ReadAll(Reading::Released, query, 0).value;
}

KeyMapping::Strongest KeyMapping::ReadAll(Reading reading, const InputQuery& query, float margin) const {
    Strongest strongest;
    // There is no early exit: reading a press from a stick also updates its stored state, so each
    // input has to be read even when an earlier one is strong.
    for (const SharedInput& input : inputs) {
        const float value = input->Read(reading, query);
        // With a margin of 0.2, an input at 0.5 keeps its place against a later one at 0.6 but
        // loses it to one at 0.8. The first must beat the margin itself, as the search starts from
        // 0.
        if (value > strongest.value + margin) strongest = {value, input.get()};
    }
    if (TouchInput* touch = Controls::GetMobileTouchInput(actionName)) {
        const float value = touch->Read(reading, query);
        if (value > strongest.value + margin) strongest.value = value;
    }
    return strongest;
}

}  // namespace headlong
