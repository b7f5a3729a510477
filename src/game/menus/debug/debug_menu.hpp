#pragma once

#include "engine/render/sprite.hpp"
#include "engine/scene/component.hpp"
#include "game/hud/elements/option_column.hpp"
#include "game/runtime/hx_object_state.hpp"

namespace headlong {

class MenuCursor;

/// What the testers' stand-ins for a stage or a hub share: a column of pictured entries that slide out
/// while selected, with a text box beside the selected one, values that left and right change, and a
/// confirm that fakes the result and wipes away. They count in ticks of game time.
class DebugMenu : public Component {
public:
    static constexpr float kCancelLock = 10;
    static constexpr float kLeaveTicks = 30;
    static constexpr float kWipeSpeed = 48;
    static constexpr float kScreenMiddle = 320;
    static constexpr float kTextBoxGap = 144;  ///< From the selected entry to its text box.

    HXObjectState state;
    Ref<MenuCursor> cursor;
    Array<Ref<Object>> pfButtons;  ///< Each with a sprite.
    Ref<Object> pfTextBox;
    Array<Asset<Sprite>> menuSpritesRegular;  ///< One per entry.
    Array<Asset<Sprite>> menuSpritesSelected;
    float xOffsetRegular = 0;  ///< From the middle of the screen.
    float xOffsetSelected = 0;

    int menuSelection = 0;
    int buttonCount = 0;
    float genericTimer = 0;

    static void Describe(Description<DebugMenu>& type);

    void Begin() override;
    void Tick() override;

    void UpdateMenuPosition();
    /// Every entry back where it started.
    void ResetMenuPosition();

    void State_Main();
    void State_Transition();

protected:
    /// Writes the values into the texts.
    virtual void ShowValues() = 0;
    /// Left (-1) or right (1) on the selected entry.
    virtual void Adjust(int direction) = 0;
    virtual bool CanConfirm(int entry) const = 0;
    /// Records the result and aims the transition. An empty scene keeps the one it names.
    virtual std::string_view Leave(int entry) = 0;

private:
    void Navigate();

    OptionColumn column;
};

}  // namespace headlong
