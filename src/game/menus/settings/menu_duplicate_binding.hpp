#pragma once

#include <string>

#include "engine/math/vector.hpp"
#include "engine/scene/component.hpp"
#include "game/input/kinds/custom_input.hpp"
#include "game/runtime/hx_object_state.hpp"

namespace headlong {

class HXHudDigit;
class MenuControls;
class MenuOption;
class MenuText;

/// Asks what to do with an input that the player has just bound to one command while others hold it:
/// swap the two bindings, keep it on both, or cancel. With more than one other command there is nothing
/// to swap with. The controls menu applies the answer.
class MenuDuplicateBinding final : public Component {
public:
    static constexpr int SelectedResult_None = 0;
    static constexpr int SelectedResult_Swap = 1;
    static constexpr int SelectedResult_Bind = 2;
    static constexpr int SelectedResult_Cancel = 3;
    static constexpr int OPTION_SWAP = 0;
    static constexpr int OPTION_BIND = 1;
    static constexpr int OPTION_CANCEL = 2;
    static constexpr Vec3 VECTOR3_ButtonIconPosition{213, -149, -4};
    static constexpr float SINGLE_MultipleModeOptionsYShift = 20;
    static constexpr float kLock = 10;

    HXObjectState state;
    Ref<MenuText> pfText;  ///< Templates of the input's label and icon.
    Ref<HXHudDigit> pfButton;
    Array<Ref<MenuOption>> optionButtons;  ///< Swap, bind anyway, cancel.
    Ref<MenuText> textAfterInput;          ///< The pieces that the message is made of.
    Ref<MenuText> textOptionDescription;   ///< One paragraph for each option.
    Ref<MenuControls> sourceMenu;
    bool initialized = false;
    bool requiresUpdatingMenuStructure = false;
    float genericTimer = 0;  ///< Unscaled ticks of input lock.
    Array<float> optionButtonOriginalStartY;
    bool duplicationCountMultiple = false;
    SharedInput duplicatedInput;
    std::string targetBindCommand = "<COMMAND>";
    std::string contestedCommand = "<COMMAND>";
    Ref<HXHudDigit> buttonIcon;
    Ref<MenuText> buttonIconLabel;
    int selectedOption = 0;

    static void Describe(Description<MenuDuplicateBinding>& type);

    void Begin() override;
    void Tick() override;

    void SetDuplicationCountSingle();
    void SetDuplicationCountMultiple();
    void SetTargetBindCommand(std::string_view targetCommand);
    void SetContestedCommand(std::string_view contested);
    void SetDisplayedInput(SharedInput input);
    void UpdateMenuStructure();

    void State_Main();

private:
    void Answer(int result);
    void MarkOptions();
};

}  // namespace headlong
