#include "engine/scene/scenes.hpp"
#include "game/hud/menus/hx_pause_menu.hpp"
#include "game/hud/results/hx_results_menu.hpp"
#include "game/rivals/player_boss_vezar.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

using Save = HXSaveManager;

constexpr int kVisitFlag = 14;
constexpr int kHubID = 3;

class ZediduriPalaceTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        Save::guardTutorialSeen = true;
        Save::lastMap = 1;
        for (const int flag : {1, 2, 3, 4, 13}) Save::storyFlag[flag] = 2;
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

    StepUntil(
        [&] {
            KeepTheHeroAlive();
            return rival->bossActivated;
        },
        1800);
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

}  // namespace
}  // namespace headlong
