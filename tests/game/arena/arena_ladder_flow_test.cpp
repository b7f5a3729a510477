#include "engine/scene/scenes.hpp"
#include "game/arena/menu_zuvuv_challenge.hpp"
#include "game/hud/hx_screen_transition.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/stage_objects/bs/bs_controlled_lift.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

class ArenaLadderFlowTest : public PlayerTest {};

// From the lobby's lift up to the ladder, which sends the challenger to the captain; once he is beaten the
// ending closes the ladder.
TEST_F(ArenaLadderFlowTest, TheLiftLeadsUpTheLadderToTheCaptainAndTheEndingClosesIt) {
    HXSaveManager::gameMode = HXGameMode::ADVENTURE;
    HXSaveManager::storyFlag[11] = 1;
    for (int stage = 1; stage <= 10; ++stage) HXSaveManager::timeRecord[stage] = 12000;
    for (const int won : {1, 2, 3}) HXSaveManager::challengeRecord[won] = 6000;
    PlayIn("TheRerovazozera", HXCharacterID::ZERIV);

    const Ref<BSControlledLift> lift = FindFirst<BSControlledLift>();
    player->position = {lift->position.x, lift->position.y + 40};
    Step(5);
    Hold(KeyCode::UpArrow);
    StepUntil([] { return Scenes::CurrentName() == "ArenaChallengeMenu"; }, 900);
    Release(KeyCode::UpArrow);

    const Ref<MenuZuvuvChallenge> ladder = Await<MenuZuvuvChallenge>();
    EXPECT_EQ(ladder->currentChallenge, 2);
    StepUntil([&] { return !ladder->IsEnabled(); }, 900);
    EXPECT_EQ(HXScreenTransition::OfScene()->sceneToLoad, "ZuvuvsChallenge");
    EXPECT_EQ(HXSaveManager::currentArenaChallenge, 4);

    // The captain's fight records challenge 4, the eleventh star card, and its end plays the ending.
    HXSaveManager::challengeRecord[4] = 9000;
    EXPECT_EQ(HXSaveManager::TotalStarCards(), 11);
    Enter("Cutscene_RerovazozeraEnding");
    StepUntil([] { return Scenes::CurrentName() == "AdventureMenu"; }, 3000);
    EXPECT_GE(HXSaveManager::storyFlag[12], 1);
}

}  // namespace
}  // namespace headlong
