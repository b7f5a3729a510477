/*
 * Plays the meeting spot's shop from both ends. One test walks a hero up to Pommy and talks
 * through the speech box until it opens a shop with Pommy's own stock and name. The other starts
 * on the world map and checks that its confirm panel leads to the same scene and leaves the quick
 * shop unlocked.
 */
#include "engine/text/text_mesh.hpp"
#include "game/hub/map/menu_world_map.hpp"
#include "game/hub/map/menu_world_map_confirm.hpp"
#include "game/hub/npc/hx_hub_npc.hpp"
#include "game/hub/npc/npc_controller.hpp"
#include "game/hud/elements/menu_option.hpp"
#include "game/menus/items/menu_shop.hpp"
#include "game/runtime/camera/hx_camera_hotspot.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

using Save = HXSaveManager;

class MeetingSpotTest : public PlayerTest {};

TEST_F(MeetingSpotTest, PommySellsHerStockFromTheBarrow) {
    PlayIn("MeetingSpot", HXCharacterID::DADAZ);
    const Ref<HXHubNPC> pommy = FindObject<HXHubNPC>("Pommy", Inactive::Include);
    Hold(kRight);
    // The prompt alone could belong to somebody else on the way, so the distance to Pommy is
    // checked with it.
    StepUntil(
        [&] {
            return player->buttonPromptAction == "Talk" && Abs(player->position.x - pommy->position.x) < 100;
        },
        600);
    Release(kRight);
    Step(20);
    Press(kUp);
    const Ref<NPCController> box = NPCController::stage;
    ASSERT_EQ(box->targetPlayer, player);
    StepUntil([&] { return box->state == &NPCController::State_Dialog; }, 60);
    EXPECT_TRUE(HXCameraHotspot::isDialogueRunning());
    // SkipToEnd finishes the line so that the jump moves on. Waiting only for State_Open to pass
    // suits both a further line and the options after the last.
    for (int line = 0; line < 2; ++line) {
        box->SkipToEnd();
        Press(kJump);
        StepUntil([&] { return box->state != &NPCController::State_Open; }, 60);
    }
    ASSERT_EQ(box->state, &NPCController::State_OptionSelect);
    Press(kJump);  // "Show me"
    ASSERT_EQ(box->state, &NPCController::State_WaitForMenu);
    const Ref<MenuShop> shop = box->targetMenu->Get<MenuShop>();
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->itemsForSale, pommy->itemsForSale);
    EXPECT_EQ(shop->sellerName->Text(), "Pommy");
    EXPECT_TRUE(HXCameraHotspot::isDialogueRunning());
}

TEST_F(MeetingSpotTest, TheWorldMapLeadsToTheSquareAndSellsPommysStock) {
    // The save is filled in before Enter, since the map takes its starting location from it.
    Save::guardTutorialSeen = true;
    Save::lastMap = 2;
    Save::lastMapLocation = 2;
    Save::storyFlag[9] = 2;
    Enter("AdventureMenu");
    ASSERT_EQ(FindFirst<MenuWorldMap>()->currentLocation, 2);
    StepSeconds(1);
    Shoot("meeting_spot_on_the_map");
    Press(KeyCode::Z);
    const Ref<MenuWorldMapConfirm> panel = FindFirst<MenuWorldMapConfirm>();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->selectedStageID, 8);
    EXPECT_EQ(panel->selectedStageType, HXMapLocationType::HUB);
    EXPECT_EQ(panel->TargetScene(), "MeetingSpot");
    Step(2);
    EXPECT_FALSE(panel->menuOptions[MenuWorldMapConfirm::OPTION_QUICKSHOP]->locked);
}

}  // namespace
}  // namespace headlong
