#pragma once

#include <string>

#include "engine/scene/component.hpp"
#include "game/menus/framework/option_list.hpp"
#include "game/runtime/hx_object_state.hpp"

namespace headlong {

class MenuCursor;
class MenuOption;

/// A plain list of options, as a question asks: the first goes on, to another menu or another scene, and
/// the last closes the list. While it is open the stage cannot be paused.
class MenuBasic final : public Component {
public:
    static constexpr float kLeaveTicks = 30;
    static constexpr float kNextSceneWipeSpeed = 48;

    HXObjectState state;
    Ref<MenuCursor> cursor;
    Array<Ref<MenuOption>> menuOptions;  ///< The first goes on, the last closes; there may be none.
    Ref<Object> nextMenu;                ///< A template, opened when the list goes on.
    std::string nextScene;               ///< Loaded when it goes on without a `nextMenu`; empty for none.
    bool moveOnExit = true;              ///< It slides down as it goes.
    bool destroyOnExit = true;           ///< Otherwise it stays where it went.
    int menuSelection = 0;
    int buttonCount = 0;
    float genericTimer = 10;  ///< Unscaled ticks of input lock; then the ticks of leaving.

    static void Describe(Description<MenuBasic>& type);

    void Begin() override;
    void Tick() override;

    void UpdateMenuPosition();

    void State_Main();
    void State_Exit();
    void State_Wait() {}

private:
    void Choose();
    void GoOn();

    OptionList list;
};

}  // namespace headlong
