/*
 * Runs a small option menu as a cycle of four states around `selectedOption`. State_Main moves the
 * selection and waits for a confirm, State_ModeSelected pulses the highlight until the cursor's
 * flash has nearly run out and then acts, State_Go holds for a moment, and State_WaitForMenu
 * slides this menu away until `targetMenu` is gone and State_Main resumes.
 */
#include "game/menus/extras/menu_demo_main.hpp"

#include <string>

#include "engine/content/description.hpp"
#include "engine/math/scalar.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/hud/elements/easing.hpp"
#include "game/hud/elements/menu_cursor.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/menus/framework/menu_conventions.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr Color kLockedLabel{0.55f, 0.55f, 0.6f, 1};

}  // namespace

DESCRIBE_CLASS(MenuDemoMain, Component) {
    FIELDS(cursor, highlight, labels, description, charSelectMenu, settingsMenu);
}

void MenuDemoMain::Begin() {
    // An option without a menu template gets a grey label here; quit is left out because it opens
    // no menu.
    for (const int option : {OPTION_PLAY, OPTION_SETTINGS}) {
        if (MenuOf(option)) continue;
        if (const Ref<TextMesh> text = labels[option]->GetInChildren<TextMesh>()) text->color = kLockedLabel;
    }
    state = &MenuDemoMain::State_Main;
}

void MenuDemoMain::Tick() {
    if (MenuStep(state == &MenuDemoMain::State_WaitForMenu)) state.Run(*this);
}

Ref<Object> MenuDemoMain::MenuOf(int option) const {
    return option == OPTION_PLAY ? charSelectMenu : option == OPTION_SETTINGS ? settingsMenu : nullptr;
}

void MenuDemoMain::ShowDescription() {
    // This changes the stored paragraph itself, so it must come before Show. `description` needs a
    // paragraph for each label.
    ReplaceLineBreaks(description->paragraph[selectedOption]);
    description->Show(selectedOption);
}

void MenuDemoMain::State_Main() {
    const HXMenuInput& input = HXStage::menuInput;
    const int count = labels.Count();
    if (input.down) {
        selectedOption = WrapIndex(selectedOption + 1, count);
        HXAudio::PlayMenuSfx(HXAudio::SFX_MOVE);
    } else if (input.up) {
        selectedOption = WrapIndex(selectedOption - 1, count);
        HXAudio::PlayMenuSfx(HXAudio::SFX_MOVE);
    }
    ShowDescription();

    // An option whose menu is not there yet is shown greyed and does nothing.
    if (input.confirm && (selectedOption == OPTION_QUIT || MenuOf(selectedOption))) {
        if (selectedOption == OPTION_QUIT) HXAudio::FadeMusic(kMusicFade);
        cursor->optionSelected = true;
        state = &MenuDemoMain::State_ModeSelected;
        HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
    }
    // Placed after the selection has changed, so a move and a confirm in the same tick still leave
    // the cursor on the chosen label.
    UpdateMenuPosition();
}

void MenuDemoMain::State_ModeSelected() {
    genericTimer += HXStage::deltaTime;
    const Ref<SpriteRenderer> glow = highlight->Get<SpriteRenderer>();
    if (cursor->timer > kChosenWait) {
        // At 120 degrees a tick the pulse repeats every three ticks, at about 0.93, 0.07 and 0.5
        // when the timer starts from 0; blue stays full.
        const float pulse = 0.5f + 0.5f * SinDeg(kPulseSpeed * genericTimer);
        glow->color = Color(pulse, pulse, 1, 1);
        return;
    }
    if (selectedOption == OPTION_QUIT) {
        LeaveScene({.type = HXTransitionTypes::WIPE, .speed = kWipeSpeed, .scene = "Quit", .menuToLoad = 0});
    } else {
        targetMenu = OpenSubMenu(MenuOf(selectedOption));
    }
    glow->color = Color(1, 1, 1, 1);
    // Zeroed so that State_Go counts its whole 30 ticks.
    genericTimer = 0;
    state = &MenuDemoMain::State_Go;
}

void MenuDemoMain::State_Go() {
    genericTimer += HXStage::deltaTime;
    if (genericTimer > kOpenTicks) state = &MenuDemoMain::State_WaitForMenu;
    UpdateMenuPosition();
}

void MenuDemoMain::State_WaitForMenu() {
    EaseLocalY(*object, kMenuAwayUp, Easing::PerFrameRate());
    if (targetMenu) return;
    // The menu is put straight back in its place, without easing, once the one it opened is gone.
    object->SetLocalPosition(0, 0, 0);
    state = &MenuDemoMain::State_Main;
}

void MenuDemoMain::UpdateMenuPosition() {
    const Vec3 label = labels[selectedOption]->Position();
    const Vec3 cursorAt = cursor->object->Position();
    cursor->object->SetPosition(label.x - kCursorGap, label.y, cursorAt.z);
    const Vec3 glowAt = highlight->Position();
    highlight->SetPosition(label.x, label.y, glowAt.z);
}

}  // namespace headlong
