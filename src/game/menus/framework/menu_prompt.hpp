#pragma once

#include "engine/scene/component.hpp"
#include "game/menus/framework/option_list.hpp"
#include "game/runtime/hx_object_state.hpp"

namespace headlong {

class MenuCursor;
class MenuOption;

/// A small question in a column of options: up stops at the first, down wraps past the last, and cancel
/// takes the highlight to the last, which is the way back, and holds off a confirm for a moment.
class MenuPrompt : public Component {
public:
    static constexpr int kTickOrder = -1;

    HXObjectState state;
    Ref<MenuCursor> cursor;
    Array<Ref<MenuOption>> menuOptions;
    int menuSelection = 0;
    int buttonCount = 0;
    float genericTimer = 10;  ///< Ticks of input lock; a state that follows the question may reuse it.

    static void Describe(Description<MenuPrompt>& type);

    void Begin() override;
    void Tick() override;

    void UpdateMenuPosition();

protected:
    /// This frame of the question: the highlight moves and the lock counts down. True when the lock has run
    /// out and confirm is pressed.
    bool Answered();

private:
    OptionList list;
};

}  // namespace headlong
