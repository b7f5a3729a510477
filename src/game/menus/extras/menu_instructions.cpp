/*
 * Builds its pages once and then lets the player leaf through them. Begin swaps placeholders for
 * command icons and shows the current hero's parts; afterwards Tick runs the state and slides the
 * page strip toward `currentPage`. State_Main turns pages and, on confirm or cancel, passes to
 * State_Go, which hands back to `sourceMenu` or to the waiting pause menu and destroys this one.
 */
#include "game/menus/extras/menu_instructions.hpp"

#include <fmt/format.h>

#include "engine/content/description.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/hud/elements/easing.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/menus/framework/menu_conventions.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {

DESCRIBE_CLASS(MenuInstructions, Component) {
    FIELDS(numberOfPages, pfButton, instructionPages, pageLabel);
    FIELDS(buttonUp, buttonDown, buttonLeft, buttonRight, buttonJump, buttonAttack, buttonSpecial,
           buttonGuard, buttonConfirm);
    FIELDS(spritesZeriv, spritesVadod, spritesDadaz, spritesRerir, sfxPage, bgmMenu, sourceMenu);
}

void MenuInstructions::Begin() {
    currentButton = 0;
    pfButtonIcons.clear();
    SpawnButtons(buttonUp, WhichInput::UP);
    SpawnButtons(buttonDown, WhichInput::DOWN);
    SpawnButtons(buttonLeft, WhichInput::LEFT);
    SpawnButtons(buttonRight, WhichInput::RIGHT);
    SpawnButtons(buttonJump, WhichInput::JUMP);
    SpawnButtons(buttonAttack, WhichInput::ATTACK);
    SpawnButtons(buttonSpecial, WhichInput::SPECIAL);
    SpawnButtons(buttonGuard, WhichInput::GUARD);
    SpawnButtons(buttonConfirm, WhichInput::PAUSE);
    ShowHeroParts();
    state = &MenuInstructions::State_Main;
}

void MenuInstructions::SpawnButtons(const Array<Ref<Object>>& placeholders, WhichInput key) {
    for (const Ref<Object>& placeholder : placeholders) {
        // The icon takes the placeholder's parent and local position, so it sits in the same spot
        // and moves with the page. Both must be read before the placeholder is destroyed.
        const Ref<MenuButtonGraphic> icon = Instantiate(pfButton, {.parent = placeholder->Parent()});
        icon->object->SetLocalPosition(placeholder->LocalPosition());
        icon->input = key;
        Destroy(placeholder);
        pfButtonIcons.push_back(icon);
        ++currentButton;
    }
}

// Parts are switched on here but none are switched off, so the other heroes' parts must start
// hidden in the content. DIZIRADAV shares Vadod's parts.
void MenuInstructions::ShowHeroParts() const {
    const Array<Ref<Object>>* parts = nullptr;
    switch (HXSaveManager::character) {
        case HXCharacterID::ZERIV: parts = &spritesZeriv; break;
        case HXCharacterID::VADOD:
        case HXCharacterID::DIZIRADAV: parts = &spritesVadod; break;
        case HXCharacterID::DADAZ: parts = &spritesDadaz; break;
        case HXCharacterID::RERIR: parts = &spritesRerir; break;
    }
    for (const Ref<Object>& part : *parts) {
        if (part) part->SetActive(true);
    }
}

void MenuInstructions::Tick() {
    if (MenuStep()) state.Run(*this);
    const Vec3 at = instructionPages->LocalPosition();
    // `currentPage` counts from 0, so index 2 rests at -1280, two page widths to the left.
    instructionPages->SetLocalPosition(EaseToward(at.x, -kPageWidth * currentPage, Easing::PerFrameRate()), 0,
                                       0);
}

void MenuInstructions::TurnPage(int direction) {
    // There is no range check here: State_Main calls this only while the result stays from 0 to
    // `numberOfPages` - 1.
    currentPage += direction;
    HXAudio::PlaySfx(sfxPage);
}

void MenuInstructions::State_Main() {
    const HXMenuInput& input = HXStage::menuInput;
    if (input.right && currentPage < numberOfPages - 1) {
        TurnPage(1);
    } else if (input.left && currentPage > 0) {
        TurnPage(-1);
    }
    pageLabel->GetTextMesh()->SetText(fmt::format("Page {}/{}", currentPage + 1, numberOfPages));
    if (input.confirm || input.cancel) {
        genericTimer = 0;
        state = &MenuInstructions::State_Go;
    }
}

void MenuInstructions::State_Go() {
    genericTimer += HXStage::frame;
    // Closing waits for the first run in which time has passed, which is a later tick than the
    // press itself.
    if (genericTimer <= 0) return;
    if (sourceMenu) {
        OpenSubMenu(sourceMenu);
        HXAudio::PlayMusic(bgmMenu, 0);
        Destroy(object);
        // A `sourceMenu` takes precedence: without this return the pause menu would be woken as
        // well.
        return;
    }
    if (const Ref<Object> pauseMenu = HXStage::pauseMenuObj) {
        pauseMenu->SetActive(true);
        if (PauseMenu* menu = pauseMenu->GetInterface<PauseMenu>()) menu->ResetMenuPosition();
    }
    Destroy(object);
    HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
}

}  // namespace headlong
