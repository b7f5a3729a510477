/*
 * Runs the shop, exchange, banner and item-set menus in their scenes and compares their state and
 * texts with the static fields of HXSaveManager, which the menus read and change directly. Values
 * that shape a menu as it opens, such as owned items and slot level, are therefore set before
 * Enter. Times are counted in ticks, and a Press takes two, key down and key up; the tests add up
 * Press and Step to land just before and just after a limit.
 */
#include "engine/scene/scenes.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/hud/elements/hx_hud_digit.hpp"
#include "game/hud/elements/menu_option.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/menus/items/menu_exchange.hpp"
#include "game/menus/items/menu_item_get.hpp"
#include "game/menus/items/menu_item_select.hpp"
#include "game/menus/items/menu_item_set.hpp"
#include "game/menus/items/menu_shop.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/stage_test.hpp"

namespace headlong {
namespace {

using enum HXPowerup;

class ItemMenusTest : public StageTest {
protected:
    // Marks the given items as held and leaves the rest of the inventory alone. Call it before
    // Enter, because the shop orders its wares by what is owned when it opens.
    static void Own(std::initializer_list<HXPowerup> items) {
        for (const HXPowerup item : items) HXSaveManager::inventory[static_cast<int>(item)] = 1;
    }
};

TEST_F(ItemMenusTest, AVinylCostsThreeHundredCrystalsAndLocksInputUntilItsBannerEnds) {
    HXSaveManager::totalCrystals = 700;
    Enter("MusicShopMenu");
    const Ref<MenuShop> shop = FindFirst<MenuShop>();
    ASSERT_TRUE(shop);
    EXPECT_TRUE(shop->canBuy);
    Press(KeyCode::Return);  // to the buttons, on Buy
    Press(KeyCode::Return);  // buy
    EXPECT_EQ(HXSaveManager::totalCrystals, 400);
    EXPECT_TRUE(HXSaveManager::musicTracks[static_cast<int>(HXMusicTrack::TITLE_SCREEN)]);
    const Ref<MenuItemGet> banner = FindFirst<MenuItemGet>();
    ASSERT_TRUE(banner);
    // The banner fills in its name and icon on its first update, not when it is created.
    Step();
    EXPECT_EQ(banner->itemName->GetTextMesh()->Text(),
              fmt::format("Vinyl ({})", HXSaveManager::GetMusicTrackName(1)));
    EXPECT_EQ(banner->powerupIcon->digitValue, MenuItemGet::kVinylFrame);

    Press(KeyCode::RightArrow);  // held off by the banner, three and four ticks after the purchase
    EXPECT_EQ(shop->currentDetail, 0);
    // With the purchase at tick 0, its Press ends at 1, the Step makes 2 and the next Press takes
    // 3 and 4. These 84 lead to 88, so the presses below begin at 89, still locked, and at 91,
    // free.
    Step(84);
    Press(KeyCode::RightArrow);  // 89 ticks after
    EXPECT_EQ(shop->currentDetail, 0);
    EXPECT_TRUE(banner);
    Press(KeyCode::RightArrow);  // 91 ticks after: the lock and the banner have ended
    EXPECT_EQ(shop->currentDetail, 1);
    EXPECT_FALSE(banner);
    EXPECT_EQ(shop->inputLockTimer, 0);
}

TEST_F(ItemMenusTest, TheShopRefusesWhatIsTooDearOrWaitsForStarCardsAndShowsOwnedWaresLast) {
    HXSaveManager::totalCrystals = 500;
    HXSaveManager::totalGoldGems = 5000;  // the shop takes crystals only
    Own({MORE_PETALS});
    Enter("ShopMenu");
    const Ref<MenuShop> shop = FindFirst<MenuShop>();
    EXPECT_EQ(shop->itemsForSale.front(), WOOD_CHARM);
    EXPECT_EQ(shop->itemsForSale.back(), MORE_PETALS);
    // The first ware is refused for its price alone: 500 crystals are held, and the gems do not
    // make up the difference.
    EXPECT_FALSE(shop->canBuy);  // 600 crystals
    EXPECT_FALSE(shop->checkmarks[0]->IsActive());

    Press(KeyCode::RightArrow, 2);  // the payback ring waits for 2 star cards
    // Here the star cards are what is missing, and the ware stays hidden: a placeholder name, the
    // RANDOM icon and the count of cards held over cards needed.
    EXPECT_FALSE(shop->canBuy);
    EXPECT_EQ(shop->detailName[0]->Text(), MenuShop::kLockedName);
    EXPECT_EQ(shop->starCardCost->Text(), "0/2");
    EXPECT_EQ(shop->powerups[2]->digitValue, static_cast<int>(RANDOM));
    EXPECT_TRUE(shop->locked->IsActive());

    Press(KeyCode::Return);  // nothing to buy: confirm does nothing
    EXPECT_EQ(shop->state, &MenuShop::State_ItemSelect);
    Press(KeyCode::Escape);  // to Done
    EXPECT_EQ(shop->menuSelection, MenuShop::BUTTON_DONE);
    Press(KeyCode::Return);
    EXPECT_EQ(shop->state, &MenuShop::State_Close);
    StepUntil([&] { return !shop; });
    EXPECT_EQ(HXSaveManager::totalCrystals, 500);
    EXPECT_EQ(HXSaveManager::totalGoldGems, 5000);
}

TEST_F(ItemMenusTest, AtNinetyEightGemsOneExchangeRunsAndASecondDoesNothing) {
    Enter("ExchangeMenu");
    const Ref<MenuExchange> exchange = FindFirst<MenuExchange>();
    // Set after the scene has opened, so the exchange must take the totals at the moment of the
    // confirm.
    HXSaveManager::totalGoldGems = 98;
    HXSaveManager::totalCrystals = 250;
    Press(KeyCode::Return);
    EXPECT_EQ(exchange->state, &MenuExchange::State_Exchange);
    // The price of 100 is taken at once, 250 to 150, while the gem is checked only when the
    // exchange has run its course.
    EXPECT_EQ(HXSaveManager::totalCrystals, 150);
    const int frames = StepUntil([&] { return exchange->state == &MenuExchange::State_Main; });
    EXPECT_NEAR(frames, 67, 1);
    EXPECT_EQ(HXSaveManager::totalGoldGems, 99);
    EXPECT_EQ(HXSaveManager::badges[17], 1);
    EXPECT_EQ(exchange->itemCounter[0]->GetTextMesh()->Text(), "150/100");

    // The 150 crystals left would still pay for another exchange, but 99 gems is the limit, so the
    // confirm must neither take crystals nor leave the main state.
    Press(KeyCode::Return);
    EXPECT_EQ(exchange->state, &MenuExchange::State_Main);
    EXPECT_EQ(HXSaveManager::totalCrystals, 150);
    EXPECT_EQ(HXSaveManager::totalGoldGems, 99);
}

TEST_F(ItemMenusTest, TheExchangeShowsOnlyWhatIsHeldAndRefusesTooFewUnits) {
    Enter("ExchangeMenu");  // 30 tiks and 4 flowers, but no shades
    const Ref<MenuExchange> exchange = FindFirst<MenuExchange>();
    // A type of which none is held is hidden and takes up no row. Rows are 32 apart, so the
    // flowers sit three rows below the crystals, at 96, with no gap for the shades.
    EXPECT_FALSE(exchange->menuOptions[MenuExchange::TYPE_SHADE]->object->IsActive());
    const float crystalsY = exchange->menuOptions[0]->start.y;
    EXPECT_FLOAT_EQ(exchange->menuOptions[1]->start.y, crystalsY - 32);
    EXPECT_FLOAT_EQ(exchange->menuOptions[MenuExchange::TYPE_FLOWER]->start.y, crystalsY - 96);

    Press(KeyCode::DownArrow, 3);  // crystals, cores, tiks, flowers
    EXPECT_EQ(exchange->menuSelection, MenuExchange::TYPE_FLOWER);
    soundsPlayed.clear();
    // Four flowers are too few for one exchange: nothing is taken, and the flash is the answer.
    Press(KeyCode::Return);
    EXPECT_EQ(exchange->state, &MenuExchange::State_Main);
    EXPECT_GT(exchange->flashTimer, 0);
    EXPECT_EQ(HXSaveManager::totalFlowers, 4);
    Press(KeyCode::DownArrow);  // the flash holds the cursor
    EXPECT_EQ(exchange->menuSelection, MenuExchange::TYPE_FLOWER);
    // Enough ticks for the flash to run out, after which the same key moves the cursor again.
    Step(15);
    Press(KeyCode::DownArrow);
    EXPECT_EQ(exchange->menuSelection, MenuExchange::OPTION_LEAVE);
}

TEST_F(ItemMenusTest, ABannerEndsAfterNinetyOneTicksOrElevenAfterAConfirm) {
    Enter("ShopMenu");
    const Ref<MenuShop> shop = FindFirst<MenuShop>();
    for (const bool skip : {false, true}) {
        // Made straight from the shop's template with no purchase, so nothing but the banner's own
        // timer is measured.
        const Ref<MenuItemGet> banner = Instantiate(shop->pfItemBanner);
        // Has to be set before the first Step, in which the banner writes its name text.
        banner->powerup = FIRE_CHARM;
        int ended = 0;
        // The handler holds a reference to ended, which lives for one round of the loop; the
        // banner is gone before the round closes.
        banner->MenuItemGetTimerExpired.Subscribe(shop.Get(), [&](MenuItemGet&) { ++ended; });
        Step();
        EXPECT_EQ(banner->itemName->GetTextMesh()->Text(), HXSaveManager::GetItemName(FIRE_CHARM));
        if (skip) {
            Step(9);
            Press(KeyCode::Return);  // the eleventh tick, and the twelfth
            Step(9);
            EXPECT_EQ(ended, 0);
            Step();
        } else {
            // One tick has passed already, so this makes 90 and the next is the ninety-first. With
            // the confirm on tick 11 the event comes on tick 22 instead. Either way the banner is
            // destroyed one tick after the event.
            Step(89);
            EXPECT_EQ(ended, 0);
            Step();
        }
        EXPECT_EQ(ended, 1) << skip;
        Step();
        EXPECT_FALSE(banner);
    }
}

class ItemSetsTest : public ItemMenusTest {
protected:
    // The items and the slot level are stored before the scene opens, because the rows are built
    // from them.
    void SetUp() override {
        Own({WOOD_CHARM, FIRE_CHARM, MIRROR_LENS, EXTRA_STOCK, REGENERATION});
        HXSaveManager::itemSlotExpansionLevel = 1;  // three slots
        Enter("ItemMenu");
        sets = FindFirst<MenuItemSet>();
    }
    // Moves down from the first set as many times as given, so 0 presses nothing, and confirms.
    // The result is empty if the confirm opened no editor.
    Ref<MenuItemSelect> OpenEditor(int set) {
        Press(KeyCode::DownArrow, set);
        Press(KeyCode::Return);
        Step();
        return FindFirst<MenuItemSelect>();
    }
    Ref<MenuItemSet> sets;
};

TEST_F(ItemSetsTest, RowsAreAsWideAsTheSlotsAndTheFourthSetIsOnlyChosen) {
    EXPECT_EQ(sets->inventorySet[0].itemSlots.Count(), 3);
    Step(60);
    EXPECT_NEAR(sets->menuOptions[1]->object->LocalPosition().x, 150 - 72, 0.5f);

    Press(KeyCode::DownArrow, 3);
    // The fourth set has no editor: the confirm makes it the active one and closes the menu.
    Press(KeyCode::Return);
    EXPECT_EQ(HXSaveManager::activeItemSet, 3);
    EXPECT_EQ(sets->state, &MenuItemSet::State_Exit);
    EXPECT_FALSE(FindFirst<MenuItemSelect>());
}

TEST_F(ItemSetsTest, CancelGoesToBackAndASecondCancelLeavesWithoutChangingTheSet) {
    HXSaveManager::activeItemSet = 1;
    sets->menuSelection = 1;
    Press(KeyCode::Escape);
    EXPECT_EQ(sets->menuSelection, MenuItemSet::OPTION_LEAVE);
    EXPECT_EQ(sets->state, &MenuItemSet::State_Default);
    Press(KeyCode::Escape);
    EXPECT_EQ(sets->state, &MenuItemSet::State_Exit);
    // No key is pressed during the way out, and the set chosen earlier must survive it: the
    // highlight on the leave option is not taken for a set number.
    EXPECT_EQ(StepUntil([&] { return !sets; }), 20);
    EXPECT_EQ(HXSaveManager::activeItemSet, 1);
}

TEST_F(ItemSetsTest, EquippingMovesAnItemAndKeepsOneElementCharm) {
    HXSaveManager::itemSets[1].powerups = {MIRROR_LENS, WOOD_CHARM, NONE, NONE};
    const Ref<MenuItemSelect> editor = OpenEditor(1);
    ASSERT_TRUE(editor);
    EXPECT_EQ(HXSaveManager::activeItemSet, 1);
    // A reference into the save itself, so every check below sees what the editor has stored, with
    // no need to close it first.
    const Array<HXPowerup>& powerups = HXSaveManager::itemSets[1].powerups;

    Press(KeyCode::DownArrow);  // folder 0, which holds the lens
    Press(KeyCode::Return);
    EXPECT_EQ(editor->state, &MenuItemSelect::State_ItemSelect);
    // The two potion items are owned as well but are not offered for a folder. The picker opens on
    // what the folder holds, here the lens at index 3.
    EXPECT_EQ(editor->maxSlots, 4);  // empty, wood, fire, lens
    EXPECT_EQ(editor->currentSlot, 3);
    Press(KeyCode::LeftArrow);
    Press(KeyCode::Return);
    // Fire replaces the lens in folder 0, and the wood charm leaves folder 1 because a set keeps
    // only one element charm: lens, wood becomes fire, none.
    EXPECT_THAT(powerups, testing::ElementsAre(FIRE_CHARM, NONE, NONE, NONE));

    Press(KeyCode::RightArrow, 2);  // folder 2
    Press(KeyCode::Return);
    // Folder 2 is empty, so the picker opens at index 0 and three steps reach the lens.
    Press(KeyCode::RightArrow, 3);
    Press(KeyCode::Return);
    Press(KeyCode::LeftArrow);  // folder 1 takes the lens from folder 2
    Press(KeyCode::Return);
    Press(KeyCode::RightArrow, 3);
    Press(KeyCode::Return);
    // An item sits in one folder at a time: putting the lens into folder 1 empties folder 2, where
    // it had just been placed.
    EXPECT_THAT(powerups, testing::ElementsAre(FIRE_CHARM, MIRROR_LENS, NONE, NONE));
    EXPECT_EQ(editor->equipIcons[1]->digitValue, static_cast<int>(MIRROR_LENS));
    EXPECT_EQ(editor->equipIcons[2]->digitValue, static_cast<int>(NONE));

    Press(KeyCode::Return);  // on the lens again: the texts name it
    EXPECT_EQ(editor->ItemName->GetTextMesh()->Text(), HXSaveManager::GetItemName(MIRROR_LENS));
    // The first cancel leaves the picker, the second leaves the folders.
    Press(KeyCode::Escape);
    Press(KeyCode::Escape);  // to the options, on the way back
    EXPECT_EQ(editor->state, &MenuItemSelect::State_OptionSelect);
    EXPECT_EQ(editor->menuSelection, MenuItemSelect::OPTION_BACK);
    Press(KeyCode::Return);
    StepUntil([&] { return sets->state == &MenuItemSet::State_Default; });
    // The set menu must refresh its icons when it takes over again, or it would show the set as it
    // was before the edit.
    EXPECT_EQ(sets->inventorySet[1].itemIcons[1]->digitValue, static_cast<int>(MIRROR_LENS));
    EXPECT_THAT(powerups, testing::ElementsAre(FIRE_CHARM, MIRROR_LENS, NONE, NONE));
}

TEST_F(ItemSetsTest, TheBottleHoldsNoMoreUnitsThanItHasLayersAndDoneClosesBothMenus) {
    const Ref<MenuItemSelect> editor = OpenEditor(0);
    const Array<std::uint8_t>& units = HXSaveManager::itemSets[0].activePotions;
    Press(KeyCode::LeftArrow);  // from the first option round to the bottle
    EXPECT_EQ(editor->currentFolder, editor->PotionFolder());
    Press(KeyCode::Return);
    EXPECT_EQ(editor->state, &MenuItemSelect::State_PotionSelect);
    Press(KeyCode::RightArrow);
    // Six presses, but the bottle has five layers, so the count stops at 5.
    Press(KeyCode::UpArrow, 6);
    EXPECT_EQ(units[Items::POTION_EXTRA_STOCK], 5);
    Press(KeyCode::RightArrow);
    Press(KeyCode::UpArrow);
    // The limit is shared by all units in the bottle: with 5 of one kind there is no room for
    // another until one is taken out, which then gives 4 and 1.
    EXPECT_EQ(units[Items::POTION_REGENERATION], 0);
    Press(KeyCode::LeftArrow);
    Press(KeyCode::DownArrow);
    Press(KeyCode::RightArrow);
    Press(KeyCode::UpArrow);
    EXPECT_EQ(units[Items::POTION_EXTRA_STOCK], 4);
    EXPECT_EQ(units[Items::POTION_REGENERATION], 1);
    EXPECT_EQ(editor->itemCounters[2]->digitValue, 1);

    Press(KeyCode::Escape);
    Press(KeyCode::UpArrow);
    Press(KeyCode::Return);  // done
    Step();
    // The set menu goes first while the editor is still on its way out, so the two have to be
    // waited for separately.
    EXPECT_FALSE(sets);
    EXPECT_EQ(editor->state, &MenuItemSelect::State_Exit);
    StepUntil([&] { return !editor; });
    // The units are part of the save, so the reference still holds after both menus are gone.
    EXPECT_EQ(units[Items::POTION_EXTRA_STOCK], 4);
}

}  // namespace
}  // namespace headlong
