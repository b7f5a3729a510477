/*
 * Drives a two-option menu as a small state machine: setup fills arrays that run parallel to the
 * buttons, and the tick then runs whichever state is current. The main state refreshes items,
 * record and buttons before it acts on confirm, then either destroys the menu or hands over to the
 * transition state, which waits, switches the save data to the demo mode and leaves for the chosen
 * scene. Both states share `genericTimer`: it counts down as an input lock in the first and up as
 * a delay in the second, so it is zeroed between them.
 */
#include "game/hub/map/menu_stage_select.hpp"

#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/hub/map/menu_world_map_confirm.hpp"
#include "game/hud/elements/easing.hpp"
#include "game/hud/elements/hx_hud_digit.hpp"
#include "game/hud/elements/menu_cursor.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/menus/framework/menu_conventions.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {

// The fields left out here, such as `targetX` and `genericTimer`, are the ones Begin() sets up.
DESCRIBE_CLASS(MenuStageSelect, Component) {
    FIELDS(cursor, pfButtons, pfTextBox, pfHudDigit, pfTimePanel, pfBlankTimeRecord, pfCharacterPortrait);
    FIELDS(menuSpritesRegular, menuSpritesSelected, xOffsetRegular, xOffsetSelected, pfHudPowerup, itemSlot);
    FIELDS(pfText, debugMode, stageID, sceneToLoad, selectedStage);
}

void MenuStageSelect::Begin() {
    buttonCount = pfButtons.Count();
    for (const Ref<Object>& button : pfButtons) {
        menuButtons.push_back(button->GetInChildren<SpriteRenderer>());
        startX.push_back(button->LocalPosition().x);
        targetX.push_back(xOffsetRegular + kViewMiddle);
    }
    targetX[OPTION_START] = xOffsetSelected + kViewMiddle;
    menuSelection = OPTION_START;
    // While this runs down, confirm is ignored and so is cancel on Back; up, down and the jump
    // from Start to Back still work.
    genericTimer = kOpenLock;
    ShowButtons();

    const Vec3 panel = pfTimePanel->LocalPosition();
    for (const float x : kDigitX) {
        const Ref<HXHudDigit> digit = Instantiate(pfHudDigit, {.parent = object});
        digit->object->SetLocalPosition(panel + Vec3(x, 0, -1));
        hudTime.push_back(digit);
    }
    for (int i = 0; i < kShownItems; ++i) {
        const Ref<HXHudDigit> icon = Instantiate(pfHudPowerup, {.parent = object});
        const Vec3 slot = itemSlot[i]->LocalPosition();
        icon->object->SetLocalPosition(slot.x, slot.y, 0);
        hudItemIcon.push_back(icon);
    }
    state = &MenuStageSelect::State_Main;
}

void MenuStageSelect::Tick() {
    if (MenuStep()) state.Run(*this);
}

void MenuStageSelect::ShowItems() {
    pfCharacterPortrait->SetDigitValue(static_cast<int>(HXSaveManager::character));
    const HXItemSet& worn = WornItemSet();
    for (int i = 0; i < kShownItems; ++i) {
        hudItemIcon[i]->SetDigitValue(static_cast<int>(worn.powerups[i]));
        const std::string_view name = HXSaveManager::GetItemName(worn.powerups[i]);
        pfText[i]->GetTextMesh()->SetText(name.empty() ? kNoItem : name);
    }
}

void MenuStageSelect::ShowRecord() {
    const int t = StageRecord(stageID[selectedStage]);
    // `t` counts hundredths of a second, so 6000 make a minute. For 12345 the digits come out as
    // 0, 2, 0, 3, 4, 5: two minutes and 3.45 seconds.
    const int digits[] = {t / 60000,         t / 6000 - 10 * (t / 60000),
                          (t % 6000) / 1000, (t % 6000) / 100 % 10,
                          (t % 100) / 10,    t % 10};
    for (int i = 0; i < hudTime.Count(); ++i) {
        hudTime[i]->SetDigitValue(digits[i]);
        // A value below 1 means there is no time to show: the digits hide and the blank record
        // takes their place.
        hudTime[i]->object->SetActive(t >= 1);
    }
    pfBlankTimeRecord->SetActive(t < 1);
}

void MenuStageSelect::ShowButtons() {
    for (int i = 0; i < buttonCount; ++i) {
        if (!menuButtons[i]) continue;
        menuButtons[i]->sprite = i == menuSelection ? menuSpritesSelected[i] : menuSpritesRegular[i];
    }
}

void MenuStageSelect::State_Main() {
    debugMode = false;
    ShowItems();
    ShowRecord();
    const HXMenuInput& input = HXStage::menuInput;
    if (input.up || input.down) {
        menuSelection = menuSelection == OPTION_START ? OPTION_BACK : OPTION_START;
        HXAudio::PlayMenuSfx(HXAudio::SFX_MOVE);
    } else if (input.cancel && menuSelection == OPTION_START) {
        menuSelection = OPTION_BACK;
        // Cancel is still set further down in this same tick, where Back is now selected. Without
        // this lock one press would both move to Back and close the menu.
        genericTimer = kCancelLock;
        HXAudio::PlayMenuSfx(HXAudio::SFX_MOVE);
    }
    ShowButtons();
    if (genericTimer > 0) {
        genericTimer -= HXStage::deltaTime;
    } else if (input.confirm && menuSelection == OPTION_START) {
        HXStage::checkpointEnabled = false;
        HXSaveManager::stageDoorFlags.Fill(false);
        HXStage::checkpointPos = {};
        // The countdown can end a little below zero, and State_Transition() counts up from here to
        // `kStartTicks`.
        genericTimer = 0;
        state = &MenuStageSelect::State_Transition;
        cursor->optionSelected = true;
        HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
        HXAudio::FadeMusic(kMusicFade);
    } else if ((input.confirm || input.cancel) && menuSelection == OPTION_BACK) {
        HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
        Destroy(object);
        return;
    }
    UpdateMenuPosition();
}

// Moves the buttons toward the targets set by the previous call (Begin() supplies the first), then
// rebuilds the targets for the next one. A new selection therefore starts sliding one tick later,
// while the cursor and text box go to its button at once.
void MenuStageSelect::UpdateMenuPosition() {
    const float k = Easing::PerFrameRate();
    for (int i = 0; i < buttonCount; ++i) {
        Object& button = *pfButtons[i];
        const Vec3 at = button.LocalPosition();
        button.SetLocalPosition(EaseToward(at.x, targetX[i], k), at.y, at.z);
        targetX[i] = xOffsetRegular + kViewMiddle;
    }
    Object& selected = *pfButtons[menuSelection];
    const Vec3 at = selected.LocalPosition();
    cursor->object->SetLocalPosition(at.x - 32, at.y);
    pfTextBox->SetLocalPosition(at.x + kTextBoxGap, at.y);
    targetX[menuSelection] = xOffsetSelected + kViewMiddle;
    EaseLocalY(*object, kMenuOpenY, k);
}

void MenuStageSelect::ResetMenuPosition() {
    for (int i = 0; i < buttonCount; ++i) {
        const Vec3 at = pfButtons[i]->LocalPosition();
        pfButtons[i]->SetLocalPosition(startX[i], at.y, at.z);
    }
}

void MenuStageSelect::State_Transition() {
    if (genericTimer < kStartTicks) {
        genericTimer += HXStage::deltaTime;
        return;
    }
    // A demonstration keeps no slot: slot 0 is never written, so the loaded file stays as it was saved.
    HXSaveManager::gameMode = HXGameMode::DEMO;
    HXSaveManager::fileSlot = 0;
    HXSaveManager::activatedDialogZones.Fill(false);
    LeaveScene({.type = HXTransitionTypes::WIPE,
                .speed = kWipeSpeed,
                .scene = sceneToLoad[selectedStage],
                .menuToLoad = HXSaveManager::menuToLoad});
    // The state and the expired timer stay as they are, so another run would call LeaveScene()
    // again; disabling the component prevents that.
    SetEnabled(false);
}

}  // namespace headlong
