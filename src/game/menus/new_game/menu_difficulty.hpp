#pragma once

#include <cstdint>

#include "engine/math/vector.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/component.hpp"
#include "game/menus/framework/new_game_chain.hpp"
#include "game/menus/framework/option_list.hpp"
#include "game/runtime/hx_object_state.hpp"
#include "game/save/player_data.hpp"

namespace headlong {

class HXHudDigit;
class MenuCursor;
class MenuOption;
class MenuText;

/// How hard a new game is: three presets of two items and a few potions, which also set the auto guard
/// and what a continue costs. A demonstration also lets the player pick the two items from a list. The
/// last menu of a new game saves it and closes the menus that led here.
class MenuDifficulty final : public Component, public NewGameChainMember {
public:
    /// The menu that follows it has saved the new game, or could not: this one closes with the rest.
    void NewGameSaved(bool /*saved*/) override;

    static constexpr int kTickOrder = -1;

    static constexpr int OPTION_EASY = 0;
    static constexpr int OPTION_NORMAL = 1;
    static constexpr int OPTION_HARD = 2;
    static constexpr int OPTION_CUSTOM = 3;
    static constexpr int OPTION_BACK = 4;
    static constexpr int OPTION_FIRST_SLOT = 5;
    static constexpr int OPTION_SECOND_SLOT = 6;
    static constexpr int OPTION_START = 7;
    static constexpr int OPTION_RETURN = 8;

    static constexpr float kGeneralDrop = 72;  ///< Pixels, without the custom option.
    static constexpr float kSideRise = 32;
    static constexpr float kPanelRise = 160;
    static constexpr float kTipSlide = 640;
    static constexpr float kSlotSpacing = 32;
    static constexpr float kFirstSlotX = -216;
    static constexpr float kSlotY = -32;
    static constexpr float kGoTicks = 30;
    static constexpr float kExitFrames = 30;
    static constexpr int kDescriptionColumns = 48;
    static constexpr std::uint8_t kOwned = 2;

    HXObjectState state;
    bool disableCustomItems = false;
    Ref<MenuCursor> cursor;
    Ref<Object> optionGroupGeneral;
    Ref<Object> optionGroupReturn;
    Ref<Object> optionGroupRightside;
    Array<Ref<MenuOption>> menuOptions;  ///< By the `OPTION_` numbers.
    Array<Ref<MenuText>> pfText;         ///< The names of the two items.
    Ref<Object> itemPanel;
    Ref<Object> itemPanelSlot;  ///< A template.
    Ref<Object> pfItemPanelCursor;
    Ref<MenuText> potionEffects;
    Ref<Object> itemTipLabel;
    Ref<MenuText> itemTipText;
    Vec2 itemTipStart;
    Vec2 itemTipEnd;
    Array<Ref<HXHudDigit>> itemIcon;
    HXItemSet easyItems;
    HXItemSet normalItems;
    HXItemSet hardItems;
    Array<int> customItems = Array<int>(2);  ///< Places in the list.
    Array<HXPowerup> customItemList;
    Array<Asset<Sprite>> customItemIconList;
    HXPowerup firstItem = HXPowerup::NONE;
    HXPowerup secondItem = HXPowerup::NONE;
    Array<std::uint8_t> activePotions;
    Vec2 itemPanelStart;
    Vec2 itemPanelEnd;
    Ref<MenuText> ItemName;
    Ref<MenuText> ItemBonus;
    Ref<MenuText> ItemDescription;
    Ref<Object> nextMenu;      ///< A template; empty to finish the new game here.
    Ref<Object> nextMenuDemo;  ///< In its place in a demonstration.
    int menuSelection = OPTION_NORMAL;
    int itemSelection = 0;
    int buttonCount = 0;
    float genericTimer = 0;
    Ref<Object> targetMenu;

    static void Describe(Description<MenuDifficulty>& type);

    void Begin() override;
    void Tick() override;

    HXPowerup GetItemFromList(int id) const;
    int GetItemPos(HXPowerup item) const;
    Asset<Sprite> GetItemIcon(HXPowerup item) const;
    void ResetMenuPosition();
    void UpdateMenuPosition();

    void State_Main();
    void State_ItemSelect();
    void State_ItemPanel();
    void State_Go();
    void State_WaitForMenu();
    void State_Exit();

private:
    const HXItemSet& PresetOf(int option) const;
    void ChoosePreset();
    void Equip(HXPowerup first, HXPowerup second, const Array<std::uint8_t>* potions);
    void Grant(int item);
    void WithdrawGrants();
    void SlideOptions(float pages);
    void FinishNewGame();
    void ShowItems();
    void ShowPotionEffects();
    void MakeItemList();

    OptionList list;
    /// What this menu gave the inventory, and what was there before, so that a second choice replaces it.
    Array<std::pair<int, std::uint8_t>> granted;
};

}  // namespace headlong
