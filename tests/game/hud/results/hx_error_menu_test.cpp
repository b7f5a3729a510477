/*
 * Wipes to a scene that does not exist and checks that the game ends up on the error screen, waits
 * there, and heads for the main menu on confirm.
 */
#include "engine/scene/scenes.hpp"
#include "game/hud/hx_screen_transition.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/stage_test.hpp"

namespace headlong {
namespace {

class ErrorMenuTest : public StageTest {};

TEST_F(ErrorMenuTest, AMissingSceneEndsThereAndConfirmingLeadsBackToTheMainMenu) {
    Enter("ErrorMenu");
    StepSeconds(1);
    HXScreenTransition::WipeTo("No Such Scene");
    // The test starts on this same screen, so the name alone would match at once; the emptied
    // sceneToLoad shows that the wipe has finished.
    StepUntil([] {
        return Scenes::CurrentName() == "ErrorMenu" && HXScreenTransition::OfScene()->sceneToLoad.empty();
    });
    StepSeconds(1);
    EXPECT_EQ(HXScreenTransition::OfScene()->sceneToLoad, "") << "it waits for the player";

    Tap(KeyCode::Return);
    Step();
    EXPECT_EQ(HXScreenTransition::OfScene()->sceneToLoad, "MainMenu");
    EXPECT_EQ(HXSaveManager::menuToLoad, HXSaveManager::MENU_MAIN);
}

}  // namespace
}  // namespace headlong
