#pragma once

#include "engine/scene/component.hpp"
#include "game/menus/framework/new_game_chain.hpp"
#include "game/menus/framework/option_list.hpp"
#include "game/runtime/hx_object_state.hpp"

namespace headlong {

class MenuCursor;
class MenuFile;
class MenuOption;
class MenuText;

/// The first question of a new game once classic mode is open: the adventure, with its story, hubs and
/// map, or the stages in order. Either goes on to the character select.
class MenuGameMode final : public Component, public NewGameChainMember {
public:
    /// Its part of the new game is done, saved or not.
    void NewGameSaved(bool /*saved*/) override;

    static constexpr int kTickOrder = -1;
    static constexpr int OPTION_ADVENTURE = 0;
    static constexpr int OPTION_CLASSIC = 1;
    static constexpr int kWrapColumns = 40;

    HXObjectState state;
    Ref<MenuCursor> cursor;
    Array<Ref<MenuOption>> menuOptions;  ///< Adventure, classic, and back last.
    Ref<MenuText> description;           ///< A paragraph for each option.
    Ref<Object> characterMenu;           ///< A template.
    Ref<Object> classicMenu;  ///< A template that asks before classic mode goes on; empty to go on at once.
    Ref<MenuFile> fileMenu;   ///< Set by the file select that opens it.
    int menuSelection = 0;
    int buttonCount = 0;
    float genericTimer = 0;
    Ref<Object> targetMenu;

    static void Describe(Description<MenuGameMode>& type);

    void Begin() override;
    void Tick() override;

    void UpdateMenuPosition();
    void ResetMenuPosition();

    void State_Main();
    void State_WaitForMenu();

    /// Opens the character select for the file select that began the new game.
    Ref<Object> OpenCharacterMenu(const Ref<Object>& characterTemplate) const;

private:
    OptionList list;
};

}  // namespace headlong
