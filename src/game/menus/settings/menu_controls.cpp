/*
 * Lets the player rebind commands in a grid of rows and slots, with an options panel beside it.
 * Begin copies the router's mappings into keyMapping, and rebinding changes those copies;
 * Action_SaveControls hands them back. A confirm on a slot leads from State_Main through the popup
 * to the key capture, and AnalyzeAndSetInput then assigns the input or opens a prompt about a
 * duplicate, which a waiting state resolves. genericTimer is shared by the states as an input
 * lock, so whoever changes state sets it when the next state must not react at once.
 */
#include "game/menus/settings/menu_controls.hpp"

#include <fmt/format.h>

#include "engine/content/description.hpp"
#include "engine/input/input.hpp"
#include "engine/math/scalar.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/rich_text.hpp"
#include "game/hud/elements/hx_hud_digit.hpp"
#include "game/hud/elements/menu_cursor.hpp"
#include "game/hud/elements/menu_option.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/input/controls.hpp"
#include "game/input/kinds/joystick_input.hpp"
#include "game/input/kinds/keyboard_input.hpp"
#include "game/input/kinds/mouse_input.hpp"
#include "game/menus/framework/menu_conventions.hpp"
#include "game/menus/settings/menu_duplicate_binding.hpp"
#include "game/menus/settings/menu_settings.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

// Router keys by row, not labels; those come from buttonNames. The order must match keyMapping, or
// a save would bind one command's inputs to another.
constexpr std::string_view kCommandNames[] = {"Up",     "Down",    "Left",  "Right", "Jump",
                                              "Attack", "Special", "Guard", "Pause"};

SharedInput Unbound() {
    // An empty slot holds a real input with no key rather than null, because slots are
    // dereferenced without a check when they are drawn or compared.
    return std::make_shared<KeyboardInput>(KeyCode::None);
}

RichText& RichLabel(const MenuText& label) {
    // Dereferenced unchecked, so the pfText template must carry a RichText.
    return *label.object->Get<RichText>();
}

}  // namespace

DESCRIBE_CLASS(MenuControls, Component) {
    FIELDS(pfText, pfButton, pfDescription, pfButtonType, rowSprite, highlightSprite, menuOptions);
    FIELDS(buttonNames, buttonHighlight, pfBgRow, cursor, popupWindow, popupOptions, duplicateBindingMenu);
}

const std::vector<SharedInput>& MenuControls::forbiddenInputs_nonPC() {
    using enum JoystickAxis;
    // Built on the first call and shared by later ones; the capture consults it just in console
    // mode.
    static const std::vector<SharedInput> forbidden = [] {
        std::vector<SharedInput> inputs;
        for (const JoystickAxis axis : {Axis2Negative, Axis2Positive, Axis1Negative, Axis1Positive}) {
            inputs.push_back(std::make_shared<JoystickInput>(axis));
        }
        inputs.push_back(std::make_shared<JoystickInput>(JoystickButton::Button10));
        for (const JoystickAxis axis : {Axis8Positive, Axis8Negative, Axis7Negative, Axis7Positive}) {
            inputs.push_back(std::make_shared<JoystickInput>(axis));
        }
        return inputs;
    }();
    return forbidden;
}

std::vector<KeyMapping> MenuControls::DefaultBindings() {
    // The game's own defaults, with the mouse buttons on the three actions.
    std::vector<KeyMapping> defaults = Controls::DefaultBindings();
    // Rows 4 to 6 are jump, attack and special, and item 2 is the third slot, so whatever the
    // game's defaults hold there is replaced.
    defaults[4].SetItem(2, std::make_shared<MouseInput>(MouseButton::Right));
    defaults[5].SetItem(2, std::make_shared<MouseInput>(MouseButton::Left));
    defaults[6].SetItem(2, std::make_shared<MouseInput>(MouseButton::Middle));
    return defaults;
}

bool MenuControls::IsConsole() const {
    return HXSaveManager::consoleMode != HXConsoleMode::PC;
}

void MenuControls::Begin() {
    Controls::init();
    // These lists are filled by appending, so old entries would shift every slot index.
    pfButtonNames.clear();
    pfButtonIcons.clear();
    pfButtonIconLabel.clear();
    keyMapping.clear();
    buttonOffsetY = kFirstRowY;
    for (const KeyMapping* binding : BindingRouter::getKeysList()) keyMapping.push_back(*binding);
    // A row needs both a label and a mapping. With 9 labels and 8 mappings, 8 rows are built.
    totalButtons = Min(buttonNames.Count(), static_cast<int>(keyMapping.size()));
    for (int i = 0; i < totalButtons; ++i) MapBindingRouter(i);
    ShowButtonType();
    // Must come before PlaceHighlight, which works out its position from selectedRow.
    if (IsConsole()) selectedRow = kFirstConsoleRow;
    ClosePopup();
    PlaceHighlight(false);
    state = &MenuControls::State_Main;
}

void MenuControls::Tick() {
    if (MenuStep(state == &MenuControls::State_WaitForDuplicateBindingResult)) state.Run(*this);
}

void MenuControls::MapBindingRouter(int i) {
    const CopyOptions here{.parent = object};
    // Icons and labels are appended row by row, and ShowSlot finds them by Slot(row, column), so
    // rows must be built in order from 0.
    for (int column = 0; column < kColumns; ++column) {
        const Vec3 slot(kFirstSlotX + kSlotStep * static_cast<float>(column), buttonOffsetY, 0);
        const Ref<HXHudDigit> icon = Instantiate(pfButton, here);
        const Ref<MenuText> label = Instantiate(pfText, here);
        icon->object->SetLocalPosition(slot);
        label->object->SetLocalPosition(slot);
        HXStage::ButtonGraphic(*icon, *label->object, static_cast<TextMesh&>(RichLabel(*label)),
                               keyMapping[i].Item(column)->ToString());
        pfButtonIcons.push_back(icon);
        pfButtonIconLabel.push_back(label);
    }
    const Ref<MenuText> name = Instantiate(pfText, here);
    name->object->SetLocalPosition(kNameX, buttonOffsetY, 0);
    TextMesh& text = RichLabel(*name);
    text.align = TextAlign::Right;
    text.anchor = TextAnchor::Middle;
    text.SetText(buttonNames[i]);
    pfButtonNames.push_back(name);
    // Row i ends up at kFirstRowY - i * kRowStep, the same sum that places the highlight.
    buttonOffsetY -= kRowStep;
}

void MenuControls::ShowSlot(int row, int column) {
    const int slot = Slot(row, column);
    HXStage::ButtonGraphic(*pfButtonIcons[slot], *pfButtonIconLabel[slot]->object,
                           RichLabel(*pfButtonIconLabel[slot]), keyMapping[row].Item(column)->ToString());
}

void MenuControls::Action_SetInput(SharedInput input, int column, int row) {
    // Takes the column before the row, unlike ShowSlot, and does not look for duplicates;
    // AnalyzeAndSetInput does that beforehand.
    keyMapping[row].SetItem(column, std::move(input));
    ShowSlot(row, column);
}

void MenuControls::Action_ReloadKeys() {
    for (int row = 0; row < totalButtons; ++row) {
        for (int column = 0; column < kColumns; ++column) ShowSlot(row, column);
        RichLabel(*pfButtonNames[row]).SetText(buttonNames[row]);
    }
}

void MenuControls::Action_SaveControls() {
    // Bounded by the names as well as the mappings. Rows that were not shown for lack of a label
    // are still saved.
    for (int row = 0; row < static_cast<int>(keyMapping.size()) && row < std::ssize(kCommandNames); ++row) {
        const KeyMapping& copy = keyMapping[row];
        BindingRouter::setKey(kCommandNames[row], copy.primaryInput(), copy.secondaryInput(),
                              copy.thirdInput());
    }
    // The router must hold all the new keys before they are saved.
    Controls::save();
    HXSaveManager::SavePrefs();
}

void MenuControls::Action_DefaultControls_BindingRouter() {
    const std::vector<KeyMapping> defaults = DefaultBindings();
    // Mappings beyond the end of the defaults keep their bindings.
    for (size_t row = 0; row < keyMapping.size() && row < defaults.size(); ++row)
        keyMapping[row].set(defaults[row]);
    Controls::LoadConsoleControls();
    Action_ReloadKeys();
}

void MenuControls::ShowHelp(int paragraph) {
    pfDescription->Show(paragraph);
}

void MenuControls::ShowButtonType() {
    // A stored type past the end shows the last paragraph instead of indexing out of range.
    pfButtonType->Show(Min<int>(HXSaveManager::buttonType, kButtonTypes - 1));
}

void MenuControls::PlaceHighlight(bool active) {
    // The options column has no slot to frame, so the highlight is hidden there.
    buttonHighlight->SetActive(selectedColumn < COLUMN_OPTIONS);
    buttonHighlight->SetLocalPosition(kFirstSlotX + kSlotStep * static_cast<float>(selectedColumn),
                                      kFirstRowY - kRowStep * static_cast<float>(selectedRow), 0);
    buttonHighlight->Get<SpriteRenderer>()->sprite = highlightSprite[active ? 1 : 0];
}

void MenuControls::ShowRows(bool currentMarked) {
    for (int row = 0; row < pfBgRow.Count(); ++row) {
        // With currentMarked false no row is marked, which the options panel uses.
        pfBgRow[row]->Get<SpriteRenderer>()->sprite = rowSprite[currentMarked && row == selectedRow ? 1 : 0];
    }
}

void MenuControls::EnterOptionsPanel() {
    selectedOption = OPTION_SAVE;
    buttonHighlight->SetActive(false);
    state = &MenuControls::State_Confirm;
}

void MenuControls::State_Main() {
    const HXMenuInput& input = HXStage::menuInput;
    // Clears the marks State_Confirm may have left on the panel.
    for (const Ref<MenuOption>& option : menuOptions) option->selected = false;
    buttonHighlight->SetActive(true);
    buttonHighlight->SetLocalPosition(kFirstSlotX + kSlotStep * static_cast<float>(selectedColumn),
                                      kFirstRowY - kRowStep * static_cast<float>(selectedRow), 0);
    ShowRows(true);
    if (selectedColumn == COLUMN_OPTIONS) {
        EnterOptionsPanel();
        return;
    }

    if (genericTimer > 0) {
        genericTimer -= HXStage::frame;
    } else {
        const int rows = totalButtons;
        if (input.down) {
            // The step wraps around: with 9 rows, down from 8 gives 9 % 9 = 0.
            selectedRow = (selectedRow + 1) % rows;
            // On a console the rows outside the first and last console row are skipped: one step
            // past the last lands on the first, and the other way round for up.
            if (IsConsole() && selectedRow == kLastConsoleRow + 1) selectedRow = kFirstConsoleRow;
            HXAudio::PlayMenuSfx(HXAudio::SFX_SLIDER);
        } else if (input.up) {
            // Adding rows - 1 steps back without going negative: with 9 rows, up from 0 gives 8.
            selectedRow = (selectedRow + rows - 1) % rows;
            if (IsConsole() && selectedRow == kFirstConsoleRow - 1) selectedRow = kLastConsoleRow;
            HXAudio::PlayMenuSfx(HXAudio::SFX_SLIDER);
        } else if (input.right) {
            // The cycle covers the slots and the options column, so left from column 0 also lands
            // on the panel.
            selectedColumn = (selectedColumn + 1) % (COLUMN_OPTIONS + 1);
            HXAudio::PlayMenuSfx(selectedColumn == COLUMN_OPTIONS ? HXAudio::SFX_MOVE : HXAudio::SFX_SLIDER);
        } else if (input.left) {
            selectedColumn = (selectedColumn + COLUMN_OPTIONS) % (COLUMN_OPTIONS + 1);
            HXAudio::PlayMenuSfx(HXAudio::SFX_SLIDER);
        }

        // The panel has no slot to assign, so a confirm in the frame that moves onto it enters it instead.
        if (selectedColumn == COLUMN_OPTIONS) {
            EnterOptionsPanel();
            return;
        }
        if (input.confirm) {
            PlaceHighlight(true);
            const Vec3 at = popupWindow->LocalPosition();
            // The popup is kept and moved into view, not created; ClosePopup moves it away again.
            popupWindow->SetLocalPosition(at.x, kPopupOpenY, at.z);
            currentPopupOption = POPUP_ASSIGN;
            state = &MenuControls::State_ButtonAssignmentMenu;
            HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
            return;
        }
        if (input.cancel) {
            // State_Confirm counts this lock down before it accepts a confirm or cancel, so the
            // cancel that opened the panel does not act there at once.
            genericTimer = kLock;
            EnterOptionsPanel();
        }
    }
    ShowHelp(selectedRow);
}

void MenuControls::ClosePopup() {
    const Vec3 at = popupWindow->LocalPosition();
    popupWindow->SetLocalPosition(at.x, kPopupAwayY, at.z);
    currentPopupOption = POPUP_ASSIGN;
}

void MenuControls::State_ButtonAssignmentMenu() {
    const HXMenuInput& input = HXStage::menuInput;
    const int last = popupOptions.Count() - 1;
    // Unlike the grid, the popup stops at both ends.
    if (input.down && currentPopupOption < last) {
        ++currentPopupOption;
        HXAudio::PlayMenuSfx(HXAudio::SFX_MOVE);
    } else if (input.up && currentPopupOption > 0) {
        --currentPopupOption;
        HXAudio::PlayMenuSfx(HXAudio::SFX_MOVE);
    }

    // Cancel counts only on the last entry; elsewhere in the popup it does nothing.
    if (input.confirm || (input.cancel && currentPopupOption == last)) {
        switch (currentPopupOption) {
            case POPUP_ASSIGN:
                genericTimer = kLock;
                // Each capture starts with the full countdown, whatever an earlier one left over.
                controlTimer = 0;
                controlSecondsLeft = kCaptureSeconds;
                state = &MenuControls::State_ChangeKey_BindingRouter;
                break;
            case POPUP_CLEAR:
                // A command always keeps its primary input.
                if (selectedColumn == 1 || selectedColumn == 2) Action_SetInput(Unbound());
                PlaceHighlight(false);
                state = &MenuControls::State_Main;
                break;
            default:
                PlaceHighlight(false);
                state = &MenuControls::State_Main;
                break;
        }
        // Must follow the switch, since it resets currentPopupOption to POPUP_ASSIGN.
        ClosePopup();
        HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
    }

    for (int option = 0; option < popupOptions.Count(); ++option) {
        popupOptions[option]->selected = option == currentPopupOption;
    }
    const Vec3 beside = popupOptions[currentPopupOption]->object->Position();
    cursor->object->SetPosition(beside + Vec3(-32, 0, 0));
}

void MenuControls::State_ChangeKey_BindingRouter() {
    for (const Ref<MenuOption>& option : menuOptions) option->selected = false;
    // Nothing is captured until the lock runs out, which keeps the press that chose POPUP_ASSIGN
    // from becoming the new binding.
    if (genericTimer > 0) {
        genericTimer -= HXStage::frame;
        return;
    }
    controlTimer += HXStage::frame;
    // A loop, because one long frame may span several seconds: two and a half seconds' worth of
    // ticks takes off two and carries the half over.
    while (controlTimer >= kTicksPerSecond) {
        controlTimer -= kTicksPerSecond;
        --controlSecondsLeft;
    }
    pfDescription->GetTextMesh()->SetText(fmt::format("Wait {} seconds to clear.", controlSecondsLeft));

    currentInput = BindingRouter::currentInput(true, false);
    if (currentInput && IsConsole()) {
        for (const SharedInput& forbidden : forbiddenInputs_nonPC()) {
            if (currentInput->Equals(*forbidden)) currentInput = nullptr;
            // Leaves before the next Equals, which would otherwise be called on a null input.
            if (!currentInput) break;
        }
    }
    // Escape leaves the binding as it was, and is never bound.
    if (Input::Key(KeyCode::Escape).held) {
        EndCapture();
        return;
    }
    if (currentInput && currentInput->getInputDown() != 0) {
        AnalyzeAndSetInput(currentInput);
        PlaceHighlight(false);
        HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
        // A duplicate has already switched to the waiting state; setting State_Main here would
        // drop the prompt's answer.
        if (state != &MenuControls::State_WaitForDuplicateBindingResult) {
            genericTimer = kLock;
            state = &MenuControls::State_Main;
        }
        return;
    }
    if (controlSecondsLeft > 0) return;
    // Running out of time clears a second or third slot, while the primary keeps its input.
    if (selectedColumn == 1 || selectedColumn == 2) Action_SetInput(Unbound());
    EndCapture();
}

void MenuControls::EndCapture() {
    PlaceHighlight(false);
    // Locks the grid for a moment, so the press that ended the capture does not also move or
    // confirm there.
    genericTimer = kLock;
    state = &MenuControls::State_Main;
    HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
}

void MenuControls::AnalyzeAndSetInput(const SharedInput& input) {
    KeyMapping& command = keyMapping[selectedRow];
    // Choosing the input the slot already has changes nothing and raises no prompt.
    if (command.Item(selectedColumn)->Equals(*input)) return;
    for (int column = 0; column < kColumns; ++column) {
        if (column == selectedColumn || !command.Item(column)->Equals(*input)) continue;
        // Within one command the two slots trade places: with A and B bound, pressing B for the
        // first gives B and A. The old input must be moved before the selected slot is
        // overwritten.
        command.SetItem(column, command.Item(selectedColumn));
        ShowSlot(selectedRow, column);
        Action_SetInput(input);
        return;
    }

    int contested = -1;
    int holders = 0;
    for (int row = 0; row < totalButtons; ++row) {
        if (row == selectedRow) continue;
        for (int column = 0; column < kColumns; ++column) {
            if (!keyMapping[row].Item(column)->Equals(*input)) continue;
            if (contested < 0) contested = row;
            ++holders;
            // Counts commands, not slots: one that holds the input twice is still a single holder.
            // contested stays at the first found.
            break;
        }
    }
    if (holders == 0) {
        Action_SetInput(input);
        return;
    }

    storedDuplicateInput = input;
    storedMatchedSingleCommandIndex = contested;
    // Cleared before the prompt exists, so an answer from an earlier prompt cannot be taken for
    // this one.
    duplicateBindingResult = MenuDuplicateBinding::SelectedResult_None;
    const Ref<MenuDuplicateBinding> prompt = Instantiate(duplicateBindingMenu);
    prompt->sourceMenu = this;
    targetDuplicateBindingMenu = prompt->object;
    if (holders == 1) {
        prompt->SetDuplicationCountSingle();
    } else {
        prompt->SetDuplicationCountMultiple();
    }
    prompt->SetTargetBindCommand(buttonNames[selectedRow]);
    prompt->SetContestedCommand(buttonNames[contested]);
    prompt->SetDisplayedInput(input);
    state = &MenuControls::State_WaitForDuplicateBindingResult;
    // The page moves out of view but keeps ticking, as its state must watch for the answer.
    object->SetLocalPosition(kAwayPosition);
}

void MenuControls::State_WaitForDuplicateBindingResult() {
    switch (duplicateBindingResult) {
        case MenuDuplicateBinding::SelectedResult_Swap: {
            KeyMapping& contested = keyMapping[storedMatchedSingleCommandIndex];
            // Read before anything is assigned. If jump has A and attack has B, choosing B for
            // jump leaves jump with B and attack with A.
            const SharedInput old = keyMapping[selectedRow].Item(selectedColumn);
            for (int column = 0; column < kColumns; ++column) {
                if (contested.Item(column)->Equals(*storedDuplicateInput)) {
                    Action_SetInput(old, column, storedMatchedSingleCommandIndex);
                }
            }
            Action_SetInput(storedDuplicateInput);
            break;
        }
        // Binds without touching the other holders, so several commands then share the input.
        case MenuDuplicateBinding::SelectedResult_Bind: Action_SetInput(storedDuplicateInput); break;
        case MenuDuplicateBinding::SelectedResult_Cancel: break;
        default:
            // Without an answer the page waits as long as the prompt exists. A prompt that
            // vanishes unanswered counts as a cancel.
            if (targetDuplicateBindingMenu) return;
            break;
    }
    object->SetLocalPosition(Vec3(0));
    state = &MenuControls::State_Main;
    genericTimer = kLock;
    ShowHelp(selectedRow);
    // Reached by each answer, so no input or row index is carried over into the next duplicate.
    storedDuplicateInput = nullptr;
    storedMatchedSingleCommandIndex = -1;
}

void MenuControls::State_Confirm() {
    const HXMenuInput& input = HXStage::menuInput;
    ShowRows(false);
    // The panel's help paragraphs start at kOptionHelp; State_Main uses the row number as its
    // index.
    ShowHelp(selectedOption + kOptionHelp);

    const int count = menuOptions.Count();
    const bool typeShown = menuOptions[OPTION_BUTTONTYPE]->object->IsActive();
    if (input.down) {
        selectedOption = (selectedOption + 1) % count;
        // A hidden button type entry is stepped over: down goes on to 1, up goes on to the last
        // entry.
        if (selectedOption == OPTION_BUTTONTYPE && !typeShown) selectedOption = 1;
        HXAudio::PlayMenuSfx(HXAudio::SFX_MOVE);
    } else if (input.up) {
        selectedOption = (selectedOption + count - 1) % count;
        if (selectedOption == OPTION_BUTTONTYPE && !typeShown) selectedOption = count - 1;
        HXAudio::PlayMenuSfx(HXAudio::SFX_MOVE);
    }
    if (input.right || input.left) {
        // Right enters the grid at its first slot and left at its last, as if the panel sat
        // between them. This works even while the lock is running.
        selectedColumn = input.right ? 0 : kColumns - 1;
        state = &MenuControls::State_Main;
        HXAudio::PlayMenuSfx(HXAudio::SFX_MOVE);
        return;
    }

    for (int option = 0; option < count; ++option) menuOptions[option]->selected = option == selectedOption;
    if (genericTimer > 0) {
        genericTimer -= HXStage::frame;
        return;
    }
    // Cancel leaves only when the leave entry is selected.
    if (!input.confirm && !(input.cancel && selectedOption == OPTION_LEAVE)) return;

    HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
    switch (selectedOption) {
        case OPTION_BUTTONTYPE:
            // Cycles back to 0 after the last type. The new type applies at once, so the slots are
            // redrawn with its graphics.
            HXSaveManager::buttonType =
                static_cast<std::uint8_t>((HXSaveManager::buttonType + 1) % kButtonTypes);
            ShowButtonType();
            Action_ReloadKeys();
            break;
        case OPTION_SAVE:
            // Saves before Leave, which destroys the page and its copies. The leave entry skips
            // this step, so rebinding is dropped with them.
            Action_SaveControls();
            Leave();
            break;
        case OPTION_LEAVE: Leave(); break;
        // Restoring the defaults keeps the page open, so they can be looked over, changed or
        // saved.
        default: Action_DefaultControls_BindingRouter(); break;
    }
}

void MenuControls::Leave() {
    if (sourceMenu) sourceMenu->object->SetLocalPosition(Vec3(0));
    Destroy(object);
}

}  // namespace headlong
