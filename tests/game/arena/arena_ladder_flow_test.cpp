#include "engine/scene/scenes.hpp"
#include "game/arena/menu_arena_challenge_select.hpp"
#include "game/arena/menu_zuvuv_challenge.hpp"
#include "game/hub/npc/hx_hub_npc.hpp"
#include "game/hub/npc/npc_controller.hpp"
#include "game/hud/hx_screen_transition.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/stage_objects/bs/bs_controlled_lift.hpp"
#include "support/stage_bot.hpp"

namespace headlong {
namespace {

class ArenaLadderFlowTest : public StageBot {};

// With three rungs won: from the lobby's lift up to the ladder, which sends the challenger to the captain; a
// new player beats him to the results, whose first clear plays the ending, which closes the ladder and goes
// to the map.
TEST_F(ArenaLadderFlowTest, TheLiftLeadsUpTheLadderToTheCaptainAndHisDefeatToTheEnding) {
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
    StepUntil([] { return Scenes::CurrentName() == "ZuvuvsChallenge"; }, 900);
    EXPECT_EQ(HXSaveManager::currentArenaChallenge, 4);

    const StageRun run = PlayStage("ZuvuvsChallenge", HXCharacterID::ZERIV, 60 * 60 * 4);
    ASSERT_TRUE(run.results);
    StepUntil(
        [&] {
            Tap(KeyCode::Z);
            return Scenes::CurrentName() == "Cutscene_RerovazozeraEnding";
        },
        3000);
    EXPECT_GT(HXSaveManager::challengeRecord[4], 0);
    EXPECT_EQ(HXSaveManager::TotalStarCards(), 11);
    StepUntil([] { return Scenes::CurrentName() == "AdventureMenu"; }, 3000);
    EXPECT_GE(HXSaveManager::storyFlag[12], 1);
}

// On the training gallery the clerk opens the training list; its first game starts with its number.
TEST_F(ArenaLadderFlowTest, TheTrainingClerkOpensTheTrainingListAndStartsAGame) {
    PlayIn("TheRerovazozera", HXCharacterID::RERIR);
    const Ref<HXHubNPC> clerk = FindObject<HXHubNPC>("Training Clerk", Inactive::Include);
    player->position = clerk->position + Vec2(-60, 0);
    StepUntil([&] { return player->onGround && player->buttonPromptAction == "Talk"; }, 120);
    Press(kUp);
    const Ref<NPCController> box = NPCController::stage;
    StepUntil([&] { return box->state == &NPCController::State_Dialog; }, 60);
    for (int line = 0; line < 2; ++line) {
        box->SkipToEnd();
        Press(kJump);
        StepUntil([&] { return box->state != &NPCController::State_Open; }, 60);
    }
    ASSERT_EQ(box->state, &NPCController::State_OptionSelect);
    Press(kJump);  // "Let's train"
    const Ref<MenuArenaChallengeSelect> training = Await<MenuArenaChallengeSelect>();
    EXPECT_EQ(training->challengeIDOffset, 21);
    EXPECT_EQ(training->totalSlots, 5);
    Step(40);
    Press(KeyCode::Return);
    Press(KeyCode::Return);
    StepUntil([] { return Scenes::CurrentName() == "TrainingGround"; }, 300);
    EXPECT_EQ(HXSaveManager::currentArenaChallenge, 0);
}

}  // namespace
}  // namespace headlong
