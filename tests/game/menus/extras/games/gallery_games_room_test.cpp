/*
 * Plays the Gallery stage by key presses, opening three cabinets in turn and checking that each
 * game appears and that the controller is idle again once it closes. SetUp keeps the stage's
 * controller and hero for the whole test. Open leads from the walk through dialog and option to a
 * MiniGameHost, so the controller has to be idle before it is called again.
 */
#include "engine/scene/world.hpp"
#include "game/hub/npc/hx_hub_npc.hpp"
#include "game/hub/npc/npc_controller.hpp"
#include "game/menus/extras/games/fists_of_frog.hpp"
#include "game/menus/extras/games/menu_cards.hpp"
#include "game/menus/extras/games/menu_mahjong.hpp"
#include "game/menus/extras/games/mini_game_host.hpp"
#include "game/player/hx_player.hpp"
#include "support/stage_test.hpp"

namespace headlong {
namespace {

class GalleryGamesRoomTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        Enter("Gallery");
        Step(60);
        box = NPCController::stage;
        hero = HXStage::currentStage->GetPlayerInstance_HXPlayer();
        ASSERT_TRUE(box && hero);
    }
    /// Walks up to a cabinet, looks at it, and chooses its first option.
    void Open(std::string_view cabinet) {
        hero->position.x = FindObject(cabinet, Inactive::Include)->Position().x - 20;
        Step(5);
        Press(KeyCode::UpArrow);
        // Waiting on the state, for up to 60 steps, keeps the next key from arriving before the
        // dialog can take it.
        StepUntil([&] { return box->state == &NPCController::State_Dialog; }, 60);
        box->SkipToEnd();
        Press(KeyCode::Z);
        StepUntil([&] { return box->state == &NPCController::State_OptionSelect; }, 60);
        Press(KeyCode::Z);
        StepUntil([&] { return static_cast<bool>(FindFirst<MiniGameHost>()); }, 60);
    }

    Ref<NPCController> box;
    Ref<HXPlayer> hero;
};

TEST_F(GalleryGamesRoomTest, EachCabinetOpensItsGameThroughTheOneHostAndHandsTheHeroBackWhenItCloses) {
    Open("Card Table");
    ASSERT_TRUE(FindFirst<MenuCards>());
    EXPECT_EQ(box->state, &NPCController::State_WaitForMenu);
    EXPECT_TRUE(HXStage::currentStage->disablePausingResult);
    Press(KeyCode::C);
    StepUntil([&] { return box->IsIdle(); }, 30);
    EXPECT_FALSE(FindFirst<MenuCards>());

    Open("Tile Table");
    ASSERT_TRUE(FindFirst<MenuMahjong>());
    Press(KeyCode::C);
    StepUntil([&] { return box->IsIdle(); }, 30);

    Open("Pond Cabinet");
    const Ref<FistsOfFrog> pond = FindFirst<FistsOfFrog>();
    ASSERT_TRUE(pond);
    Press(KeyCode::C);
    // The reference turns false once its object is gone, so a true one shows that C did not close
    // this game.
    EXPECT_TRUE(pond) << "the pond game leaves only by its own pause menu";
    Press(KeyCode::Escape);
    Press(KeyCode::DownArrow);
    Press(KeyCode::Z);
    StepUntil([&] { return box->IsIdle(); }, 30);
    EXPECT_FALSE(FindFirst<MiniGameHost>());
    // Pausing is checked a few steps after the controller is idle, since idleness alone does not
    // prove the flag was cleared.
    Step(3);
    EXPECT_FALSE(HXStage::currentStage->disablePausingResult);
}

}  // namespace
}  // namespace headlong
