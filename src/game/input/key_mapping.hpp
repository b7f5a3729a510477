#pragma once

#include <array>

#include "game/input/kinds/custom_input.hpp"

namespace headlong {

/// One action of the game, such as "Jump": three inputs, and the on-screen button of the same name.
/// A slot that is given null holds the key `None`.
class KeyMapping {
public:
    static constexpr int kSlotCount = 3;

    explicit KeyMapping(std::string_view name, SharedInput primary = {}, SharedInput secondary = {},
                        SharedInput third = {});

    const std::string& name() const { return actionName; }

    const SharedInput& primaryInput() const { return inputs[0]; }
    const SharedInput& secondaryInput() const { return inputs[1]; }
    const SharedInput& thirdInput() const { return inputs[2]; }

    /// There are no slots but 0 to 2: any other reads as null and takes nothing.
    SharedInput Item(int slot) const;
    void SetItem(int slot, SharedInput input);
    /// Takes the other's inputs and keeps its name.
    void set(const KeyMapping& another) { inputs = another.inputs; }

    /// The input to show in a button prompt: the first on the kind of device used last, else the primary.
    CustomInput& lastInputDevice() const;

    /// A later input takes over only when it is stronger by more than the threshold.
    float getValue(const InputQuery& query = {}) const;
    float getValueDown(const InputQuery& query = {}) const;
    float getValueUp(const InputQuery& query = {}) const;

    bool isPressed(const InputQuery& query = {}) const { return getValue(query) != 0; }
    bool isPressedDown(const InputQuery& query = {}) const { return getValueDown(query) != 0; }
    bool isPressedUp(const InputQuery& query = {}) const { return getValueUp(query) != 0; }

private:
    struct Strongest {
        float value = 0;
        const CustomInput* winner = nullptr;  ///< Never the touch input.
    };

    Strongest ReadAll(CustomInput::Reading reading, const InputQuery& query, float margin) const;

    std::string actionName;
    std::array<SharedInput, kSlotCount> inputs;
};

}  // namespace headlong
