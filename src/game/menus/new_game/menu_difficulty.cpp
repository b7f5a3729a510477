/*
 * Lets the player take a preset or a custom pair of items for the new game, writes the choice into
 * the save data, then opens the next menu or saves and closes. The options form one list with two
 * pages, the presets in `State_Main` and the custom slots in `State_ItemSelect`, and
 * `State_ItemPanel` picks the item for a slot. Each choice goes through `Equip`, which notes in
 * `granted` the inventory values it overwrites, so that a later choice or Back can restore them.
 * `customItems` holds positions in `customItemList`, not items.
 */
#include "game/menus/new_game/menu_difficulty.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/hud/elements/easing.hpp"
#include "game/hud/elements/hx_hud_digit.hpp"
#include "game/hud/elements/menu_cursor.hpp"
#include "game/hud/elements/menu_option.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/menus/new_game/menu_character_select.hpp"
#include "game/menus/new_game/menu_file.hpp"
#include "game/menus/new_game/menu_game_mode.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

constexpr int kIconSortingOrder = 3;
constexpr int kLastMainOption = MenuDifficulty::OPTION_BACK;

void Write(const Ref<MenuText>& text, std::string_view value) {
    text->GetTextMesh()->SetText(value);
}

/// Steps an index between two ends, passing from one end to the other.
int Cycle(int index, int step, int first, int last) {
    // A step past either end lands on the other: from 0 with -1 in 0 to 4 the result is 4.
    index += step;
    if (index < first) return last;
    if (index > last) return first;
    return index;
}

}  // namespace

DESCRIBE_CLASS(MenuDifficulty, Component) {
    FIELDS(cursor, optionGroupGeneral, optionGroupReturn, optionGroupRightside, menuOptions, pfText,
           itemPanel);
    FIELDS(itemPanelSlot, pfItemPanelCursor, potionEffects, itemTipLabel, itemIcon, easyItems, normalItems);
    FIELDS(hardItems, customItems, customItemList, customItemIconList, ItemName, ItemBonus, ItemDescription);
    FIELDS(nextMenu, nextMenuDemo);
}

// The grants are kept here, unlike on Back, so the chosen items remain in the inventory.
void MenuDifficulty::NewGameSaved(bool /*saved*/) {
    // When it saved the game itself, it slides away on its own.
    if (state != &MenuDifficulty::State_Exit) Destroy(object);
}

void MenuDifficulty::Begin() {
    if (!HXSaveManager::demoMode) {
        disableCustomItems = true;
        if (optionGroupGeneral) optionGroupGeneral->Translate({0, -kGeneralDrop});
        if (optionGroupReturn) optionGroupReturn->Translate({0, kSideRise});
        if (optionGroupRightside) optionGroupRightside->Translate({0, kSideRise});
        if (itemTipLabel) {
            itemTipText = itemTipLabel->Get<MenuText>();
            std::string tip;
            for (const std::string& paragraph : itemTipText->paragraph)
                tip += (tip.empty() ? "" : "\n") + paragraph;
            Write(itemTipText, tip);
            itemTipLabel->SetActive(true);
        }
    }
    menuSelection = OPTION_NORMAL;
    buttonCount = menuOptions.Count();
    list.Bind(menuOptions, cursor);

    // The panel is placed in its closed position and rises from there, while the tip is placed
    // where it ends up, so the tip alone is moved to its start now.
    itemPanelStart = Vec2(itemPanel->LocalPosition());
    itemPanelEnd = itemPanelStart + Vec2(0, kPanelRise);
    if (itemTipLabel) {
        itemTipEnd = Vec2(itemTipLabel->LocalPosition());
        itemTipStart = itemTipEnd + Vec2(kTipSlide, 0);
        itemTipLabel->SetLocalPosition(itemTipStart);
    }
    MakeItemList();
    state = &MenuDifficulty::State_Main;
}

void MenuDifficulty::MakeItemList() {
    for (int i = 0; i < customItemList.Count(); ++i) {
        const Ref<Object> slot = Instantiate(itemPanelSlot, {.parent = itemPanel});
        // `State_ItemPanel` places its cursor by the same formula, so both must change together.
        slot->SetLocalPosition(kSlotSpacing * i + kFirstSlotX, kSlotY, 0);
        // An entry without an icon still gets its slot, so slot i keeps standing for entry i.
        if (!customItemIconList.HasIndex(i) || !customItemIconList[i]) continue;
        const Ref<Object> icon = CreateObject("ItemIcon", slot);
        icon->SetLayer(slot->Layer());
        const Ref<SpriteRenderer> renderer = icon->Add<SpriteRenderer>();
        renderer->sprite = customItemIconList[i];
        renderer->sortingOrder = kIconSortingOrder;
    }
}

void MenuDifficulty::Tick() {
    const bool waiting = state == &MenuDifficulty::State_WaitForMenu || state == &MenuDifficulty::State_Exit;
    if (MenuStep(waiting)) state.Run(*this);
}

// The list.

HXPowerup MenuDifficulty::GetItemFromList(int id) const {
    return customItemList.HasIndex(id) ? customItemList[id] : HXPowerup::NONE;
}

// An item that is not in the list gives 0, the same as the first entry.
int MenuDifficulty::GetItemPos(HXPowerup item) const {
    const auto found = std::ranges::find(customItemList, item);
    return found == customItemList.end() ? 0 : static_cast<int>(found - customItemList.begin());
}

Asset<Sprite> MenuDifficulty::GetItemIcon(HXPowerup item) const {
    const auto found = std::ranges::find(customItemList, item);
    const int at = static_cast<int>(found - customItemList.begin());
    return found != customItemList.end() && customItemIconList.HasIndex(at) ? customItemIconList[at]
                                                                            : Asset<Sprite>();
}

const HXItemSet& MenuDifficulty::PresetOf(int option) const {
    return option == OPTION_EASY ? easyItems : option == OPTION_HARD ? hardItems : normalItems;
}

// What the chosen items give.

void MenuDifficulty::Grant(int item) {
    // Only the first value per item is recorded. If both slots hold the same item, the second call
    // would otherwise note `kOwned` as the old value, and `WithdrawGrants` would have a wrong
    // record to put back.
    const bool recorded =
        std::ranges::any_of(granted, [&](const auto& grant) { return grant.first == item; });
    if (!recorded) granted.emplace_back(item, HXSaveManager::inventory[item]);
    HXSaveManager::inventory[item] = kOwned;
}

void MenuDifficulty::WithdrawGrants() {
    for (auto grant = granted.rbegin(); grant != granted.rend(); ++grant) {
        HXSaveManager::inventory[grant->first] = grant->second;
    }
    granted.clear();
}

void MenuDifficulty::Equip(HXPowerup first, HXPowerup second, const Array<std::uint8_t>* potions) {
    // Earlier grants go back first; otherwise the items of a choice that was dropped would stay in
    // the inventory.
    WithdrawGrants();
    HXItemSet& worn = HXSaveManager::itemSets[HXSaveManager::activeItemSet];
    worn.powerups[0] = first;
    worn.powerups[1] = second;
    Grant(static_cast<int>(first));
    Grant(static_cast<int>(second));
    if (!potions) return;
    for (int kind = 0; kind < worn.activePotions.Count(); ++kind) {
        // A kind the preset does not list is written as 0, so units from an earlier preset do not
        // linger.
        const std::uint8_t units = potions->HasIndex(kind) ? (*potions)[kind] : 0;
        worn.activePotions[kind] = units;
        if (units != 0) Grant(static_cast<int>(HXSaveManager::GetPotionInventoryID(kind)));
    }
}

void MenuDifficulty::ChoosePreset() {
    // The preset under the cursor now, not the one shown last frame, which a move in this frame has left.
    const HXItemSet& preset = PresetOf(menuSelection);
    // All four flags are written on each choice, so nothing is left over from a preset chosen
    // before: easy turns on guard and continue, normal and hard turn them off.
    const std::uint8_t helping = menuSelection == OPTION_EASY ? 1 : 0;
    HXSaveManager::assistGuard = HXSaveManager::assistContinue = helping;
    HXSaveManager::assistKnockback = HXSaveManager::assistRevive = 0;
    firstItem = preset.powerups[0];
    secondItem = preset.powerups[1];
    Equip(firstItem, secondItem, &preset.activePotions);
    HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
    cursor->optionSelected = true;
    genericTimer = 0;
    state = &MenuDifficulty::State_Go;
}

// The layout.

void MenuDifficulty::SlideOptions(float pages) {
    for (int option = 0; option < buttonCount; ++option) {
        // Each group of options has its own distance. Just `start` moves, and 1 and -1 must come
        // in pairs: a main option starting at 0 goes to -640 and back to 0.
        const float shift = option <= OPTION_BACK ? -640 : option <= OPTION_SECOND_SLOT ? -128 : -528;
        menuOptions[option]->start.x += shift * pages;
    }
}

void MenuDifficulty::ShowPotionEffects() {
    std::string effects;
    for (int kind = 0; kind < activePotions.Count(); ++kind) {
        if (activePotions[kind] == 0) continue;
        // Under each effect, what a unit of that potion does, dimmer.
        effects += fmt::format("{}\n<c=greyLight>{}</c>\n",
                               HXSaveManager::GetPotionEffect(kind, activePotions[kind]),
                               HXSaveManager::GetPotionDescription(kind));
    }
    // These lines tell what `ChoosePreset` will set for the guard and continue flags, so the two
    // have to agree.
    effects += menuSelection == OPTION_EASY ? "Auto Guard is ON\nContinue cost: 50"
                                            : "Auto Guard is OFF\nContinue cost: 500";
    Write(potionEffects, effects);
}

void MenuDifficulty::ShowItems() {
    const HXPowerup shown[] = {firstItem, secondItem};
    for (int i = 0; i < 2; ++i) {
        itemIcon[i]->SetDigitValue(static_cast<int>(shown[i]));
        // The words for an empty slot are supplied on the preset and custom rows; on the others
        // the save manager's own name for `NONE` is shown.
        const bool sayNone = menuSelection <= OPTION_CUSTOM && shown[i] == HXPowerup::NONE;
        Write(pfText[i], sayNone ? std::string_view("No Item") : HXSaveManager::GetItemName(shown[i]));
    }
}

void MenuDifficulty::UpdateMenuPosition() {
    list.Select(menuSelection);
    list.Highlight();
    Write(potionEffects, "");
    // Start and Return match no branch and keep the pair from the slot rows, which
    // `State_ItemSelect` relies on when Start calls `Equip`. The effects text is emptied above and
    // filled on preset rows alone.
    if (menuSelection <= OPTION_HARD) {
        const HXItemSet& preset = PresetOf(menuSelection);
        firstItem = preset.powerups[0];
        secondItem = preset.powerups[1];
        activePotions = preset.activePotions;
        ShowPotionEffects();
    } else if (menuSelection == OPTION_CUSTOM || menuSelection == OPTION_FIRST_SLOT ||
               menuSelection == OPTION_SECOND_SLOT) {
        firstItem = GetItemFromList(customItems[0]);
        secondItem = GetItemFromList(customItems[1]);
    } else if (menuSelection == OPTION_BACK) {
        firstItem = secondItem = HXPowerup::NONE;
    }
    ShowItems();
    const float k = Easing::PerFrameRate();
    // Closes the panel again; `State_ItemPanel` does not call this method, so there the panel can
    // rise.
    EaseLocal(*itemPanel, itemPanelStart, k);
    if (itemTipLabel) EaseLocal(*itemTipLabel, itemTipEnd, k);
}

void MenuDifficulty::ResetMenuPosition() {
    for (const Ref<MenuOption>& option : menuOptions) {
        const Vec3 at = option->object->LocalPosition();
        option->object->SetLocalPosition(option->start.x, option->start.y, at.z);
    }
}

// The states.

void MenuDifficulty::State_Main() {
    const HXMenuInput& input = HXStage::menuInput;
    EaseLocalY(*object, kMenuOpenY, Easing::PerFrameRate());
    int step = 0;
    if (input.up) {
        step = -1;
    } else if (input.down) {
        step = 1;
    } else if (input.cancel && menuSelection < OPTION_BACK) {
        menuSelection = OPTION_BACK;
        // Without the lock the same press would pass the Back test further down in this very frame
        // and leave the menu at once.
        genericTimer = OptionList::kCancelLock;
        HXAudio::PlayMenuSfx(HXAudio::SFX_MOVE);
    }
    if (step != 0) {
        menuSelection = Cycle(menuSelection, step, OPTION_EASY, kLastMainOption);
        HXAudio::PlayMenuSfx(HXAudio::SFX_MOVE);
    }
    if (disableCustomItems) {
        list.column.SetShown(OPTION_CUSTOM, false);
        // The cursor steps over the hidden row in the direction it was going: down from hard to
        // Back, up from Back to hard.
        if (menuSelection == OPTION_CUSTOM) menuSelection = step < 0 ? OPTION_HARD : OPTION_BACK;
    }

    if (genericTimer > 0) {
        genericTimer -= HXStage::deltaTime;
    } else if (input.confirm && menuSelection <= OPTION_HARD) {
        ChoosePreset();
    } else if (input.confirm && menuSelection == OPTION_CUSTOM) {
        SlideOptions(1);
        menuSelection = OPTION_FIRST_SLOT;
        HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
        state = &MenuDifficulty::State_ItemSelect;
    } else if ((input.confirm || input.cancel) && menuSelection == OPTION_BACK) {
        HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
        // Without this the items of a preset chosen earlier would stay in the inventory after the
        // menu is left.
        WithdrawGrants();
        Destroy(object);
    }
    UpdateMenuPosition();
}

void MenuDifficulty::State_ItemSelect() {
    const HXMenuInput& input = HXStage::menuInput;
    EaseLocalY(*object, kMenuOpenY, Easing::PerFrameRate());
    if (input.up || input.down) {
        menuSelection = Cycle(menuSelection, input.up ? -1 : 1, OPTION_FIRST_SLOT, OPTION_RETURN);
        HXAudio::PlayMenuSfx(HXAudio::SFX_MOVE);
    } else if (input.cancel && menuSelection < OPTION_RETURN) {
        menuSelection = OPTION_RETURN;
        genericTimer = OptionList::kCancelLock;
        HXAudio::PlayMenuSfx(HXAudio::SFX_MOVE);
    }

    if (genericTimer > 0) {
        genericTimer -= HXStage::deltaTime;
    } else if (input.confirm && (menuSelection == OPTION_FIRST_SLOT || menuSelection == OPTION_SECOND_SLOT)) {
        // The first slot gives index 0 and the second 1, so the panel opens on the item that the
        // slot holds now.
        itemSelection = customItems[menuSelection - OPTION_FIRST_SLOT];
        HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
        state = &MenuDifficulty::State_ItemPanel;
    } else if (input.confirm && menuSelection == OPTION_START) {
        Equip(firstItem, secondItem, nullptr);
        HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
        cursor->optionSelected = true;
        genericTimer = 0;
        state = &MenuDifficulty::State_Go;
    } else if ((input.confirm || input.cancel) && menuSelection == OPTION_RETURN) {
        SlideOptions(-1);
        menuSelection = OPTION_CUSTOM;
        HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
        state = &MenuDifficulty::State_Main;
    }
    UpdateMenuPosition();
}

void MenuDifficulty::State_ItemPanel() {
    const HXMenuInput& input = HXStage::menuInput;
    EaseLocal(*itemPanel, itemPanelEnd, Easing::PerFrameRate());
    pfItemPanelCursor->SetLocalPosition(kSlotSpacing * itemSelection + kFirstSlotX, kSlotY, -1);

    const HXPowerup item = GetItemFromList(itemSelection);
    Write(ItemName, HXSaveManager::GetItemName(item));
    const float bonus = HXSaveManager::GetItemBonus(item);
    // The bonus is a fraction and its percentage is cut to a whole number: 0.125 shows as 12.
    Write(ItemBonus, bonus != 0 ? fmt::format("Bonus: {}% ", static_cast<int>(bonus * 100))
                                : std::string("Bonus: None"));
    const std::string_view description = HXSaveManager::GetItemDescription(item);
    Write(ItemDescription, description.empty() ? std::string("Select this to leave the slot empty.")
                                               : HXStage::WrapText(description, kDescriptionColumns));

    const int entries = customItemList.Count();
    if (input.left || input.right) {
        // The texts above were written for the old position, so they follow on the next frame,
        // whereas a confirm in this frame takes the new one.
        itemSelection = Cycle(itemSelection, input.left ? -1 : 1, 0, entries - 1);
        HXAudio::PlayMenuSfx(HXAudio::SFX_SLIDER);
    }
    if (input.confirm) {
        const int slot = menuSelection - OPTION_FIRST_SLOT;
        const int other = 1 - slot;
        // Choosing what the other slot holds swaps the two: with {2, 5}, taking 5 for the first
        // slot gives {5, 2}.
        if (customItems[other] == itemSelection) customItems[other] = customItems[slot];
        customItems[slot] = itemSelection;
        HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
        state = &MenuDifficulty::State_ItemSelect;
    } else if (input.cancel) {
        state = &MenuDifficulty::State_ItemSelect;
    }
}

void MenuDifficulty::State_Go() {
    genericTimer += HXStage::deltaTime;
    if (genericTimer <= kGoTicks) return;
    // The demo opens its own next menu; otherwise an empty `nextMenu` means that this is the last
    // step and the game is saved here.
    if (HXSaveManager::demoMode) {
        targetMenu = OpenSubMenu(nextMenuDemo);
        state = &MenuDifficulty::State_WaitForMenu;
    } else if (nextMenu) {
        targetMenu = OpenSubMenu(nextMenu);
        state = &MenuDifficulty::State_WaitForMenu;
    } else {
        FinishNewGame();
    }
    UpdateMenuPosition();
}

void MenuDifficulty::FinishNewGame() {
    // Zeroed before saving, so that the file starts with no play time.
    HXSaveManager::playTime = 0;
    const bool saved = HXSaveManager::SaveToFile(HXSaveManager::fileSlot);
    genericTimer = 0;
    // Set before the chain is closed, because `NewGameSaved` destroys this menu at once in any
    // other state. The menu leaves the same way when saving failed.
    state = &MenuDifficulty::State_Exit;
    CloseNewGameChain(saved);
}

void MenuDifficulty::State_WaitForMenu() {
    EaseLocalY(*object, kMenuAwayDown, Easing::PerFrameRate());
    // When the opened menu is gone, the demo returns to the slot page; otherwise the main page
    // comes back with the cursor still on the chosen preset.
    if (targetMenu) return;
    if (HXSaveManager::demoMode) {
        menuSelection = OPTION_FIRST_SLOT;
        state = &MenuDifficulty::State_ItemSelect;
    } else {
        state = &MenuDifficulty::State_Main;
    }
}

void MenuDifficulty::State_Exit() {
    EaseLocalY(*object, kMenuAwayDown, Easing::PerFrameRate());
    // Counts from the 0 set in `FinishNewGame`, and in `frameScale` rather than the `deltaTime`
    // that `State_Go` adds up.
    genericTimer += HXStage::frameScale;
    if (genericTimer > kExitFrames) Destroy(object);
}

}  // namespace headlong
