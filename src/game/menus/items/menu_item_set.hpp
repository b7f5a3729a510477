#pragma once

#include "engine/base/asset.hpp"
#include "engine/math/vector.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/component.hpp"
#include "game/menus/framework/option_list.hpp"
#include "game/runtime/hx_object_state.hpp"

namespace headlong {

class HXHudDigit;
class MenuCursor;
class MenuItemSelect;
class MenuOption;
class SpriteRenderer;

/// The pictures of one item set on its row. The slots and icons are made at the start.
struct MenuInventorySet {
    Ref<Object> bottle;                     ///< Where the row of slots starts; it ends up after them.
    Array<Ref<SpriteRenderer>> potionSlot;  ///< Bottom first.
    Array<Ref<HXHudDigit>> itemIcons;
    Array<Ref<Object>> itemSlots;

    static void Describe(Description<MenuInventorySet>& type);
};

/// The four item sets, each a row of its items and its potion bottle. Choosing a set makes it the one
/// that the next stage uses; the first three open the item editor, and the fourth is only chosen.
class MenuItemSet final : public Component {
public:
    static constexpr int kEditableSets = 3;
    static constexpr int OPTION_FOURTH_SET = 3;
    static constexpr int OPTION_LEAVE = 4;
    static constexpr int kSlotOrder = 9;
    static constexpr float kBottleGap = 0.75f;  ///< Of a slot's spacing, after the last slot.
    static constexpr float kLeaveTicks = 30;

    HXObjectState state;
    Ref<MenuCursor> cursor;
    Array<Ref<MenuOption>> menuOptions;  ///< The four sets, then leave.
    Ref<HXHudDigit> pfPowerupIcon;       ///< Templates.
    Ref<Object> pfItemSlot;
    Vec2 itemSlotSpacing{48, 0};
    Array<MenuInventorySet> inventorySet;  ///< By set.
    Array<Asset<Sprite>> spriteBottom;
    Array<Asset<Sprite>> spriteMiddle;
    Array<Asset<Sprite>> spriteTop;
    Array<Asset<Sprite>> spriteBottle;
    Array<Ref<SpriteRenderer>> bottle;   ///< By set.
    Ref<MenuItemSelect> menuItemSelect;  ///< A template: the item editor.
    int buttonCount = 0;
    float genericTimer = 0;  ///< Ticks of leaving.
    int menuSelection = 0;
    Ref<Component> sourceMenu;  ///< What opened it, when that waits as a `SubMenuOpener`.
    Ref<MenuItemSelect> targetMenu;

    static void Describe(Description<MenuItemSet>& type);

    void Begin() override;
    void Tick() override;

    void DrawPotion();
    void UpdateItemSlots();
    void UpdateMenuPosition();

    void State_Default();
    void State_WaitForMenu();
    void State_Exit();

private:
    void MakeRow(int set, int slots);
    void Leave();

    OptionList list;
};

}  // namespace headlong
