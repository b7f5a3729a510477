/*
 * Places a goal line in a played stage, moves the player onto it and checks what the touch sets
 * off: the burst of blocks, the clock, the reward, the results screen or a defeat. Run loads the
 * stage and fills in line, so it has to come before Cross, which moves the player and waits for
 * the line to become active. The save data and the stage clock are static, so each test sets the
 * values it depends on before the touch.
 */
#include "engine/render/sprite_renderer.hpp"
#include "game/hud/results/hx_results_menu.hpp"
#include "game/hud/stage/hx_hud_master.hpp"
#include "game/items/effects/debris.hpp"
#include "game/items/endings/item_goal_line.hpp"
#include "game/items/pickups/item_core.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

using enum HXCharacterID;

class GoalLineTest : public PlayerTest {
protected:
    // The fields are pasted inside the braces of the item's own map, so they must be
    // comma-separated YAML pairs. In them "~" is YAML's null, which leaves the line without a
    // results menu.
    void Run(std::string_view fields = "") {
        Play(ZERIV,
             fmt::format("- {{template: ItemGoalLine, at: [1100, -800], ItemGoalLine: {{{}}}}}", fields));
        line = FindObject<ItemGoalLine>("ItemGoalLine");
        // Starting with the clock running means that a false reading later can only come from the
        // touch.
        HXStage::timeEnabled = true;
    }

    // Only x changes, so the player must already be at a height where she meets the line. Two
    // ticks are the most it may take.
    void Cross() {
        player->position.x = 1100;
        StepUntil([&] { return line->active; }, 2);
    }

    Ref<ItemGoalLine> line;
};

TEST_F(GoalLineTest, BurstsUpAndDownFromTheTouchAndPullsTheCores) {
    Run("resultsMenu: ~");
    const Ref<ItemCore> core = ItemCore::Spawn(player->position + Vec2(-600, 40));
    core->state = &ItemCore::State_Idle;
    EXPECT_FALSE(line->active);
    player->position.x = 1100;
    StepUntil([&] { return line->active; }, 2);
    EXPECT_FALSE(HXStage::timeEnabled);
    EXPECT_EQ(player->state, &HXPlayer::State_Victory);
    Step();
    int up = 0;
    int down = 0;
    // A shard with no vertical speed would count as falling. Each of the ten blocks gives two
    // shards: nine blocks make the 18 that rise and one makes the 2 that fall.
    for (const Glass& shard : Glass::Active()) (shard.velocity.y > 0 ? up : down) += 1;
    EXPECT_EQ(up, 18);  // Nine blocks above the player's middle, and one below.
    EXPECT_EQ(down, 2);
    for (const Ref<SpriteRenderer>& block : line->blocks) EXPECT_FALSE(block->sprite);
    EXPECT_EQ(core->magnetRange, Vec2(9999, 9999));
}

TEST_F(GoalLineTest, AWinnerIsPaidTheRewardInFullOnTheFirstClearAndAQuarterLater) {
    struct Case {
        std::string fields;
        int clearedBefore;
        int expected;
    };
    // A first clear pays in full and any earlier clear divides by four in whole numbers: 200
    // becomes 50, and 7 becomes 1 with the rest dropped. The record of 3 shows that later clears
    // are not cut further.
    const Case cases[] = {
        {"rewardCrystals: 200", 0, 200},
        {"rewardCrystals: 200", 1, 50},
        {"rewardCrystals: 7", 3, 1},
        {"useRewardFromSaveManager: true", 0, HXSaveManager::GetChallengeReward(2)},
        {"useRewardFromSaveManager: true", 1, HXSaveManager::GetChallengeReward(2) / 4},
    };
    for (const Case& test : cases) {
        Run(fmt::format("stageHud: Stage HUD, challengeID: 2, {}", test.fields));
        // The reward is worked out at the touch, so the record has to be in place before Cross.
        HXSaveManager::challengeRecord[2] = test.clearedBefore;
        const int before = player->totalCrystals;
        HXStage::timeEnabled = true;
        Cross();
        EXPECT_EQ(player->totalCrystals, before + test.expected) << test.fields;
        EXPECT_FALSE(HXStage::timeEnabled);
        EXPECT_EQ(HXHudMaster::OfScene()->state, HXHudMaster::STATE_MOVE_OUT);
        EXPECT_EQ(player->state, &HXPlayer::State_Victory);
        ASSERT_TRUE(line->resultsMenuObj);
        EXPECT_TRUE(line->resultsMenuObj->challengeMode);
        EXPECT_EQ(line->resultsMenuObj->challengeID, 2);
        EXPECT_EQ(FindAll<HXResultsMenu>().Count(), 1);
    }
}

TEST_F(GoalLineTest, TheResultsScreenReturnsToTheArenaOrToTheEnding) {
    struct Case {
        int lastChallengeCleared;
        HXGameMode mode;
        int endingFlag;
        std::string_view scene;
    };
    // With the challenge cleared, the ending comes up only in adventure mode while its story flag
    // is still 0; classic mode or a set flag leads to the arena menu.
    const Case cases[] = {
        {0, HXGameMode::CLASSIC, 0, "ArenaChallengeMenu"},
        {1, HXGameMode::CLASSIC, 0, "ArenaMenu"},
        {1, HXGameMode::ADVENTURE, 1, "ArenaMenu"},
        {1, HXGameMode::ADVENTURE, 0, "Cutscene_RerovazozeraEnding"},
    };
    // One crossing serves all the rows: the open results screen picks its scene again in each
    // tick, so changing the save data and stepping once is enough.
    Run("stageHud: Stage HUD");
    Cross();
    for (const Case& test : cases) {
        HXSaveManager::challengeRecord[4] = test.lastChallengeCleared;
        HXSaveManager::gameMode = test.mode;
        HXSaveManager::storyFlag[12] = static_cast<std::uint8_t>(test.endingFlag);
        Step();
        EXPECT_EQ(line->resultsMenuObj->sourceScene, test.scene);
    }
}

TEST_F(GoalLineTest, WithoutAResultsScreenTheTouchOnlyStopsTheClock) {
    // A reward is set here on purpose, to show that it is paid together with the results screen
    // and not by the touch itself.
    Run("stageHud: Stage HUD, resultsMenu: ~, rewardCrystals: 200");
    const int before = player->totalCrystals;
    HXStage::timeEnabled = true;
    Cross();
    EXPECT_FALSE(HXStage::timeEnabled);
    EXPECT_EQ(player->totalCrystals, before);
    EXPECT_EQ(FindAll<HXResultsMenu>().Count(), 0);
}

TEST_F(GoalLineTest, ARivalsWinDefeatsThePlayerWhoComesSecond) {
    Run("stageHud: Stage HUD, defeatOnTouch: true, rewardCrystals: 200");
    const int before = player->totalCrystals;
    Cross();
    EXPECT_EQ(player->state, &HXPlayer::State_Defeat);
    EXPECT_EQ(player->totalCrystals, before);
    EXPECT_LT(player->genericTimer, -100);
    EXPECT_FALSE(line->resultsMenuObj);
}

// The sprites are compared by address over seven ticks. The first and second differ, while the
// first and seventh match, so the turn repeats after six ticks. The first and last blocks must
// show the same frame throughout.
TEST_F(GoalLineTest, ItsBlocksTurnOverAFrameInEachTick) {
    Run("resultsMenu: ~");
    std::vector<const Sprite*> shown;
    for (int i = 0; i < 7; ++i) {
        Step();
        shown.push_back(line->blocks[3]->sprite.Get());
        EXPECT_EQ(line->blocks[0]->sprite, line->blocks[9]->sprite);
    }
    EXPECT_NE(shown[0], shown[1]);
    EXPECT_EQ(shown[0], shown[6]);
}

}  // namespace
}  // namespace headlong
