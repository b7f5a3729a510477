#include <cstdlib>
#include <fstream>
#include "engine/scene/scenes.hpp"
#include "game/hub/npc/hx_hub_npc.hpp"
#include "game/hud/results/hx_results_menu.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/rivals/sodaz/player_boss_sodaz.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

#include "support/stage_bot.hpp"

namespace headlong {
namespace {

using Save = HXSaveManager;

constexpr int kVisitFlag = 25;
constexpr int kHubID = 6;

class AdventureSquareTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        Save::guardTutorialSeen = true;
        Save::storyFlag[24] = 1;
    }
};

// Meeting Sodaz at her table sends her to the yard, where she runs, jumps and throws her cards as in her own
// fight; beaten there, she raises the visit's flag and the hero goes on to the map, without any results.
TEST_F(AdventureSquareTest, TheMeetingSendsSodazToTheYardAndHerFallClosesTheVisit) {
    PlayIn("AdventureSquare", HXCharacterID::ZERIV);
    const Ref<PlayerBossSodaz> rival = FindObject<PlayerBossSodaz>("Sodaz Rival", Inactive::Include);
    ASSERT_TRUE(rival);
    EXPECT_FALSE(rival->object->IsActiveInScene()) << "she waits at her table until the heroes meet her";

    Hold(kRight);
    AwaitItsFight(*rival, 2400);
    ASSERT_TRUE(rival->bossActivated) << "she never took up the game in the yard";
    Release(kRight);

    bool jumped = false, threw = false;
    StepWhile(
        [&] {
            jumped = jumped || rival->state == &PlayerBossSodaz::State_Jumping;
            for (const ProjectileBasic& card : ProjectileBasic::Active())
                threw = threw || card.parentObject == rival;
            return !(jumped && threw);
        },
        900);
    EXPECT_TRUE(jumped) << "the clock never ran for her";
    EXPECT_TRUE(threw);

    rival->health = 0;
    StepUntil(
        [&] {
            KeepTheHeroAlive();
            return Save::storyFlag[kVisitFlag] == 1;
        },
        900);
    ASSERT_EQ(Save::storyFlag[kVisitFlag], 1);
    EXPECT_FALSE(FindFirst<HXResultsMenu>());
    StepUntil([] { return Scenes::CurrentName() == "AdventureMenu"; }, 900);
    EXPECT_EQ(Scenes::CurrentName(), "AdventureMenu");
    EXPECT_FALSE(Save::timeRecord.HasIndex(kHubID) && Save::timeRecord[kHubID] > 0);
}

// Her bout is fought in view: whether the hero stops just inside the arch or runs on to the yard's far wall
// and pushes it, she comes at her across the screen, never frozen off the view's edge with her bar up, and
// the view draws back as she crosses the yard away from the hero.
TEST_F(AdventureSquareTest, HerBoutInTheYardStaysInViewWhereverTheHeroStopsInIt) {
    for (const float stopAt : {2750.0f, 4000.0f}) {
        SCOPED_TRACE(stopAt);
        PlayIn("AdventureSquare", HXCharacterID::ZERIV);
        const Ref<PlayerBossSodaz> rival = FindObject<PlayerBossSodaz>("Sodaz Rival", Inactive::Include);
        ASSERT_TRUE(rival);
        Hold(kRight);
        AwaitItsFight(*rival, 2400);
        ASSERT_TRUE(rival->bossActivated);
        const HXCamera& camera = *HXCamera::stageCamera;
        int herLost = 0;
        int frames = 0;
        StepWhile(
            [&] {
                // Only the view is watched here: her blows would end the bout first.
                rival->invincibility = Max(rival->invincibility, 2.0f);
                if (player->position.x > stopAt) Release(kRight);
                if (++frames > 120 && (rival->position.x + rival->halfWidth < camera.left ||
                                       rival->position.x - rival->halfWidth > camera.right))
                    ++herLost;
                return frames < 60 * 20;
            },
            60 * 21);
        Release(kRight);
        EXPECT_EQ(herLost, 0) << "frames with her out of the view";
    }
}

// Once she has been beaten, the square is quiet: no meeting, no bout, and Sodaz among the people.
TEST_F(AdventureSquareTest, AfterTheBoutSheIsOneOfThePeopleOfTheSquare) {
    Save::storyFlag[kVisitFlag] = 1;
    PlayIn("AdventureSquare", HXCharacterID::DADAZ);
    const Ref<PlayerBossSodaz> rival = FindObject<PlayerBossSodaz>("Sodaz Rival", Inactive::Include);
    ASSERT_TRUE(rival);
    const Ref<HXHubNPC> folk = FindObject<HXHubNPC>("Sodaz in the Square", Inactive::Include);
    const Ref<HXHubNPC> atTheTable = FindObject<HXHubNPC>("Sodaz at the Table", Inactive::Include);
    ASSERT_TRUE(folk && atTheTable);
    Hold(kRight);
    StepUntil([&] { return player->position.x > folk->position.x; }, 1200);
    EXPECT_TRUE(folk->object->IsActiveInScene());
    StepUntil([&] { return player->position.x > atTheTable->position.x; }, 1200);
    EXPECT_FALSE(atTheTable->object->IsActiveInScene());
    StepUntil([&] { return player->position.x > 3800; }, 1200);
    Step(300);
    EXPECT_FALSE(rival->bossActivated);
    EXPECT_FALSE(HXStage::eventIsActive);
}

class AdventureSquareVisitTest : public StageBot {
protected:
    void SetUp() override {
        StageBot::SetUp();
        Save::guardTutorialSeen = true;
        Save::storyFlag[24] = 1;
    }
};

// A player who knows nothing of the square runs through the market into the meeting at the card table, on
// into the yard, and beats Sodaz there by keys alone; the close of the visit then hands over to the map.
TEST_F(AdventureSquareVisitTest, ARunByKeysMeetsSodazBeatsHerInTheYardAndGoesOnToTheMap) {
    const StageRun run = PlayStage("AdventureSquare", HXCharacterID::ZERIV);
    ASSERT_TRUE(run.leftTheScene) << "stuck by x " << run.furthestX << " after " << run.frames
                                  << " frames, lives lost " << run.knockOuts;
    EXPECT_TRUE(run.bossBeaten);
    EXPECT_EQ(Save::storyFlag[kVisitFlag], 1);
    StepUntil([] { return Scenes::CurrentName() == "AdventureMenu"; }, 600);
    EXPECT_EQ(Scenes::CurrentName(), "AdventureMenu");
    // `HEADLONG_KEYS` names a file for the keys, which the bench keeps for measuring the hub.
    if (const char* keys = std::getenv("HEADLONG_KEYS")) std::ofstream(keys) << Keys();
    RecordProperty("seconds", run.frames / 60);
}

}  // namespace
}  // namespace headlong
