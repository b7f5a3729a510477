#pragma once

#include "game/menus/framework/menu_prompt.hpp"

namespace headlong {

class MenuGameMode;

/// Asks once more before a classic game goes on to the character select, on behalf of the game-mode menu,
/// which then waits for the character select in its place. Its options: go on, and back last.
class MenuClassicPrompt final : public MenuPrompt {
public:
    Ref<MenuGameMode> previousMenu;
    Ref<Object> nextMenu;  ///< The character select, a template.

    static void Describe(Description<MenuClassicPrompt>& type);

    void Begin() override;

    void State_Default();
};

}  // namespace headlong
