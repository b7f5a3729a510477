/*
 * Edits the equipped items and the potion mix of one item set. Control moves from the options to
 * the folders, which are the equip slots and the bottle, and from a folder into a row of items or
 * potions, then back the same way. All edits go through `editedPowerups` and `editedPotions`,
 * which `Begin` aims at the active set or at this component's own arrays. One row of icons serves
 * both lists and is rebuilt when the list changes. The bottle has to be redrawn with `DrawPotion`
 * after a change to items or potions.
 */
#include "game/menus/items/menu_item_select.hpp"

#include <fmt/format.h>
#include <cmath>
#include <numeric>

#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/hud/elements/easing.hpp"
#include "game/hud/elements/hx_hud_digit.hpp"
#include "game/hud/elements/menu_cursor.hpp"
#include "game/hud/elements/menu_option.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/menus/framework/menu_conventions.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/runtime/stage/held_scroll.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

using enum HXPowerup;

// `Equip` lets these push each other out.
constexpr HXPowerup kElementCharms[] = {WOOD_CHARM, EARTH_CHARM, WATER_CHARM, FIRE_CHARM, METAL_CHARM};
constexpr float kCursorGap = 32;
constexpr float kDegrees = 3.14159265f / 180;
constexpr std::string_view kEmptySlotText = "Select this to leave the slot empty.";
constexpr std::string_view kClearBottleText = "Select this to clear all ingredients.";

bool IsElementCharm(HXPowerup item) {
    return std::ranges::find(kElementCharms, item) != std::end(kElementCharms);
}

void SetText(MenuText& text, std::string_view value) {
    text.GetTextMesh()->SetText(value);
}

std::string BonusText(HXPowerup item) {
    const float bonus = HXSaveManager::GetItemBonus(item);
    if (bonus == 0) return "Bonus: None";
    // The fraction is cut off rather than rounded: 0.125 reads as 12%.
    return fmt::format("Bonus: {}% ", static_cast<int>(bonus * 100));
}

void SetAlpha(SpriteRenderer& renderer, float alpha) {
    renderer.color = renderer.color.WithAlpha(alpha);
}

}  // namespace

DESCRIBE_CLASS(MenuItemSelect, Component) {
    FIELDS(cursor, menuOptions, pfPowerupIcon, pfItemSlot, pfEquipSlot, pfHudDigit, itemWindow, itemFolder);
    FIELDS(itemFolderSprite, itemCursor, itemArrows, sfxItemScroll, sfxItemSelect, sfxPotionScroll);
    FIELDS(sfxPotionSelect, itemSlotSpacing, ItemName, ItemBonus, ItemDescription, loadFromFile);
    FIELDS(amuletList, amulets, potionList, potions, bottle, potionSlot, potionHighlight);
    FIELDS(spriteBottom, spriteMiddle, spriteTop, spriteBottle, bottleRenderer, powerups, activePotions);
}

void MenuItemSelect::Begin() {
    // Runs before anything here reads a set or points into one.
    HXSaveManager::SanitizeItemSets();
    ps = HXSaveManager::GetPotionSlots();
    buttonCount = menuOptions.Count();
    // When loading, the pointers lead into the save manager's active set, so each change lands
    // there at once, whichever option closes the menu. Otherwise the changes stay in this
    // component's arrays until `Keep` copies them, and all slots and entries are open.
    if (loadFromFile) {
        HXItemSet& set = HXSaveManager::itemSets[HXSaveManager::activeItemSet];
        editedPowerups = &set.powerups;
        editedPotions = &set.activePotions;
        slots = HXSaveManager::GetItemSlots();
        CheckItems(amuletList, amulets);
        CheckItems(potionList, potions);
    } else {
        editedPowerups = &powerups;
        editedPotions = &activePotions;
        slots = HXItemSet::kPowerupSlots;
        amulets.assign(amulets.size(), true);
        potions.assign(potions.size(), true);
    }
    MakeEquipSlots();
    DrawPotion();

    // The row must be drawn before `FindItem`, which searches the icons on show, and the entry
    // must be known before the row can be centred on it.
    ShowRow(amuletList, amulets);
    currentSlot = FindItem(Powerups()[0]);
    CenterItemSlots(true);
    menuSelection = OPTION_KEEP;
    itemCursor->SetActive(false);
    itemArrows->SetActive(false);
    state = &MenuItemSelect::State_OptionSelect;
}

// Uses the bottle as a moving marker: each slot is placed where the bottle stands, and the bottle
// then moves on by one spacing. Three slots stand at 0, 1 and 2 spacings from its first place, and
// the bottle ends at 3.5.
void MenuItemSelect::MakeEquipSlots() {
    for (int i = 0; i < slots; ++i) {
        const Ref<Object> slot = Instantiate(pfEquipSlot, {.parent = itemWindow});
        slot->SetLocalPosition(bottle->LocalPosition());
        const Ref<HXHudDigit> icon = Instantiate(pfPowerupIcon, {.parent = slot});
        icon->object->SetLocalPosition(0, 0, -1);
        icon->SetDigitValue(static_cast<int>(Powerups()[i]));
        equipSlots.push_back(slot);
        equipIcons.push_back(icon);
        bottle->SetLocalPosition(Vec2(bottle->LocalPosition()) + itemSlotSpacing);
    }
    bottle->SetLocalPosition(Vec2(bottle->LocalPosition()) + 0.5f * itemSlotSpacing);
    itemFolder->object->SetPosition(Vec2(bottle->Position()));
}

bool MenuItemSelect::HasPowerup(HXPowerup p) {
    return HXSaveManager::inventory[static_cast<int>(p)] != 0;
}

// Raises flags and clears none, so an entry already marked stays available without being owned.
// `flags` must be at least as long as `list`.
void MenuItemSelect::CheckItems(const Array<HXPowerup>& list, Array<bool>& flags) {
    for (int i = 0; i < list.Count(); ++i) {
        if (HasPowerup(list[i])) flags[i] = true;
    }
}

int MenuItemSelect::FindItem(HXPowerup p) const {
    for (int i = 0; i < itemIcons.Count(); ++i) {
        if (itemIcons[i]->digitValue == static_cast<int>(p)) return i;
    }
    // Entry 0 also stands for an item that is not in the row; `UpdateFolders` shows it as an empty
    // slot.
    return 0;
}

// The four arrays run in parallel, one element per entry, so they are emptied together.
void MenuItemSelect::ClearItemSlots() {
    for (const Ref<Object>& slot : itemSlots) Destroy(slot);
    itemSlots.clear();
    itemIcons.clear();
    itemCounters.clear();
    rowEntries.clear();
}

/// Builds the row only when it is to show another list.
void MenuItemSelect::ShowRow(const Array<HXPowerup>& list, const Array<bool>& flags) {
    // Lists are told apart by address, not by contents. `State_FolderSelect` comes through here
    // each tick, and this keeps it from building the row anew every time.
    if (shownList == &list) return;
    DrawItemSlots(list, flags);
}

void MenuItemSelect::DrawItemSlots(const Array<HXPowerup>& list, const Array<bool>& flags) {
    ClearItemSlots();
    shownList = &list;
    const bool isPotionRow = &list == &potionList;
    for (int i = 0; i < list.Count() && rowEntries.Count() < kMaxRow; ++i) {
        // Closes the gaps, so a place in the row is not a place in `list`: flags of true, false,
        // true put the third item at row place 1. Look items up in `rowEntries`.
        if (!flags[i]) continue;
        const Ref<Object> slot = Instantiate(pfItemSlot, {.parent = itemWindow});
        const Ref<HXHudDigit> icon = Instantiate(pfPowerupIcon, {.parent = slot});
        icon->object->SetLocalPosition(0, 0, -1);
        icon->SetDigitValue(static_cast<int>(list[i]));
        Ref<HXHudDigit> count;
        // The first entry of the potion row empties the bottle and has no units of its own to
        // count.
        if (isPotionRow && !rowEntries.empty()) {
            count = Instantiate(pfHudDigit, {.parent = slot});
            count->object->SetLocalPosition(kCountAt);
            count->GetRenderer()->sortingOrder = kCountOrder;
            count->SetDigitValue(ActivePotions()[HXSaveManager::GetPotionID(list[i])]);
        }
        SetAlpha(*slot->Get<SpriteRenderer>(), 1);
        SetAlpha(*icon->GetRenderer(), 1);
        itemSlots.push_back(slot);
        itemIcons.push_back(icon);
        // Pushed even when it is null, to keep the arrays in step; readers have to test it.
        itemCounters.push_back(count);
        rowEntries.push_back(list[i]);
    }
    maxSlots = rowEntries.Count();
}

/// The current entry and its neighbours are clear, and those further off fade out.
void MenuItemSelect::CenterItemSlots(bool instant) {
    const float k = Easing::PerFrameRate();
    for (int i = 0; i < itemSlots.Count(); ++i) {
        Object& slot = *itemSlots[i];
        // The row slides under a fixed middle: the current entry belongs at x 0, the one before it
        // at minus one spacing.
        const Vec3 target(kRowSpacing * (i - currentSlot), kRowY, -1);
        const float x = instant ? target.x : EaseToward(slot.LocalPosition().x, target.x, k);
        slot.SetLocalPosition(x, target.y, target.z);
        // Gives 1.25 for the current entry, 1 for its neighbours, 0.75 two away and 0 five away.
        const float alpha = 1.25f - 0.25f * std::abs(currentSlot - i);
        SetAlpha(*slot.Get<SpriteRenderer>(), alpha);
        SetAlpha(*itemIcons[i]->GetRenderer(), alpha);
        if (itemCounters[i]) SetAlpha(*itemCounters[i]->GetRenderer(), alpha);
    }
}

void MenuItemSelect::ShowItemTexts(HXPowerup item, bool inFolder) {
    if (inFolder && item == NONE) {
        ItemName->Show(1);
        SetText(*ItemBonus, "Bonus: None");
        SetText(*ItemDescription, "");
        return;
    }
    SetText(*ItemName, HXSaveManager::GetItemName(item));
    SetText(*ItemBonus, BonusText(item));
    const std::string_view description = HXSaveManager::GetItemDescription(item);
    // In the row, an entry without a description is taken for the one that empties the slot.
    if (!inFolder && description.empty()) {
        SetText(*ItemDescription, kEmptySlotText);
    } else {
        SetText(*ItemDescription, HXStage::WrapText(description, kTextWidth));
    }
}

void MenuItemSelect::UpdateFolders() {
    if (currentFolder < slots) {
        itemFolder->sprite = itemFolderSprite[0];
        itemFolder->object->SetPosition(Vec2(equipSlots[currentFolder]->Position()));
        ShowRow(amuletList, amulets);
        // The row starts at what the slot holds, so choosing begins from the present item.
        currentSlot = FindItem(Powerups()[currentFolder]);
        CenterItemSlots(true);
        ShowItemTexts(currentSlot == 0 ? NONE : rowEntries[currentSlot], true);
        return;
    }
    // Sprite 0 belongs to the equip slots and the bottle's begin at 1, so the level is clamped to
    // keep the index within those.
    const int level = Clamp(static_cast<int>(HXSaveManager::potionSlotExpansionLevel), 0,
                            HXSaveManager::EXPANSION_LIMIT_POTION_SLOTS);
    itemFolder->sprite = itemFolderSprite[1 + level];
    itemFolder->object->SetPosition(Vec2(bottle->Position()));
    ShowRow(potionList, potions);
    // Returns to the potion last looked at, which `State_PotionSelect` records.
    currentSlot = currentPotionSlot;
    CenterItemSlots(true);
    ItemName->Show(0);
    // The first entry is the one that clears the bottle, so a potion is available only when there
    // are at least two.
    ItemBonus->Show(maxSlots > 1 ? 0 : 1);
    std::string effects;
    if (maxSlots > 1) {
        for (int index = 0; index < ActivePotions().Count(); ++index) {
            // Potions without units are left out, so units of 2, 0, 1 give two effects with a
            // single comma between them.
            if (ActivePotions()[index] == 0) continue;
            if (!effects.empty()) effects += ", ";
            effects += HXSaveManager::GetPotionEffect(index, ActivePotions()[index]);
        }
    }
    SetText(*ItemDescription, HXStage::WrapText(effects, kTextWidth));
}

void MenuItemSelect::UpdateItems() {
    const HXPowerup entry = rowEntries[currentSlot];
    ShowItemTexts(entry, false);
    if (HXStage::menuInput.confirm) Equip(entry);
}

/// A set holds each item once, and one of the element charms at most.
void MenuItemSelect::Equip(HXPowerup item) {
    HXAudio::PlayMenuSfx(sfxItemSelect);
    // Clears conflicts across the whole set first. With the fire charm in slot 0, putting the
    // earth charm in slot 2 leaves slot 0 at `NONE`. The new item is written after the loop, which
    // would otherwise remove it again.
    for (HXPowerup& held : Powerups()) {
        if (item != NONE && held == item) held = NONE;
        if (IsElementCharm(item) && IsElementCharm(held)) held = NONE;
    }
    Powerups()[currentFolder] = item;
    // All icons are refreshed, as the loop may have emptied other slots too.
    RefreshEquipIcons();
    DrawPotion();
    state = &MenuItemSelect::State_FolderSelect;
}

void MenuItemSelect::RefreshEquipIcons() {
    for (int i = 0; i < equipIcons.Count(); ++i)
        equipIcons[i]->SetDigitValue(static_cast<int>(Powerups()[i]));
}

// Every unit takes one place in the bottle, so this sum is both the fill and the index of the next
// free place.
int MenuItemSelect::UnitsInBottle() const {
    return std::accumulate(editedPotions->begin(), editedPotions->end(), 0);
}

void MenuItemSelect::UpdatePotions() {
    const HXPowerup entry = rowEntries[currentSlot];
    SetText(*ItemName, HXSaveManager::GetItemName(entry));
    SetText(*ItemBonus, "");
    const std::string_view description = HXSaveManager::GetPotionDescription(entry);
    SetText(*ItemDescription,
            description.empty() ? std::string(kClearBottleText) : HXStage::WrapText(description, kTextWidth));

    flashTimer += kFlashSpeed * HXStage::deltaTime;
    if (flashTimer >= 360) flashTimer -= 360;
    // With two units in, place 2 pulses, the third from the start. A full bottle gives `ps`, which
    // matches no place, so nothing glows.
    const int nextFree = UnitsInBottle();
    for (int slot = 0; slot < ps; ++slot) {
        // The sine swings the glow between 0.4 and 1.
        const float alpha = slot == nextFree ? 0.7f + 0.3f * std::sin(flashTimer * kDegrees) : 0;
        SetAlpha(*potionHighlight[slot], alpha);
    }
}

void MenuItemSelect::DrawPotion() {
    HXSaveManager::DrawPotion(Powerups(), ActivePotions(), potionSlot, *bottleRenderer,
                              {spriteBottle, spriteBottom, spriteMiddle, spriteTop});
    // The last place is the top of the bottle, so its highlight takes a top sprite. This needs
    // `ps` to be at least 1.
    potionHighlight[ps - 1]->sprite = spriteTop.back();
}

void MenuItemSelect::Tick() {
    if (MenuStep(state == &MenuItemSelect::State_Exit)) state.Run(*this);
}

void MenuItemSelect::UpdateMenuPosition() {
    const bool choosing = state == &MenuItemSelect::State_OptionSelect;
    // Outside the option state no option counts as selected, even though `menuSelection` keeps its
    // value.
    for (int i = 0; i < menuOptions.Count(); ++i) menuOptions[i]->selected = choosing && i == menuSelection;
    const Vec3 beside = menuOptions[menuSelection]->object->Position();
    cursor->object->SetPosition(beside.x - kCursorGap, beside.y, beside.z);
    EaseLocalY(*object, kMenuOpenY, Easing::PerFrameRate());
}

// Callers set `menuSelection` first, because the cursor is placed by it here.
void MenuItemSelect::GoTo_Options() {
    state = &MenuItemSelect::State_OptionSelect;
    cursor->object->SetActive(true);
    itemCursor->SetActive(false);
    UpdateMenuPosition();
}

void MenuItemSelect::GoTo_Folders(int folder) {
    currentFolder = folder;
    state = &MenuItemSelect::State_FolderSelect;
    cursor->object->SetActive(false);
    itemCursor->SetActive(true);
    // Moves the folder's frame, so it has to run before the item cursor is placed on that frame.
    UpdateFolders();
    itemCursor->SetPosition(itemFolder->object->Position() - Vec3(0, 0, 1));
    // The folder states do not call `UpdateMenuPosition`, so the marks are taken off here.
    for (const Ref<MenuOption>& option : menuOptions) option->selected = false;
}

void MenuItemSelect::State_OptionSelect() {
    const HXMenuInput& input = HXStage::menuInput;
    const int lastOption = buttonCount - 1;
    if (input.down) {
        HXAudio::PlayMenuSfx(HXAudio::SFX_MOVE);
        // Goes back to the folder visited last, whereas left and right enter at the bottle and at
        // the first slot. That makes options and folders one ring.
        GoTo_Folders(currentFolder);
        return;
    }
    if (input.left) {
        HXAudio::PlayMenuSfx(HXAudio::SFX_MOVE);
        if (--menuSelection < 0) {
            // Put back in range before leaving, since it is used as an index into `menuOptions`.
            menuSelection = 0;
            GoTo_Folders(PotionFolder());
            return;
        }
    } else if (input.right) {
        HXAudio::PlayMenuSfx(HXAudio::SFX_MOVE);
        if (++menuSelection > lastOption) {
            menuSelection = lastOption;
            GoTo_Folders(0);
            return;
        }
    } else if (input.cancel && menuSelection != lastOption) {
        menuSelection = lastOption;
        // The first cancel only moves to the last option. The lock ends this tick early, so the
        // same press does not also count as the one that leaves.
        genericTimer = kCancelLock;
        HXAudio::PlayMenuSfx(HXAudio::SFX_MOVE);
    }
    UpdateMenuPosition();

    if (genericTimer > 0) {
        genericTimer -= HXStage::deltaTime;
        return;
    }
    if (input.confirm && menuSelection == OPTION_KEEP) Keep();
    // Confirm leaves from every option; on the keep option, `Keep` has already stored the set.
    if (input.confirm || (input.cancel && menuSelection == OPTION_BACK)) {
        genericTimer = 0;
        state = &MenuItemSelect::State_Exit;
        HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
    }
}

/// The set keeps what it has been given, and the item sets menu closes with the editor.
void MenuItemSelect::Keep() {
    HXItemSet& set = HXSaveManager::itemSets[HXSaveManager::activeItemSet];
    // If the edits were made in the active set itself, there is nothing to copy.
    if (&set.powerups != editedPowerups) set.powerups = Powerups();
    if (&set.activePotions != editedPotions) set.activePotions = ActivePotions();
    Destroy(sourceMenu);
}

void MenuItemSelect::State_FolderSelect() {
    const HXMenuInput& input = HXStage::menuInput;
    if (input.up || input.cancel) {
        // Cancel lands on the last option and up on the keep option.
        menuSelection = input.cancel ? buttonCount - 1 : OPTION_KEEP;
        GoTo_Options();
        HXAudio::PlayMenuSfx(HXAudio::SFX_MOVE);
        return;
    }
    if (input.right) {
        HXAudio::PlayMenuSfx(HXAudio::SFX_MOVE);
        if (currentFolder == PotionFolder()) {
            menuSelection = OPTION_KEEP;
            GoTo_Options();
            return;
        }
        ++currentFolder;
    } else if (input.left) {
        HXAudio::PlayMenuSfx(HXAudio::SFX_MOVE);
        if (currentFolder == 0) {
            menuSelection = buttonCount - 1;
            GoTo_Options();
            return;
        }
        --currentFolder;
    }
    // Runs after the step, so the frame, the row and `currentSlot` all belong to the new folder
    // before a confirm is handled.
    UpdateFolders();
    itemCursor->SetPosition(itemFolder->object->Position() - Vec3(0, 0, 1));

    if (!input.confirm) return;
    if (currentFolder == PotionFolder()) {
        // Only the clearing entry is there, so the bottle cannot be entered.
        if (maxSlots <= 1) return;
        state = &MenuItemSelect::State_PotionSelect;
    } else {
        state = &MenuItemSelect::State_ItemSelect;
    }
    HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
}

Vec3 MenuItemSelect::EntryPosition() const {
    // The middle of the row in world space, one unit nearer than the entries at z -1. The cursor
    // stays there while the entries slide past.
    return itemWindow->World() * Vec3(0, kRowY, -2);
}

/// Right and left step along the row, and wrap round its ends at once.
void MenuItemSelect::StepRow(const HXMenuInput& input) {
    if (input.right) {
        currentSlot = currentSlot + 1 < maxSlots ? currentSlot + 1 : 0;
        // Snaps into place, since easing would drag the whole row across the screen. In a row of
        // five, right from entry 4 gives 0, and left from 0 gives 4.
        if (currentSlot == 0) CenterItemSlots(true);
        HXAudio::PlayMenuSfx(sfxItemScroll);
    } else if (input.left) {
        const bool wraps = currentSlot == 0;
        currentSlot = wraps ? maxSlots - 1 : currentSlot - 1;
        if (wraps) CenterItemSlots(true);
        HXAudio::PlayMenuSfx(sfxItemScroll);
    }
}

/// Holding one way speeds the row up, by running that direction's repeat ahead.
void MenuItemSelect::ScrollFaster() {
    SpeedUpHeld(HXStage::menuInput, HeldAxis::HORIZONTAL, scrollTimer, kScrollGrowth * HXStage::deltaTime,
                kScrollLimit);
}

void MenuItemSelect::State_ItemSelect() {
    const HXMenuInput& input = HXStage::menuInput;
    itemCursor->SetPosition(EntryPosition());
    StepRow(input);
    ScrollFaster();
    CenterItemSlots(false);
    // Follows the step, so the texts and a confirm apply to the entry just reached. A confirm
    // changes the state in `Equip`, which is why it is tested again below.
    UpdateItems();
    if (state == &MenuItemSelect::State_ItemSelect && input.cancel)
        state = &MenuItemSelect::State_FolderSelect;
}

void MenuItemSelect::State_PotionSelect() {
    const HXMenuInput& input = HXStage::menuInput;
    itemCursor->SetPosition(EntryPosition());
    itemArrows->SetPosition(EntryPosition());
    // Entry 0 has no units to pour, so the arrows are hidden there.
    itemArrows->SetActive(currentSlot != 0);
    if (maxSlots > 1) StepRow(input);
    currentPotionSlot = currentSlot;
    ScrollFaster();
    CenterItemSlots(false);
    // Comes before `UpdatePotions`, so that the pulsing place matches the new fill.
    ChangeUnits(rowEntries[currentSlot]);
    UpdatePotions();

    if (input.confirm) {
        LeavePotions(currentSlot == 0);
    } else if (input.cancel) {
        LeavePotions(false);
    }
}

/// Down pours a unit of the potion out, and up pours one in while the bottle has room.
void MenuItemSelect::ChangeUnits(HXPowerup entry) {
    const HXMenuInput& input = HXStage::menuInput;
    const int index = HXSaveManager::GetPotionID(entry);
    // An entry without a potion number stops here, which also protects the null counter at entry
    // 0.
    if (index < 0) return;
    std::uint8_t& units = ActivePotions()[index];
    // Down wins when both are held. The test for units keeps the unsigned byte from wrapping from
    // 0 to 255.
    if (input.down && units > 0) {
        --units;
    } else if (input.up && !input.down && UnitsInBottle() < ps) {
        ++units;
    } else {
        return;
    }
    itemCounters[currentSlot]->SetDigitValue(units);
    DrawPotion();
    HXAudio::PlayMenuSfx(sfxPotionSelect);
}

void MenuItemSelect::LeavePotions(bool clear) {
    // `UpdatePotions` stops running once this state is left, so the glow has to be put out here.
    for (const Ref<SpriteRenderer>& highlight : potionHighlight) SetAlpha(*highlight, 0);
    if (clear) {
        // Confirming entry 0 empties the whole bottle; the shown counts are then reset to match,
        // skipping entries without a counter.
        std::ranges::fill(ActivePotions(), 0);
        for (const Ref<HXHudDigit>& count : itemCounters)
            if (count) count->SetDigitValue(0);
        DrawPotion();
    }
    flashTimer = 0;
    itemArrows->SetActive(false);
    HXAudio::PlayMenuSfx(sfxPotionScroll);
    state = &MenuItemSelect::State_FolderSelect;
}

void MenuItemSelect::State_Exit() {
    EaseLocalY(*object, kMenuAwayDown, Easing::PerFrameRate());
    // Counts up from the zero set on leaving, and destroys the menu once the slide has had its
    // time.
    genericTimer += HXStage::deltaTime;
    if (genericTimer > kLeaveTicks) Destroy(object);
}

}  // namespace headlong
