#include <cstdlib>
#include <fstream>

#include "engine/scene/scenes.hpp"
#include "game/arena/arena_retry_menu.hpp"
#include "game/hud/elements/hx_hud_digit.hpp"
#include "game/hud/hx_screen_transition.hpp"
#include "game/hud/menus/hx_pause_menu.hpp"
#include "game/hud/results/hx_results_menu.hpp"
#include "game/hud/stage/hx_hud_master.hpp"
#include "game/rivals/vezar/player_boss_vezar.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/stage_bot.hpp"

namespace headlong {
namespace {

using Save = HXSaveManager;

constexpr int kVisitFlag = 14;
constexpr int kHubID = 3;

/// A visit on the way north: the stories before it are done.
void ComeUpTheMountain() {
    Save::guardTutorialSeen = true;
    Save::lastMap = 1;
    for (const int flag : {1, 2, 3, 4, 13}) Save::storyFlag[flag] = 2;
}

class ZediduriPalaceTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        ComeUpTheMountain();
    }

    void KeepTheHeroAlive() {
        player->health = player->healthMax;
        player->invincibilityTime = Max(player->invincibilityTime, 2.0f);
    }
};

// The king's audience sends the prince down to the yard; beaten there, he closes the visit, and the hero goes
// on to the map without any results: a hub records no time.
TEST_F(ZediduriPalaceTest, TheAudienceSendsThePrinceToTheYardAndHisFallClosesTheVisit) {
    PlayIn("ZediduriPalace", HXCharacterID::DADAZ);
    const Ref<PlayerBossVezar> rival = FindObject<PlayerBossVezar>("Vezar Rival", Inactive::Include);
    ASSERT_TRUE(rival);
    EXPECT_FALSE(rival->object->IsActiveInScene()) << "he waits on the terrace until the king speaks";

    Hold(kRight);
    StepUntil([] { return Save::storyFlag[kVisitFlag] == 1; }, 900);
    ASSERT_EQ(Save::storyFlag[kVisitFlag], 1);
    const Ref<HXPauseMenu> pause = FindObject<HXPauseMenu>("Hud Pause Menu", Inactive::Include);
    ASSERT_TRUE(pause);
    EXPECT_TRUE(pause->CheckStoryFlagResetConditions(false)) << "left now, the visit would be undone";

    AwaitItsFight(*rival, 1800);
    ASSERT_TRUE(rival->bossActivated) << "the prince fights in the yard";
    Release(kRight);
    Step(120);
    rival->health = 0;
    StepUntil(
        [&] {
            KeepTheHeroAlive();
            return Save::storyFlag[kVisitFlag] == 2;
        },
        900);
    ASSERT_EQ(Save::storyFlag[kVisitFlag], 2);
    EXPECT_FALSE(pause->CheckStoryFlagResetConditions(false));
    EXPECT_FALSE(FindFirst<HXResultsMenu>());
    StepUntil([] { return Scenes::CurrentName() == "AdventureMenu"; }, 900);
    EXPECT_EQ(Scenes::CurrentName(), "AdventureMenu");
    EXPECT_FALSE(Save::timeRecord.HasIndex(kHubID) && Save::timeRecord[kHubID] > 0);
}

// Beaten in the friendly bout, the hero loses nothing: no game over, no continue, the same lives; trying
// again has the king send the prince down once more, and leaving goes to the map.
TEST_F(ZediduriPalaceTest, ABoutLostToThePrinceIsOfferedAgainWithoutAGameOver) {
    for (const bool tryAgain : {true, false}) {
        SCOPED_TRACE(tryAgain);
        ComeUpTheMountain();
        Save::storyFlag[kVisitFlag] = 0;
        PlayIn("ZediduriPalace", HXCharacterID::ZERIV);
        const Ref<PlayerBossVezar> rival = FindObject<PlayerBossVezar>("Vezar Rival", Inactive::Include);
        Hold(kRight);
        AwaitItsFight(*rival, 2400);
        ASSERT_TRUE(rival->bossActivated);
        Release(kRight);
        player->lives = 0;  // even on the last life
        player->health = 0;
        player->healthDamage = 1;
        ASSERT_TRUE(Await<ArenaRetryMenu>(900));
        const HXHudMaster& hud = *FindFirst<HXHudMaster>();
        EXPECT_FALSE(hud.gameOverText->object->IsActive());
        EXPECT_EQ(player->lives, 0);
        Step(40);
        if (!tryAgain) Press(KeyCode::DownArrow);
        Press(KeyCode::Z);
        StepUntil([] { return HXScreenTransition::OfScene()->IsEnabled(); }, 120);
        EXPECT_EQ(HXScreenTransition::OfScene()->sceneToLoad, tryAgain ? "ZediduriPalace" : "AdventureMenu");
        EXPECT_EQ(Save::storyFlag[kVisitFlag], 0) << "the visit starts again with the king";
        EXPECT_NE(Save::menuToLoad, Save::MENU_CONTINUE);
    }
}

class ZediduriPalaceVisitTest : public StageBot {
protected:
    void SetUp() override {
        StageBot::SetUp();
        ComeUpTheMountain();
    }
};

// A player who knows nothing of the palace runs on up the terrace into the king's audience, down the slope
// and into the yard, and beats the prince there by keys alone; the close of the visit then hands over to the
// map.
TEST_F(ZediduriPalaceVisitTest, ARunByKeysSitsThroughTheAudienceBeatsThePrinceAndGoesOnToTheMap) {
    const StageRun run = PlayStage("ZediduriPalace", HXCharacterID::ZERIV);
    ASSERT_TRUE(run.leftTheScene) << "stuck by x " << run.furthestX << " after " << run.frames
                                  << " frames, lives lost " << run.knockOuts;
    EXPECT_TRUE(run.bossBeaten);
    EXPECT_EQ(Save::storyFlag[kVisitFlag], 2);
    StepUntil([] { return Scenes::CurrentName() == "AdventureMenu"; }, 600);
    EXPECT_EQ(Scenes::CurrentName(), "AdventureMenu");
    // `HEADLONG_KEYS` names a file for the keys, which the bench keeps for measuring the hub.
    if (const char* keys = std::getenv("HEADLONG_KEYS")) std::ofstream(keys) << Keys();
    RecordProperty("seconds", run.frames / 60);
}

}  // namespace
}  // namespace headlong
