/*
 * Shows a card with the pause button drawn on it and waits for a confirm. Begin swaps the
 * placeholders for real icons and labels, and State_Default then takes one of two ways out. A
 * message goes through State_Close, which slides the card down and destroys it; otherwise
 * State_Transition waits, starts the scene change and passes on to State_Move, which slides the
 * card up. The states share genericTimer, first as an input lock counting down, then as a leaving
 * clock counting up.
 */
#include "game/menus/new_game/menu_reminder.hpp"

#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/hud/elements/easing.hpp"
#include "game/hud/elements/hx_hud_digit.hpp"
#include "game/hud/elements/menu_cursor.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/input/controls.hpp"
#include "game/input/key_mapping.hpp"
#include "game/menus/framework/menu_conventions.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {

DESCRIBE_CLASS(MenuReminder, Component) {
    FIELDS(TimeCapsuleMessage, cursor, pfText, pfButton, buttonPause, sortingOrder);
}

void MenuReminder::Begin() {
    if (!buttonPause.empty()) {
        // SpawnButtons writes by index and does not grow these arrays, so they need one place for
        // each placeholder beforehand.
        pfButtonIcons.assign(buttonPause.Count(), nullptr);
        pfButtonIconLabel.assign(buttonPause.Count(), nullptr);
        currentButton = 0;
        SpawnButtons(buttonPause, *Controls::buttons.pause->primaryInput());
    }
    state = &MenuReminder::State_Default;
}

void MenuReminder::SpawnButtons(const Array<Ref<Object>>& b, const CustomInput& key) {
    // currentButton runs on from its value at the call, so a further call would fill the places
    // after the earlier buttons.
    for (const Ref<Object>& placeholder : b) {
        const Ref<Object> parent = placeholder->Parent();
        const Ref<HXHudDigit> icon = Instantiate(pfButton, {.parent = parent});
        const Ref<MenuText> label = Instantiate(pfText, {.parent = parent});
        // The icon and its label share the placeholder's parent and position, which must be read
        // before the placeholder is destroyed.
        icon->object->SetLocalPosition(placeholder->LocalPosition());
        label->object->SetLocalPosition(placeholder->LocalPosition());
        HXStage::ButtonGraphic(*icon, *label->object, *label->GetTextMesh(), key.ToString());
        if (const Ref<SpriteRenderer> art = icon->object->Get<SpriteRenderer>())
            art->sortingOrder = sortingOrder;
        label->GetTextMesh()->sortingOrder = sortingOrder + 1;
        pfButtonIcons[currentButton] = icon;
        pfButtonIconLabel[currentButton] = label;
        Destroy(placeholder);
        ++currentButton;
    }
}

void MenuReminder::Tick() {
    if (MenuStep()) state.Run(*this);
}

void MenuReminder::State_Default() {
    // Confirm is not read in the tick that brings the timer to zero, but from the next one on.
    if (genericTimer > 0) {
        genericTimer -= HXStage::deltaTime;
    } else if (HXStage::menuInput.confirm) {
        if (TimeCapsuleMessage) {
            state = &MenuReminder::State_Close;
        } else {
            HXStage::checkpointEnabled = false;
            HXStage::checkpointPos = {};
            HXSaveManager::stageDoorFlags.Fill(false);
            state = &MenuReminder::State_Transition;
            HXAudio::FadeMusic(kMusicFade);
        }
        // Both ways out count up from zero. At one tick a run, each leaves on its 31st:
        // State_Close needs more than 30, State_Transition at least 30.
        genericTimer = 0;
        cursor->optionSelected = true;
        HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
    }
    // Eases world y, while State_Close eases local y, so a parent's offset counts here and not
    // there.
    const Vec3 at = object->Position();
    object->SetPosition(at.x, EaseToward(at.y, kMenuOpenY, Easing::PerFrameRate()), at.z);
}

void MenuReminder::State_Close() {
    EaseLocalY(*object, kMenuAwayDown, Easing::PerFrameRate());
    genericTimer += HXStage::frame;
    if (genericTimer <= kLeaveTicks) return;
    // The stage is given this card as the requester, so the call comes before the card is
    // destroyed.
    HXStage::currentStage->ResetRequestDisablePausing(this);
    Destroy(object);
}

void MenuReminder::State_Transition() {
    if (genericTimer < kLeaveTicks) {
        genericTimer += HXStage::deltaTime;
        return;
    }
    const bool adventure = HXSaveManager::gameMode == HXGameMode::ADVENTURE;
    LeaveScene({.type = HXTransitionTypes::WIPE,
                .speed = kWipeSpeed,
                .scene = adventure ? "Cutscene_NewGame" : "RodovaZeruri",
                .menuToLoad = HXSaveManager::MENU_BOOTUP});
    // Moving on keeps LeaveScene from being called again on the next tick.
    state = &MenuReminder::State_Move;
}

void MenuReminder::State_Move() {
    const Vec3 at = object->Position();
    object->SetPosition(at.x, EaseToward(at.y, kMenuAwayUp, Easing::PerFrameRate()), at.z);
}

}  // namespace headlong
