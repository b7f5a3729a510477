/*
 * Runs the dialog that settles a contested input, from its text to the answer it hands back. Each
 * setter stores one part and asks for a rebuild; until Begin has created the icon and noted the
 * buttons' heights, that request is only remembered. From then on State_Main moves the selection,
 * and Answer passes the outcome to the source menu and destroys the dialog. The single or multiple
 * mode decides both the wording and whether swapping is offered.
 */
#include "game/menus/settings/menu_duplicate_binding.hpp"

#include "engine/content/description.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/hud/elements/hx_hud_digit.hpp"
#include "game/hud/elements/menu_option.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/menus/framework/menu_conventions.hpp"
#include "game/menus/settings/menu_controls.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

DESCRIBE_CLASS(MenuDuplicateBinding, Component) {
    FIELDS(pfText, pfButton, optionButtons, textAfterInput, textOptionDescription);
}

void MenuDuplicateBinding::SetDuplicationCountSingle() {
    duplicationCountMultiple = false;
    UpdateMenuStructure();
}

void MenuDuplicateBinding::SetDuplicationCountMultiple() {
    duplicationCountMultiple = true;
    UpdateMenuStructure();
}

void MenuDuplicateBinding::SetTargetBindCommand(std::string_view targetCommand) {
    targetBindCommand = targetCommand;
    UpdateMenuStructure();
}

void MenuDuplicateBinding::SetContestedCommand(std::string_view contested) {
    contestedCommand = contested;
    UpdateMenuStructure();
}

void MenuDuplicateBinding::SetDisplayedInput(SharedInput input) {
    duplicatedInput = std::move(input);
    UpdateMenuStructure();
}

// The heights are noted before the first rebuild can move a button, and `initialized` is set just
// before that rebuild, which would otherwise only postpone itself.
void MenuDuplicateBinding::Begin() {
    const CopyOptions here{.parent = object};
    buttonIcon = Instantiate(pfButton, here);
    buttonIconLabel = Instantiate(pfText, here);
    for (const Ref<HXHudDigit>& part : {buttonIcon})
        part->object->SetLocalPosition(VECTOR3_ButtonIconPosition);
    buttonIconLabel->object->SetLocalPosition(VECTOR3_ButtonIconPosition);
    optionButtonOriginalStartY.clear();
    for (const Ref<MenuOption>& option : optionButtons) optionButtonOriginalStartY.push_back(option->start.y);
    genericTimer = kLock;
    MarkOptions();
    state = &MenuDuplicateBinding::State_Main;
    initialized = true;
    UpdateMenuStructure();
}

void MenuDuplicateBinding::Tick() {
    const bool registered = MenuStep();
    if (requiresUpdatingMenuStructure) UpdateMenuStructure();
    if (registered) state.Run(*this);
}

// Needs seven pieces in `textAfterInput`: 0 to 2 and 6 serve both modes, 3 and 4 enclose the
// contested command, and 5 stands in for them when several commands hold the input.
void MenuDuplicateBinding::UpdateMenuStructure() {
    if (!initialized) {
        requiresUpdatingMenuStructure = true;
        return;
    }
    requiresUpdatingMenuStructure = false;

    const Array<std::string>& piece = textAfterInput->paragraph;
    std::string message = piece[0] + "\n" + piece[1] + targetBindCommand + "\n" + piece[2] + "\n";
    if (duplicationCountMultiple) {
        message += piece[5] + "\n";
    } else {
        message += piece[3] + contestedCommand + piece[4] + "\n";
    }
    message += piece[6] + "\n";
    textAfterInput->GetTextMesh()->SetText(message);

    MenuOption& swap = *optionButtons[OPTION_SWAP];
    swap.object->SetActive(!duplicationCountMultiple);
    // The swap button is hidden in this mode, so a selection resting on it moves on to the next
    // option; otherwise confirming could still answer with a swap.
    if (duplicationCountMultiple) {
        swap.selected = false;
        if (selectedOption == OPTION_SWAP) selectedOption = OPTION_BIND;
    }
    // Heights come from the noted originals, not from where the buttons stand now, so repeated
    // rebuilds do not add the shift twice and single mode takes it back.
    for (int option = OPTION_BIND; option < optionButtons.Count(); ++option) {
        MenuOption& button = *optionButtons[option];
        const float y = optionButtonOriginalStartY[option] +
                        (duplicationCountMultiple ? SINGLE_MultipleModeOptionsYShift : 0);
        button.start.y = y;
        const Vec3 at = button.object->LocalPosition();
        button.object->SetLocalPosition(at.x, y, at.z);
    }
    textOptionDescription->Show(selectedOption);
    if (duplicatedInput) {
        HXStage::ButtonGraphic(*buttonIcon, *buttonIconLabel->object, *buttonIconLabel->GetTextMesh(),
                               duplicatedInput->ToString());
    }
}

void MenuDuplicateBinding::State_Main() {
    const HXMenuInput& input = HXStage::menuInput;
    const int last = optionButtons.Count() - 1;
    const int first = duplicationCountMultiple ? OPTION_BIND : OPTION_SWAP;
    if (genericTimer > 0) {
        genericTimer -= HXStage::frame;
    } else if (input.down) {
        // Wraps within the options on offer: with three buttons in multiple mode, down on 2
        // returns to 1 and skips the hidden 0.
        selectedOption = selectedOption >= last ? first : selectedOption + 1;
        HXAudio::PlayMenuSfx(HXAudio::SFX_MOVE);
    } else if (input.up) {
        selectedOption = selectedOption <= first ? last : selectedOption - 1;
        HXAudio::PlayMenuSfx(HXAudio::SFX_MOVE);
    } else if (input.confirm) {
        // Options count from 0 while result 0 means none, so 0, 1 and 2 become 1, 2 and 3.
        Answer(selectedOption + 1);
        return;
    } else if (input.cancel) {
        // The first cancel only moves to the cancel option and locks input for `kLock`; another
        // one there gives the answer.
        if (selectedOption == OPTION_CANCEL) {
            Answer(SelectedResult_Cancel);
            return;
        }
        selectedOption = OPTION_CANCEL;
        genericTimer = kLock;
    }
    MarkOptions();
    textOptionDescription->Show(selectedOption);
}

// The dialog is destroyed here, so State_Main returns at once after calling it.
void MenuDuplicateBinding::Answer(int result) {
    if (sourceMenu) {
        sourceMenu->SetDuplicateBindingResult(result);
        sourceMenu->object->SetLocalPosition(Vec3(0));
    }
    HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
    Destroy(object);
}

void MenuDuplicateBinding::MarkOptions() {
    for (int option = 0; option < optionButtons.Count(); ++option) {
        optionButtons[option]->selected = option == selectedOption;
    }
}

}  // namespace headlong
