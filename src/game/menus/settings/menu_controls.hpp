#pragma once

#include <string>
#include <vector>

#include "engine/math/vector.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/component.hpp"
#include "game/input/key_mapping.hpp"
#include "game/runtime/hx_object_state.hpp"

namespace headlong {

class HXHudDigit;
class MenuCursor;
class MenuDuplicateBinding;
class MenuOption;
class MenuSettings;
class MenuText;

/// The controls page of the settings: the three inputs of each of the nine commands in a grid, and beside
/// it the button style, save and leave, leave, and the default bindings. A slot is rebound by pressing
/// what it should be within nine seconds. It edits copies of the bindings, which reach the game and the
/// bindings file only when saved.
class MenuControls final : public Component {
public:
    static constexpr int kColumns = KeyMapping::kSlotCount;
    static constexpr int COLUMN_OPTIONS = 3;  ///< The panel beside the grid.
    static constexpr int OPTION_BUTTONTYPE = 0;
    static constexpr int OPTION_SAVE = 1;
    static constexpr int OPTION_LEAVE = 2;
    static constexpr int OPTION_DEFAULTS = 3;
    static constexpr int POPUP_ASSIGN = 0;
    static constexpr int POPUP_CLEAR = 1;
    static constexpr int POPUP_BACK = 2;
    static constexpr int kButtonTypes = 4;
    static constexpr int kOptionHelp = 9;  ///< The first help paragraph of the panel's entries.
    static constexpr int kCaptureSeconds = 9;
    static constexpr float kLock = 10;
    static constexpr float kTicksPerSecond = 60;
    // Where things lie, in pixels.
    static constexpr float kFirstRowY = -88;
    static constexpr float kRowStep = 24;
    static constexpr float kFirstSlotX = 176;
    static constexpr float kSlotStep = 80;
    static constexpr float kNameX = 116;
    static constexpr float kPopupOpenY = -180;
    static constexpr float kPopupAwayY = -640;
    static constexpr Vec3 kAwayPosition{0, -9999, 0};
    // Rows that a console may rebind: jump, attack, special and guard.
    static constexpr int kFirstConsoleRow = 4;
    static constexpr int kLastConsoleRow = 7;

    HXObjectState state;
    Ref<MenuText> pfText;      ///< Template of the names and the labels.
    Ref<HXHudDigit> pfButton;  ///< Template of the icons.
    Array<Ref<MenuText>> pfButtonNames;
    Ref<MenuText> pfDescription;           ///< Help: the nine commands, then the panel's four entries.
    Ref<MenuText> pfButtonType;            ///< One paragraph for each button style.
    Array<Asset<Sprite>> rowSprite;        ///< A row, and the current row.
    Array<Asset<Sprite>> highlightSprite;  ///< The slot's highlight, and while it is being changed.
    Array<Ref<MenuOption>> menuOptions;    ///< The panel's entries.
    Array<std::string> buttonNames;
    Ref<Object> buttonHighlight;
    Array<Ref<Object>> pfBgRow;
    Ref<MenuCursor> cursor;  ///< Of the pop-up.
    Ref<Object> popupWindow;
    Array<Ref<MenuOption>> popupOptions;  ///< Assign, clear, back.
    int currentPopupOption = 0;
    Ref<MenuSettings> sourceMenu;
    Ref<MenuDuplicateBinding> duplicateBindingMenu;  ///< A template.
    Array<Ref<HXHudDigit>> pfButtonIcons;            ///< By 3 × row + column.
    Array<Ref<MenuText>> pfButtonIconLabel;
    std::vector<KeyMapping> keyMapping;  ///< The copies being edited.
    float buttonOffsetY = kFirstRowY;
    float genericTimer = 0;  ///< Unscaled ticks of input lock.
    int totalButtons = 0;
    int selectedRow = 0;
    int selectedColumn = 0;
    int selectedOption = 0;
    float controlTimer = 0;  ///< Unscaled ticks into the current second of a capture.
    int controlSecondsLeft = kCaptureSeconds;
    SharedInput currentInput;
    Ref<Object> targetDuplicateBindingMenu;
    SharedInput storedDuplicateInput;
    int storedMatchedSingleCommandIndex = -1;
    int duplicateBindingResult = 0;

    static void Describe(Description<MenuControls>& type);

    void Begin() override;
    void Tick() override;

    void MapBindingRouter(int i);
    void Action_SetInput(SharedInput input, int column, int row);
    void Action_SetInput(SharedInput input) {
        Action_SetInput(std::move(input), selectedColumn, selectedRow);
    }
    void Action_ReloadKeys();
    void Action_SaveControls();
    void Action_DefaultControls_BindingRouter();
    void SetDuplicateBindingResult(int result) { duplicateBindingResult = result; }
    void AnalyzeAndSetInput(const SharedInput& input);

    /// Inputs that a console keeps for itself.
    static const std::vector<SharedInput>& forbiddenInputs_nonPC();
    /// Fresh copies of what "default bindings" restores.
    static std::vector<KeyMapping> DefaultBindings();

    void State_Main();
    void State_ButtonAssignmentMenu();
    void State_ChangeKey_BindingRouter();
    void State_WaitForDuplicateBindingResult();
    void State_Confirm();

private:
    int Slot(int row, int column) const { return kColumns * row + column; }
    bool IsConsole() const;
    void ShowSlot(int row, int column);
    void PlaceHighlight(bool active);
    void ShowRows(bool currentMarked);
    void EnterOptionsPanel();
    void ClosePopup();
    void EndCapture();
    void ShowHelp(int paragraph);
    void ShowButtonType();
    void Leave();
};

}  // namespace headlong
