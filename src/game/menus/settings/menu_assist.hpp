#pragma once

#include <array>
#include <cstdint>

#include "engine/scene/component.hpp"
#include "game/menus/framework/option_list.hpp"
#include "game/runtime/hx_object_state.hpp"

namespace headlong {

class MenuCursor;
class MenuOption;
class MenuSettings;
class MenuText;

/// The helping hands of the save file: auto guard, no knockback, revivals and cheaper continues, each off
/// or on. As a settings page it changes them in place, for the next save of the slot. As the last step of
/// a new game it slides in from above, its start entry saves the new slot and closes the new-game chain,
/// and its back entry puts the options back as they were and returns to the difficulty.
class MenuAssist final : public Component {
public:
    static constexpr int OPTION_GUARD = 0;
    static constexpr int OPTION_KNOCKBACK = 1;
    static constexpr int OPTION_REVIVALS = 2;
    static constexpr int OPTION_CONTINUE = 3;
    static constexpr int kOptionCount = 4;
    static constexpr float kKnobStart = 224;  ///< Local x of a knob at off.
    static constexpr float kKnobStep = 96;
    static constexpr float kCursorRefresh = 20;
    static constexpr float kSlideIn = 360;  ///< How far above its place the new-game page starts.
    static constexpr float kExitTicks = 30;

    HXObjectState state;
    Ref<MenuCursor> cursor;
    Array<Ref<MenuOption>> menuOptions;  ///< The four options, then start and back, or only the way back.
    Array<Ref<Object>> pfSliderBar;
    Array<Ref<MenuText>> pfSliderText;  ///< Paragraphs for off and on.
    Ref<MenuText> hint;                 ///< Optional: a line about each entry, shown for the highlighted one.
    bool isNewSavefileMenu = false;
    Ref<MenuSettings> sourceMenu;
    int menuSelection = 0;
    int buttonCount = 0;
    std::uint8_t initialAssistGuardValue = 0;
    std::uint8_t initialAssistKnockbackValue = 0;
    std::uint8_t initialAssistRevivalsValue = 0;
    std::uint8_t initialAssistContinueValue = 0;
    float genericTimer = 0;  ///< Unscaled ticks of input lock; then frames of leaving.

    static void Describe(Description<MenuAssist>& type);

    void Begin() override;
    void Tick() override;

    /// The start entry of the new-game page.
    int StartEntry() const;

    void UpdateMenuPosition();
    void ResetMenuPosition();

    void State_Main();
    void State_Exit();

private:
    void UpdateSliders();
    void StartNewGame();
    void RestoreInitialValues();

    OptionList list;
};

}  // namespace headlong
