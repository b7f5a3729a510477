/*
 * Binds a column of options and runs whatever state is set, while `Answered` handles one frame of
 * the question. `Begin` sets no state, so that is left to the derived class.
 */
#include "game/menus/framework/menu_prompt.hpp"

#include "engine/content/description.hpp"
#include "game/hud/elements/menu_cursor.hpp"
#include "game/hud/elements/menu_option.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

DESCRIBE_CLASS(MenuPrompt, Component) {
    FIELDS(cursor, menuOptions);
}

void MenuPrompt::Begin() {
    buttonCount = menuOptions.Count();
    list.Bind(menuOptions, cursor);
}

void MenuPrompt::Tick() {
    if (MenuStep()) state.Run(*this);
}

void MenuPrompt::UpdateMenuPosition() {
    list.Select(menuSelection);
    list.Highlight();
}

bool MenuPrompt::Answered() {
    const HXMenuInput& input = HXStage::menuInput;
    UpdateMenuPosition();
    PromptStep(input, menuSelection, buttonCount, genericTimer);
    // A confirm under the lock is dropped, not remembered. From 10 at a `deltaTime` of 1, ten
    // calls return false and the eleventh can answer.
    if (genericTimer > 0) {
        genericTimer -= HXStage::deltaTime;
        return false;
    }
    return input.confirm;
}

}  // namespace headlong
