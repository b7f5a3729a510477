#pragma once

#include "engine/math/vector.hpp"
#include "engine/scene/component.hpp"
#include "game/menus/framework/option_list.hpp"
#include "game/runtime/hx_object_state.hpp"

namespace headlong {

class MenuAssist;
class MenuAudio;
class MenuControls;
class MenuCursor;
class MenuDisplay;
class MenuOption;

/// The hub of the settings: controls, audio, display and assists, each opened in its place, and back.
/// Leaving it always writes the settings file, and hands over to whoever opened it: a menu it makes
/// again, the paused stage's menu, or the menu that waits for it to go.
class MenuSettings final : public Component {
public:
    static constexpr int OPTION_CONTROLS = 0;
    static constexpr int OPTION_AUDIO = 1;
    static constexpr int OPTION_DISPLAY = 2;
    static constexpr int OPTION_ASSIST = 3;
    /// Where the hub waits while a page is open.
    static constexpr Vec3 kAwayPosition{0, -9999, 0};

    HXObjectState state;
    Ref<MenuCursor> cursor;
    Array<Ref<MenuOption>> menuOptions;  ///< Controls, audio, display, assist, and last the way back.
    // Templates of the pages. An entry whose page is missing does nothing.
    Ref<MenuControls> controlsMenu;
    Ref<MenuAudio> audioMenu;
    Ref<MenuDisplay> displayMenu;
    Ref<MenuAssist> assistMenu;
    Ref<Object> sourceMenu;  ///< A template made again on leaving; may be empty.
    int menuSelection = 0;
    int buttonCount = 0;
    float genericTimer = 0;  ///< Unscaled ticks of input lock.
    Ref<Object> targetMenu;  ///< The page open in its place.

    static void Describe(Description<MenuSettings>& type);

    void Begin() override;
    void Tick() override;

    void UpdateMenuPosition();
    void ResetMenuPosition();

    void State_Main();
    void State_WaitForMenu();

private:
    void Leave();
    void Open(int entry);

    OptionList list;
};

}  // namespace headlong
