#pragma once

#include <string>

#include "engine/scene/component.hpp"
#include "game/menus/framework/option_list.hpp"
#include "game/runtime/hx_object_state.hpp"

namespace headlong {

class MenuCursor;
class MenuOption;
class MenuText;

/// The hub of the menus: play, extras, settings and quit, and a second page of extras (badges, album,
/// cutscenes, back), with a line about the highlighted option, inside four frame panels that slide into
/// place. Its options open their menus in its place; cancel on quit goes back to the title.
class MenuMain final : public Component {
public:
    /// Before the cursor, which then takes up a choice in the frame it is made.
    static constexpr int kTickOrder = -1;

    static constexpr int PANEL_TOP = 0;
    static constexpr int PANEL_BOTTOM = 1;
    static constexpr int PANEL_LEFT = 2;
    static constexpr int PANEL_RIGHT = 3;

    static constexpr int BUTTONS_MAINMENU = 4;
    static constexpr int BUTTONS_GALLERY = 4;

    // The options: the main page, then the extras page.
    static constexpr int OPTION_PLAY = 0;
    static constexpr int OPTION_EXTRAS = 1;
    static constexpr int OPTION_SETTINGS = 2;
    static constexpr int OPTION_QUIT = 3;
    static constexpr int OPTION_BADGES = 4;
    static constexpr int OPTION_ALBUM = 5;
    static constexpr int OPTION_CUTSCENES = 6;
    static constexpr int OPTION_BACK = 7;

    static constexpr float kChosenWait = 10;  ///< Frames of the cursor's flash still to go when it acts.
    static constexpr float kMusicFade = 0.03f;
    static constexpr int kClassicBadge = 63;

    HXObjectState state;
    bool lockQuitInDemo = false;
    Ref<MenuCursor> cursor;
    Array<Ref<MenuOption>> menuOptions;  ///< Eight: both pages.
    Ref<MenuText> description;           ///< A paragraph for each option.
    std::string lockedLine;              ///< Shown there when a locked option is chosen.
    Array<Ref<Object>> panels;           ///< By the `PANEL_` numbers; they rest at their parent's origin.
    // The menus that open in its place, all templates. Options whose menu is missing are locked.
    Ref<Object> characterMenu;  ///< In a demonstration, in place of `fileMenu`.
    Ref<Object> fileMenu;
    Ref<Object> settingsMenu;
    Ref<Object> albumMenu;
    Ref<Object> badgesMenu;
    Ref<Object> cutsceneMenu;

    int menuSelection = OPTION_PLAY;
    int buttonCount = 0;
    float genericTimer = 10;  ///< Ticks of input lock.
    Ref<Object> targetMenu;   ///< The menu open in its place.

    static void Describe(Description<MenuMain>& type);

    void Begin() override;
    void Tick() override;

    /// Opens straight on the extras page, with the cutscenes selected; before or after it begins.
    void JumpToGallery();
    void ResetMenuPosition();
    void UpdateMenuPosition();

    void State_Main();
    void State_Gallery();
    void State_ModeSelected();
    void State_WaitForMenu();
    void State_Quit() {}

private:
    void BindOptions();
    void ShowPage(bool extras, int selected);
    void ShowDescription();
    /// SFX_INVALID, and the locked line in place of the description.
    void RefuseLocked();
    void ApplyLocks();
    Ref<Object> MenuOf(int option) const;
    void Navigate();
    void Choose();
    void BackToTitle();

    OptionList list;
};

}  // namespace headlong
