/*
 * Shows each item set as a row of slots and a potion bottle on a menu option, and lets the player
 * choose the active set or open the editor on it. Begin builds the rows once; later refreshes
 * change only the icons' digits and the bottle pictures. Both are read from HXSaveManager, so
 * drawing them again once the editor leaves is enough to pick up its changes. State_Default takes
 * the input, State_WaitForMenu holds while the editor is open, and State_Exit slides the menu away
 * and destroys it.
 */
#include "game/menus/items/menu_item_set.hpp"

#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/hud/elements/easing.hpp"
#include "game/hud/elements/hx_hud_digit.hpp"
#include "game/hud/elements/menu_cursor.hpp"
#include "game/hud/elements/menu_option.hpp"
#include "game/menus/framework/sub_menu_opener.hpp"
#include "game/menus/items/menu_item_select.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {

DESCRIBE_RECORD(MenuInventorySet) {
    FIELDS(bottle, potionSlot);
}

DESCRIBE_CLASS(MenuItemSet, Component) {
    FIELDS(cursor, menuOptions, pfPowerupIcon, pfItemSlot, itemSlotSpacing, inventorySet);
    FIELDS(spriteBottom, spriteMiddle, spriteTop, spriteBottle, bottle, menuItemSelect, sourceMenu);
}

void MenuItemSet::Begin() {
    const int slots = HXSaveManager::GetItemSlots();
    // Each option moves left by half the width of its slots, so a longer row grows to both sides:
    // 4 slots at a spacing of 48 shift it by -96.
    for (const Ref<MenuOption>& option : menuOptions) option->start.x += itemSlotSpacing.x * -0.5f * slots;
    for (int set = 0; set < inventorySet.Count(); ++set) MakeRow(set, slots);
    DrawPotion();
    buttonCount = menuOptions.Count();
    list.Bind(menuOptions, cursor);
    menuSelection = HXSaveManager::activeItemSet;
    state = &MenuItemSet::State_Default;
}

/// The slots of a set lie on its option, from its bottle's place on; the bottle goes after them.
void MenuItemSet::MakeRow(int set, int slots) {
    MenuInventorySet& row = inventorySet[set];
    Object& option = *menuOptions[set]->object;
    // The bottle serves as the running position. From x 0 with a spacing of 48, three slots land
    // at 0, 48 and 96, and the bottle ends at 144 + 36 = 180. A second run for the same set would
    // append more slots after the bottle.
    for (int j = 0; j < slots; ++j) {
        const Ref<Object> slot = Instantiate(pfItemSlot, {.parent = &option});
        slot->SetLocalPosition(row.bottle->LocalPosition());
        slot->Get<SpriteRenderer>()->sortingOrder = kSlotOrder;
        const Ref<HXHudDigit> icon = Instantiate(pfPowerupIcon, {.parent = slot});
        icon->object->SetLocalPosition(0, 0, -1);
        icon->GetRenderer()->sortingOrder = kSlotOrder;
        icon->SetDigitValue(static_cast<int>(HXSaveManager::itemSets[set].powerups[j]));
        row.itemSlots.push_back(slot);
        row.itemIcons.push_back(icon);
        row.bottle->SetLocalPosition(Vec2(row.bottle->LocalPosition()) + itemSlotSpacing);
    }
    row.bottle->SetLocalPosition(Vec2(row.bottle->LocalPosition()) + kBottleGap * itemSlotSpacing);
}

void MenuItemSet::DrawPotion() {
    // `inventorySet`, `bottle` and the saved sets share the set index, so `bottle` needs an entry
    // for each inventory set.
    for (int set = 0; set < inventorySet.Count(); ++set) {
        const HXItemSet& items = HXSaveManager::itemSets[set];
        HXSaveManager::DrawPotion(items.powerups, items.activePotions, inventorySet[set].potionSlot,
                                  *bottle[set], {spriteBottle, spriteBottom, spriteMiddle, spriteTop});
    }
}

void MenuItemSet::UpdateItemSlots() {
    for (int set = 0; set < inventorySet.Count(); ++set) {
        const Array<Ref<HXHudDigit>>& icons = inventorySet[set].itemIcons;
        for (int j = 0; j < icons.Count(); ++j)
            icons[j]->SetDigitValue(static_cast<int>(HXSaveManager::itemSets[set].powerups[j]));
    }
}

void MenuItemSet::Tick() {
    const bool waiting = state == &MenuItemSet::State_WaitForMenu || state == &MenuItemSet::State_Exit;
    if (MenuStep(waiting)) state.Run(*this);
}

void MenuItemSet::UpdateMenuPosition() {
    list.Select(menuSelection);
    list.Highlight();
    EaseLocalY(*object, kMenuOpenY, Easing::PerFrameRate());
}

void MenuItemSet::State_Default() {
    const HXMenuInput& input = HXStage::menuInput;
    UpdateMenuPosition();

    // The active set is written before the editor is made, so it is already right whenever the
    // editor reads it.
    if (input.confirm && menuSelection < kEditableSets) {
        HXSaveManager::activeItemSet = menuSelection;
        targetMenu = Instantiate(menuItemSelect);
        targetMenu->sourceMenu = object;
        state = &MenuItemSet::State_WaitForMenu;
    } else if ((input.confirm && menuSelection >= OPTION_FOURTH_SET) ||
               (input.cancel && menuSelection == OPTION_LEAVE)) {
        // Leaving by the last option keeps the active set as it was.
        if (menuSelection == OPTION_FOURTH_SET) HXSaveManager::activeItemSet = OPTION_FOURTH_SET;
        Leave();
    }

    list.Navigate(input, genericTimer, menuSelection);
}

void MenuItemSet::Leave() {
    // The cast gives null when the source is empty or of another type, and then there is no
    // waiting opener to release.
    if (auto* opener = dynamic_cast<SubMenuOpener*>(sourceMenu.Get())) opener->targetMenu = {};
    state = &MenuItemSet::State_Exit;
    HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
}

void MenuItemSet::State_WaitForMenu() {
    EaseLocalY(*object, kMenuAwayUp, Easing::PerFrameRate());
    // An editor that has begun to leave counts as gone, so this menu slides back while the editor
    // is still moving out.
    if (targetMenu && targetMenu->state != &MenuItemSelect::State_Exit) return;
    UpdateItemSlots();
    DrawPotion();
    state = &MenuItemSet::State_Default;
}

void MenuItemSet::State_Exit() {
    EaseLocalY(*object, kMenuAwayDown, Easing::PerFrameRate());
    genericTimer += HXStage::deltaTime;
    if (genericTimer > kLeaveTicks) Destroy(object);
}

}  // namespace headlong
