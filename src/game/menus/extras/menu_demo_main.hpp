#pragma once

#include "engine/scene/component.hpp"
#include "game/runtime/hx_object_state.hpp"

namespace headlong {

class MenuCursor;
class MenuText;

/// The short main menu of a demonstration: play, which picks a hero, settings, and quit. The menus that
/// it opens take its place while it slides away.
class MenuDemoMain final : public Component {
public:
    static constexpr int OPTION_PLAY = 0;
    static constexpr int OPTION_SETTINGS = 1;
    static constexpr int OPTION_QUIT = 2;

    static constexpr float kCursorGap = 136;   ///< Pixels left of the selected label.
    static constexpr float kChosenWait = 10;   ///< Frames of the cursor's flash still to go when it acts.
    static constexpr float kPulseSpeed = 120;  ///< Degrees of the highlight's pulse per tick.
    static constexpr float kOpenTicks = 30;
    static constexpr float kMusicFade = 0.03f;
    static constexpr float kWipeSpeed = 48;

    HXObjectState state;
    Ref<MenuCursor> cursor;
    Ref<Object> highlight;
    Array<Ref<Object>> labels;
    Ref<MenuText> description;  ///< One per option.
    int selectedOption = OPTION_PLAY;
    Ref<Object> charSelectMenu;  ///< A template; without it, play does nothing.
    Ref<Object> settingsMenu;    ///< A template; without it, settings does nothing.
    Ref<Object> targetMenu;
    float genericTimer = 0;

    static void Describe(Description<MenuDemoMain>& type);

    void Begin() override;
    void Tick() override;

    void UpdateMenuPosition();

    void State_Main();
    void State_ModeSelected();
    void State_Go();
    void State_WaitForMenu();

private:
    Ref<Object> MenuOf(int option) const;
    void ShowDescription();
};

}  // namespace headlong
