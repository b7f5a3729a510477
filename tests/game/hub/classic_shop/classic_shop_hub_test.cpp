/*
 * Opens the market over the classic map and follows control down to a shop and back up again. The
 * map waits while the market is open, and the market waits while a stall's shop is open; each
 * takes over again once the menu it opened has left. Stock comes from the map for some stalls and
 * from a shopkeeper for another, so the tests compare the shop's lists with their source.
 * Cancelling is timed, which is why some tests count single ticks between key presses.
 */
#include "game/hub/classic_shop/menu_classic_shop_hub.hpp"

#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/hub/map/menu_classic.hpp"
#include "game/hub/npc/hx_hub_npc.hpp"
#include "game/hud/elements/menu_cursor.hpp"
#include "game/hud/elements/menu_option.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/menus/items/menu_exchange.hpp"
#include "game/menus/items/menu_shop.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/world_map_test.hpp"

namespace headlong {
namespace {

using Save = HXSaveManager;

class ClassicShopHubTest : public ClassicMapTest {
protected:
    /// The classic map, settled, with its market open.
    Ref<MenuClassicShopHub> OpenMarket() {
        // Has to be in the save before the map is entered, so that the map starts with its market
        // available.
        Save::timeCapsules[0] = MenuClassic::kCapsuleOpened;
        map = EnterMap();
        Press(KeyCode::Space);
        const Ref<MenuClassicShopHub> hub = FindFirst<MenuClassicShopHub>();
        // An EXPECT, because an ASSERT cannot be used in a function that returns a value; callers
        // get a null reference if the market did not open.
        EXPECT_TRUE(hub);
        EXPECT_EQ(map->state, &MenuClassic::State_WaitForMenu);
        return hub;
    }

    // Moves down only and relies on the list wrapping round to reach an earlier row, so option
    // must be a row the hub has and the hub must be taking input. A shop from an earlier call has
    // to be gone first, or the search could find that one. The result is null when the row opens
    // something other than a MenuShop.
    Ref<MenuShop> OpenStall(MenuClassicShopHub& hub, int option) {
        while (hub.menuSelection != option) Press(KeyCode::DownArrow);
        Press(KeyCode::Return);
        return FindFirst<MenuShop>();
    }

    // Filled by OpenMarket and null until then; tests that place a menu on its own do not use it.
    Ref<MenuClassic> map;
};

TEST_F(ClassicShopHubTest, TheMapsGuardButtonOpensTheMarketToItsOwnMusic) {
    const Ref<MenuClassicShopHub> hub = OpenMarket();
    EXPECT_EQ(hub->parentMenu.Get(), map.Get());
    EXPECT_EQ(hub->buttonCount, 5);
    EXPECT_EQ(HXAudio::GetCurrentMusic(), map->bgmShop);
    EXPECT_EQ(Shown(hub->description),
              HXStage::WrapText(hub->description->paragraph[0], MenuClassicShopHub::kDescriptionWidth));
    Press(KeyCode::DownArrow);
    // Gives the cursor time to glide to its new row, 32 pixels left of the option, before its
    // place is measured.
    Step(30);
    EXPECT_EQ(hub->menuSelection, 1);
    EXPECT_TRUE(hub->menuOptions[1]->selected);
    EXPECT_FALSE(hub->menuOptions[0]->selected);
    EXPECT_NEAR(hub->cursor->object->Position().x, hub->menuOptions[1]->object->Position().x - 32, 0.1);
    // Two presses from row 1 go to 0 and then round to 4.
    Press(KeyCode::UpArrow, 2);  // wraps to the last
    EXPECT_EQ(hub->menuSelection, 4);
    EXPECT_EQ(Shown(hub->description), "Close the stalls and go back to the map.");
}

TEST_F(ClassicShopHubTest, EachStallOpensItsShopWithItsStock) {
    const Ref<MenuClassicShopHub> hub = OpenMarket();

    const Ref<MenuShop> goods = OpenStall(*hub, 0);
    ASSERT_TRUE(goods);
    EXPECT_EQ(goods->itemsForSale, map->itemsForSale);
    EXPECT_EQ(goods->itemCosts, map->itemCosts);
    EXPECT_EQ(goods->starCardRequirements, map->starCardRequirements);
    // Goods have no music, but the list is still filled to the same length, with one NONE for each
    // cost, so that an index means the same entry in all the lists.
    EXPECT_EQ(goods->musicID, Array<HXMusicTrack>(map->itemCosts.Count(), HXMusicTrack::NONE));
    EXPECT_EQ(hub->state, &MenuClassicShopHub::State_WaitForMenu);
    EXPECT_EQ(hub->targetMenu.Get(), goods->object);
    // Removing the shop is enough to bring the hub back to State_Main, which it must reach before
    // the next stall can be opened.
    Destroy(goods->object);
    StepUntil([&] { return hub->state == &MenuClassicShopHub::State_Main; });

    const Ref<MenuShop> pack = OpenStall(*hub, 1);
    ASSERT_TRUE(pack);
    // This stall takes its stock, its currency and the seller's picture from the shopkeeper beside
    // it, not from the map.
    const HXHubNPC& keeper = *hub->shopkeepers[1];
    EXPECT_EQ(pack->itemsForSale, keeper.itemsForSale);
    EXPECT_EQ(pack->itemCosts, keeper.itemCosts);
    EXPECT_EQ(pack->payWithCrystals, keeper.payWithCrystals);
    EXPECT_EQ(pack->sellerName->Text(), "Pommy");
    EXPECT_EQ(pack->sellerSprite->sprite, keeper.NPCSprite);
    Destroy(pack->object);
    StepUntil([&] { return hub->state == &MenuClassicShopHub::State_Main; });

    const Ref<MenuShop> vinyls = OpenStall(*hub, 2);
    ASSERT_TRUE(vinyls);
    const int count = map->musicForSale.Count();
    // The reverse of the goods: the tracks are the stock, so the item list holds only NONE, and
    // one flat price is repeated for each track.
    EXPECT_EQ(vinyls->itemsForSale, Array<HXPowerup>(count, HXPowerup::NONE));
    EXPECT_EQ(vinyls->itemCosts, Array<int>(count, MenuShop::kVinylPrice));
    EXPECT_EQ(vinyls->musicID, map->musicForSale);
    EXPECT_EQ(vinyls->starCardRequirements, map->musicStarCardRequirements);
    EXPECT_TRUE(vinyls->payWithCrystals);
    Destroy(vinyls->object);
    StepUntil([&] { return hub->state == &MenuClassicShopHub::State_Main; });

    // Goes from row 2 to row 3 by hand, as OpenStall looks for a MenuShop and this row opens an
    // exchange instead.
    Press(KeyCode::DownArrow);
    Press(KeyCode::Return);
    const Ref<MenuExchange> exchange = FindFirst<MenuExchange>();
    ASSERT_TRUE(exchange);
    EXPECT_FALSE(FindFirst<MenuShop>());
    EXPECT_EQ(hub->targetMenu.Get(), exchange->object);
}

TEST_F(ClassicShopHubTest, TheMarketSlidesAwayForAShopAndBackAsTheShopLeaves) {
    const Ref<MenuClassicShopHub> hub = OpenMarket();
    Step(30);
    EXPECT_NEAR(hub->object->LocalPosition().y, 0, 1);
    const Ref<MenuShop> shop = OpenStall(*hub, 0);
    Step(30);
    // The market is moved out of view but kept alive, waiting for the shop to leave.
    EXPECT_GT(hub->object->LocalPosition().y, 340);
    EXPECT_EQ(hub->state, &MenuClassicShopHub::State_WaitForMenu);
    Press(KeyCode::Escape);  // to the shop's Done
    Press(KeyCode::Return);
    StepUntil([&] { return hub->state == &MenuClassicShopHub::State_Main; });
    // The hub does not wait for the shop to be destroyed, only for it to sink past kMenuGoneY, so
    // for a while both menus exist and move.
    EXPECT_LT(shop->object->LocalPosition().y, MenuClassicShopHub::kMenuGoneY);
    EXPECT_TRUE(shop);  // still on its way down while the market comes back
    EXPECT_EQ(hub->genericTimer, 0);
    StepUntil([&] { return !shop; });
    Step(20);
    EXPECT_NEAR(hub->object->LocalPosition().y, 0, 1);
    EXPECT_TRUE(hub);
}

TEST_F(ClassicShopHubTest, CancelFirstGoesBackThenClosesAndTheMapRestartsItsMusic) {
    const Ref<MenuClassicShopHub> hub = OpenMarket();
    Press(KeyCode::DownArrow);
    Tap(KeyCode::Escape);
    EXPECT_EQ(hub->menuSelection, 4);
    // The first cancel only moves to the last row and starts a lock, so that a held or repeated
    // key does not close the market in the same go.
    EXPECT_EQ(hub->genericTimer, OptionList::kCancelLock - 1);  // counting from this frame on
    Step();
    Press(KeyCode::Return);  // held off for 10 ticks
    Press(KeyCode::Escape);
    EXPECT_TRUE(hub);
    EXPECT_EQ(hub->menuSelection, 4);
    // Lets the rest of the lock run out; the same key that was ignored a moment ago now closes the
    // market.
    Step(8);
    Press(KeyCode::Escape);
    EXPECT_FALSE(hub);
    EXPECT_FALSE(FindFirst<MenuShop>());
    // The map notices on its next tick that the market has gone, and then shows its header and
    // starts its own music again.
    Step();
    EXPECT_EQ(map->state, &MenuClassic::State_Default);
    EXPECT_TRUE(map->textHeader->IsActive());
    EXPECT_EQ(HXAudio::GetCurrentMusic(), map->bgmClassic);
    EXPECT_FALSE(map->resetMusic);
}

TEST_F(ClassicShopHubTest, CancelOnBackClosesAtOnceAndConfirmOnBackClosesToo) {
    // Row 4 is reached here by moving up from 0, not by cancelling, so no lock is running and
    // either key works at once.
    for (const KeyCode key : {KeyCode::Escape, KeyCode::Return}) {
        const Ref<MenuClassicShopHub> hub = OpenMarket();
        Press(KeyCode::UpArrow);
        ASSERT_EQ(hub->menuSelection, 4);
        Press(key);
        EXPECT_FALSE(hub);
    }
}

TEST_F(ClassicShopHubTest, AStallClosedToVadodStaysShutForHerOnFootAndOnTheBike) {
    for (const auto& [hero, shut] : {std::pair{HXCharacterID::VADOD, true},
                                     {HXCharacterID::DIZIRADAV, true},
                                     {HXCharacterID::ZERIV, false},
                                     {HXCharacterID::RERIR, false}}) {
        // Chosen before the hub is placed, since the hub decides from the current character which
        // rows are locked.
        Save::character = hero;
        LoadStage();
        const Ref<MenuClassicShopHub> hub = Place<MenuClassicShopHub>(
            "{template: Classic Shop Hub, MenuClassicShopHub: {vadodRozeri: true}}");
        Step();
        EXPECT_EQ(hub->menuOptions[0]->locked, shut) << static_cast<int>(hero);
        EXPECT_FALSE(hub->menuOptions[1]->locked);
        // The hub stands here without a map to supply stock, so only the heroes who are shut out
        // go on to press the key.
        if (!shut) continue;
        Press(KeyCode::Return);
        EXPECT_FALSE(FindFirst<MenuShop>());
        EXPECT_EQ(hub->state, &MenuClassicShopHub::State_Main);
    }
}

TEST_F(ClassicShopHubTest, TheChecklistReadsNoInputAndCannotBeLeft) {
    LoadStage("- {template: Parts Checklist}");
    const Ref<MenuParts> parts = FindFirst<MenuParts>();
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->buttonCount, 1);
    // Cancel, confirm and a move are all tried; the menu must still exist, in the same state and
    // on its only row.
    for (const KeyCode key : {KeyCode::Escape, KeyCode::Return, KeyCode::DownArrow}) Press(key);
    EXPECT_TRUE(parts);
    EXPECT_EQ(parts->state, &MenuParts::State_Main);
    EXPECT_EQ(parts->menuSelection, 0);
}

}  // namespace
}  // namespace headlong
