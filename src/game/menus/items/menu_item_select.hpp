#pragma once

#include <cstdint>

#include "engine/base/asset.hpp"
#include "engine/math/vector.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/component.hpp"
#include "game/runtime/hx_object_state.hpp"
#include "game/save/hx_powerup.hpp"

namespace headlong {

class AudioClip;
class HXHudDigit;
class MenuCursor;
class MenuOption;
class MenuText;
class SpriteRenderer;

/// The item editor of one set. Its folders are the item slots and the potion bottle; below them a row
/// of what may go into the folder under the cursor slides to centre on the current entry. Each slot
/// takes one item, a set holds each item once and one element charm at most, and the bottle holds as
/// many units of potion as it has layers. It edits the set in place.
class MenuItemSelect final : public Component {
public:
    static constexpr int OPTION_KEEP = 0;  ///< Closes the item sets menu too.
    static constexpr int OPTION_BACK = 1;
    static constexpr int kMaxRow = 99;
    static constexpr float kRowSpacing = 48;  ///< Pixels between the entries of the row.
    static constexpr float kRowY = 24;
    static constexpr int kCountOrder = 11;
    static constexpr Vec3 kCountAt{16, -16, -2};
    static constexpr int kTextWidth = 44;
    static constexpr float kFlashSpeed = 6;  ///< Degrees per tick: the next free layer pulses once a second.
    static constexpr float kScrollGrowth = 0.025f;
    static constexpr float kScrollLimit = 2;
    static constexpr float kLeaveTicks = 30;
    static constexpr float kCancelLock = 10;

    Ref<MenuCursor> cursor;
    Array<Ref<MenuOption>> menuOptions;
    Ref<HXHudDigit> pfPowerupIcon;  ///< Templates.
    Ref<Object> pfItemSlot;
    Ref<Object> pfEquipSlot;
    Ref<HXHudDigit> pfHudDigit;
    Ref<Object> itemWindow;  ///< Holds the equip slots and the row.
    Ref<SpriteRenderer> itemFolder;
    Array<Asset<Sprite>> itemFolderSprite;  ///< An item folder, then the bottle at each size.
    Ref<Object> itemCursor;
    Ref<Object> itemArrows;
    Asset<AudioClip> sfxItemScroll;
    Asset<AudioClip> sfxItemSelect;
    Asset<AudioClip> sfxPotionScroll;
    Asset<AudioClip> sfxPotionSelect;
    Vec2 itemSlotSpacing{48, 0};
    Ref<MenuText> ItemName;
    Ref<MenuText> ItemBonus;
    Ref<MenuText> ItemDescription;
    bool loadFromFile = true;     ///< Otherwise it edits its own `powerups` and `activePotions`.
    Array<HXPowerup> amuletList;  ///< The item row, from `NONE`.
    Array<bool> amulets;          ///< Which entries are offered.
    Array<HXPowerup> potionList;  ///< The potion row, from `NONE`.
    Array<bool> potions;
    Ref<Object> bottle;                     ///< Where the equip slots start; it ends up after them.
    Array<Ref<SpriteRenderer>> potionSlot;  ///< Bottom first.
    Array<Ref<SpriteRenderer>> potionHighlight;
    Array<Asset<Sprite>> spriteBottom;
    Array<Asset<Sprite>> spriteMiddle;
    Array<Asset<Sprite>> spriteTop;
    Array<Asset<Sprite>> spriteBottle;
    Ref<SpriteRenderer> bottleRenderer;
    Array<HXPowerup> powerups = Array<HXPowerup>(4);
    Array<std::uint8_t> activePotions = Array<std::uint8_t>(9);

    HXObjectState state;
    Array<Ref<HXHudDigit>> equipIcons;
    Array<Ref<Object>> equipSlots;
    Array<Ref<HXHudDigit>> itemIcons;  ///< The row.
    Array<Ref<HXHudDigit>> itemCounters;
    Array<Ref<Object>> itemSlots;
    int buttonCount = 0;
    float genericTimer = 0;  ///< Ticks.
    int menuSelection = OPTION_KEEP;
    int currentFolder = 0;  ///< The item slots, then the bottle.
    int maxSlots = 0;       ///< Entries in the row.
    int currentSlot = 0;
    int currentPotionSlot = 0;
    float flashTimer = 0;  ///< Degrees.
    float scrollTimer = 0;
    int ps = 0;              ///< Layers of the bottle.
    Ref<Object> sourceMenu;  ///< The item sets menu.

    static void Describe(Description<MenuItemSelect>& type);

    void Begin() override;
    void Tick() override;

    void DrawItemSlots(const Array<HXPowerup>& list, const Array<bool>& flags);
    void CenterItemSlots(bool instant);
    void UpdateFolders();
    void UpdateItems();
    void UpdatePotions();
    void DrawPotion();
    int FindItem(HXPowerup p) const;
    static bool HasPowerup(HXPowerup p);
    static void CheckItems(const Array<HXPowerup>& list, Array<bool>& flags);
    void ClearItemSlots();
    void GoTo_Options();
    void UpdateMenuPosition();

    void State_OptionSelect();
    void State_FolderSelect();
    void State_ItemSelect();
    void State_PotionSelect();
    void State_Exit();

    /// The set being edited.
    Array<HXPowerup>& Powerups() { return *editedPowerups; }
    Array<std::uint8_t>& ActivePotions() { return *editedPotions; }
    int PotionFolder() const { return slots; }

private:
    void MakeEquipSlots();
    void GoTo_Folders(int folder);
    void ShowRow(const Array<HXPowerup>& list, const Array<bool>& flags);
    void ShowItemTexts(HXPowerup item, bool inFolder);
    void Equip(HXPowerup item);
    void RefreshEquipIcons();
    void StepRow(const struct HXMenuInput& input);
    void ScrollFaster();
    void ChangeUnits(HXPowerup entry);
    int UnitsInBottle() const;
    void LeavePotions(bool clear);
    void Keep();
    Vec3 EntryPosition() const;

    Array<HXPowerup>* editedPowerups = &powerups;
    Array<std::uint8_t>* editedPotions = &activePotions;
    int slots = 0;
    const Array<HXPowerup>* shownList = nullptr;
    Array<HXPowerup> rowEntries;  ///< What the row shows, in order.
};

}  // namespace headlong
