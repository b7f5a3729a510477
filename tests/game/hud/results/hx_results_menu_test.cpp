/*
 * Plays the results screen at the end of a stage and checks the bonus, rank, records, banked
 * totals and the scene it leads to. Open writes a StageRun into the stage, the player and the
 * save, creates the menu and runs one tick, in which the bonus and rank are worked out. The menu
 * then moves through animationStep: records are written by 1, the count runs from 2, options are
 * open at 3, and the choice has taken effect at 5. Save data is static and shared, so tests that
 * loop set it again for each round.
 */
#include "game/hud/results/hx_results_menu.hpp"

#include <climits>
#include <filesystem>

#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/hud/elements/hx_hud_digit.hpp"
#include "game/hud/hx_screen_transition.hpp"
#include "game/hud/stage/hx_hud_master.hpp"
#include "game/items/effects/sparkle.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

using Save = HXSaveManager;
using enum HXPowerup;

/// What a run brings to the end of the stage.
struct StageRun {
    // One entry per item slot. Open derives the slot expansion from the length, so it needs at
    // least two.
    Array<HXPowerup> items{NONE, NONE};
    int potions = 0;
    int KOs = 0;
    bool perfect = true;
    int crystals = 200;
    int cores = 0;
    int time = 6000;  ///< In hundredths.
    int stage = 1;
};

class ResultsScreenTest : public PlayerTest {
protected:
    ResultsScreenTest() {
        Save::NewGame(1);
        // Looping tests call Play again after a round that chose an option, because that round has
        // already started to leave the stage.
        Play(HXCharacterID::ZERIV);
    }

    /// Sets up the run, and opens the screen as the end of a stage does.
    Ref<HXResultsMenu> Open(const StageRun& run, const std::function<void(HXResultsMenu&)>& creator = {}) {
        HXStage& stage = *HXStage::currentStage;
        // Stops the clock, so that the time written below is the one the screen reads.
        HXStage::timeEnabled = false;
        stage.stageID = run.stage;
        // Splits the hundredths: 12345 gives 2 minutes, 123 % 60 = 3 seconds and 45 hundredths.
        stage.minutes = static_cast<std::uint8_t>(run.time / 6000);
        stage.seconds = static_cast<std::uint8_t>(run.time / 100 % 60);
        stage.milliSeconds = static_cast<std::uint8_t>(run.time % 100);
        // The first two slots are always there, so four items mean level 2. Fewer than two would
        // wrap around in the byte.
        Save::itemSlotExpansionLevel = static_cast<std::uint8_t>(run.items.Count() - 2);
        player->powerups = run.items;
        player->potions.assign(HXItemSet::kPotionKinds, 0);
        player->potions[0] = static_cast<std::uint8_t>(run.potions);
        player->totalCrystals = run.crystals;
        player->cores = run.cores;
        Save::KOs = static_cast<std::uint8_t>(run.KOs);
        Save::perfectRun = run.perfect;

        hud = HXHudMaster::OfScene();
        const auto menu = Instantiate(FindTemplate<HXResultsMenu>("Results Screen"));
        menu->stageHud = hud;
        // Runs before the menu's first tick, so whatever it changes, even the hud set above,
        // counts in the results.
        if (creator) creator(*menu);
        Step();
        return menu;
    }

    // Waits for the step or a later one, since the menu may already be past it.
    void StepToStep(const Ref<HXResultsMenu>& menu, int step, int limit = 900) {
        StepUntil([&] { return menu->animationStep >= step; }, limit);
    }

    /// Takes the highlighted option.
    void Choose(const Ref<HXResultsMenu>& menu) {
        // Options are not open before step 3, so an earlier tap would not make the choice.
        StepToStep(menu, 3);
        Tap(kJump);
        StepToStep(menu, 5, 200);
    }

    static std::string TextOf(const Ref<HXResultsMenu>& menu, int panel) {
        return menu->objectList[panel]->GetInChildren<TextMesh>()->Text();
    }

    // Reads the digits from the most significant down: 4, 1, 0 gives 410.
    static int Shown(const Array<Ref<HXHudDigit>>& digits) {
        int value = 0;
        for (const Ref<HXHudDigit>& digit : digits) value = value * 10 + digit->digitValue;
        return value;
    }

    Ref<HXHudMaster> hud;
};

TEST_F(ResultsScreenTest, ARunWithoutDamageCountsUpToItsRankAndBanksItsCrystals) {
    const auto menu = Open({});
    // Items give 30% and lives 50%, and the other 25% comes from taking no damage. 1.05 of the
    // run's 200 crystals is the bonus of 210, and 200 + 210 = 410 is banked.
    EXPECT_FLOAT_EQ(menu->bonusMultiplier, 1.05f);
    EXPECT_EQ(menu->rank, 3);
    EXPECT_EQ(menu->itemBonus, 210);
    EXPECT_EQ(menu->itemBonusText->Text(), "30%");
    EXPECT_EQ(menu->livesBonusText->Text(), "50%");
    EXPECT_EQ(menu->livesText->Text(), fmt::format("{}/{}", player->lives, player->lives));
    EXPECT_TRUE(menu->NoHitBonusPanel->IsActive());

    StepToStep(menu, 2);
    StepUntil([&] { return menu->totalBonus > 50; });
    EXPECT_EQ(Shown(menu->hudTotalCrystals), 0) << "the total waits for the count";
    // While the count runs the icon shows digits from 6 up, and the real rank appears at the end.
    EXPECT_GE(menu->rankIcon->digitValue, 6);

    StepToStep(menu, 3);
    EXPECT_EQ(menu->totalBonus, 105);
    EXPECT_EQ(menu->rankIcon->digitValue, 3);
    EXPECT_EQ(menu->totalCrystals, 410);
    EXPECT_EQ(Shown(menu->hudTotalCrystals), 410);
    EXPECT_EQ(menu->bonusTotalText->Text(), "+  105%");
    EXPECT_EQ(CountActive<Sparkle>(), 0) << "a rank of 3 earns no fanfare";

    Choose(menu);
    EXPECT_EQ(Save::totalCrystals, 410);
    // Loading replaces the values in memory, so the check after it reads what reached the file.
    ASSERT_TRUE(Save::LoadFromFile(1));
    EXPECT_EQ(Save::totalCrystals, 410) << "the slot was saved";
}

// With nothing to count, the count still ends, and the run's own crystals are banked.
TEST_F(ResultsScreenTest, ABonusOfNothingStillEndsTheCount) {
    // Full slots, ten potions and two KOs bring each part of the bonus to 0. The rank is still 1;
    // 0 is left for a screen without a hud.
    const auto menu = Open({.items = {WOOD_CHARM, EARTH_CHARM}, .potions = 10, .KOs = 2, .perfect = false});
    EXPECT_EQ(menu->bonusMultiplier, 0);
    EXPECT_EQ(menu->rank, 1);

    StepToStep(menu, 2);
    const int tallyTicks = StepUntil([&] { return menu->animationStep == 3; });
    // 300 / 2 = 150 ticks, then 21 more from 330 to 351, make 171.
    EXPECT_EQ(tallyTicks, 171) << "the timer runs double to 300, jumps to 330, then passes 350";
    EXPECT_EQ(menu->rankIcon->digitValue, 1);
    EXPECT_EQ(menu->totalCrystals, 200);

    Choose(menu);
    ASSERT_TRUE(Save::LoadFromFile(1));
    EXPECT_EQ(Save::totalCrystals, 200);
}

TEST_F(ResultsScreenTest, WithoutAStageHudThereIsNothingToCountButTheWayOn) {
    // Open has already set the hud, so this takes it away again before the first tick.
    const auto menu = Open({}, [](HXResultsMenu& m) { m.stageHud = nullptr; });
    EXPECT_EQ(menu->bonusMultiplier, 0);
    EXPECT_EQ(menu->rank, 0);
    Choose(menu);
    EXPECT_EQ(menu->totalBonus, 0);
    EXPECT_EQ(menu->rankIcon->digitValue, 0);
    EXPECT_EQ(Shown(menu->hudCrystals), 0);
    EXPECT_EQ(Shown(menu->hudTotalCrystals), 0);
    // Without a hud even the run's own 200 crystals are not banked.
    EXPECT_EQ(Save::totalCrystals, 0);
    EXPECT_EQ(HXScreenTransition::OfScene()->sceneToLoad, "AdventureMenu");
}

TEST_F(ResultsScreenTest, TheBonusOfTheRunGivesTheRank) {
    // Each row can be read against the 1.05 of a default run. Five potions cost 0.05; ten potions
    // and two filled slots cost 0.1 + 0.2. TIME_LIMIT fills a slot, losing 0.1, but earns 0.25 up
    // to 30000, five minutes exactly, and nothing one hundredth later. Damage costs 0.25, and one
    // KO takes another 0.25.
    const struct {
        StageRun run;
        float bonus;
        int rank;
    } cases[] = {
        {{.items = {WOOD_CHARM, WOOD_CHARM}, .potions = 10}, 0.75f, 2},
        {{.potions = 5}, 1.0f, 3},
        {{.items = {ONE_HIT_KO, NO_GUARDING, NONE, NONE}}, 2.0f, 5},
        {{.items = {TIME_LIMIT, NONE}, .time = 30000}, 1.2f, 3},
        {{.items = {TIME_LIMIT, NONE}, .time = 30001}, 0.95f, 2},
        {{.KOs = 1, .perfect = false}, 0.55f, 1},
        {{.KOs = 4, .perfect = false}, 0.3f, 1},
    };
    for (const auto& [run, bonus, rank] : cases) {
        const auto menu = Open(run);
        EXPECT_FLOAT_EQ(menu->bonusMultiplier, bonus) << bonus;
        EXPECT_EQ(menu->rank, rank) << bonus;
        // The menu is removed before an option is taken, so the stage can serve the next row
        // without a new Play.
        Destroy(menu->object);
    }
}

TEST_F(ResultsScreenTest, AnItemThatMissedItsTimeIsGreyedOut) {
    const auto menu = Open({.items = {TIME_LIMIT, NONE}, .time = 30001});
    // The slot drops to half brightness and the icon to a quarter. The empty slot beside it keeps
    // its full colour.
    EXPECT_EQ(menu->hudItemSlot[0]->Get<SpriteRenderer>()->color, (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(menu->hudItemIcon[0]->GetRenderer()->color, (Color{0.25f, 0.25f, 0.25f, 1}));
    EXPECT_EQ(menu->hudItemSlot[1]->Get<SpriteRenderer>()->color, kWhite);
}

TEST_F(ResultsScreenTest, AHighRankEndsWithSparklesAndAFanfare) {
    const auto menu = Open({.items = {ONE_HIT_KO, NONE}});
    ASSERT_EQ(menu->rank, 4);
    StepToStep(menu, 2);
    // totalCrystals stays negative until the count is over, so this stops on the tick when the
    // total appears.
    const int counted = StepUntil([&] { return menu->totalCrystals >= 0; }, 900);
    EXPECT_GT(counted, 161) << "the count outlasts the timer, which waits at 340";
    EXPECT_EQ(menu->rankIcon->digitValue, 4);
    EXPECT_EQ(CountActive<Sparkle>(), 12);
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Results Fanfare"), 1);
    // The icon flashes from the end of the count until the options open, then gets its ordinary
    // material back.
    EXPECT_EQ(menu->rankIconSprite->material, HXResources::material[HXResources::MATERIAL_FLASH]);
    EXPECT_EQ(StepUntil([&] { return menu->animationStep == 3; }), 10) << "the options follow the count";
    EXPECT_EQ(menu->rankIconSprite->material, HXResources::material[HXResources::MATERIAL_DEFAULT]);
    StepUntil([] { return CountActive<Sparkle>() == 0; });
    Step();
    // Finished sparkles stay in the pool as inactive objects, so the search has to include them.
    // One left on the menu's layer would be drawn there when the stage used it again.
    for (const Ref<Sparkle>& sparkle : FindAll<Sparkle>(Inactive::Include))
        EXPECT_NE(sparkle->object->Layer(), menu->object->Layer())
            << "a pooled sparkle goes back to the stage";
}

TEST_F(ResultsScreenTest, TheRecordsKeepTheBestTimeAndRank) {
    // A stored 0 means no record yet. A time of 100 is not accepted while 101 is, and an equal
    // time is not a new record. The panel shows the record as it stood before this run, so the
    // last row still reads 02'03"45 after 12344 is stored.
    const struct {
        int record;
        int time;
        int kept;
        const char* shown;
    } cases[] = {
        {0, 100, 0, "TIME\n\nRecord:     --'--\"--"},
        {0, 101, 101, "TIME\n\nRecord:     --'--\"--"},
        {12345, 12345, 12345, "TIME\n\nRecord:     02'03\"45"},
        {12345, 12344, 12344, "TIME\n\nRecord:     02'03\"45"},
    };
    for (const auto& [record, time, kept, shown] : cases) {
        Save::timeRecord[1] = record;
        // These runs have no costly items and rank 3, below the stored 4.
        Save::timeRank[1] = 4;
        const auto menu = Open({.time = time});
        StepToStep(menu, 1);
        EXPECT_EQ(Save::timeRecord[1], kept) << time;
        EXPECT_EQ(TextOf(menu, HXResultsMenu::PF_TIMETEXT), shown);
        EXPECT_EQ(menu->objectList[HXResultsMenu::PF_NEWTIMERECORD]->IsActive(), kept != record) << time;
        EXPECT_EQ(Save::timeRank[1], 4) << "a lower rank leaves the better one";
        Destroy(menu->object);
    }
    // Two ONE_HIT_KO items lift the run to rank 5, which beats the 4 left by the loop.
    const auto better = Open({.items = {ONE_HIT_KO, ONE_HIT_KO}});
    StepToStep(better, 1);
    EXPECT_EQ(Save::timeRank[1], 5);
}

TEST_F(ResultsScreenTest, AChallengeKeepsItsOwnRecordAndSaysReward) {
    const auto menu = Open({.time = 5000}, [](HXResultsMenu& m) {
        m.challengeMode = true;
        m.challengeID = 3;
    });
    StepToStep(menu, 1);
    // The time goes to the challenge's own entry, and the stage's record is left untouched.
    EXPECT_EQ(Save::challengeRecord[3], 5000);
    EXPECT_EQ(Save::timeRecord[1], 0);
    EXPECT_EQ(TextOf(menu, HXResultsMenu::PF_GEMSTEXT), "REWARD");
    EXPECT_EQ(menu->objectList[HXResultsMenu::PF_HEADER]->Get<SpriteRenderer>()->sprite,
              menu->headerSprite[1]);
}

TEST_F(ResultsScreenTest, GoingOnLeadsWhereTheGameModeSays) {
    // The last two values are a story flag's index and a number to compare with it. The loop sets
    // flag 5 to 1: the entry with 1 is passed over, the one with 2 is taken, and the third belongs
    // to another character.
    const HXResultsMenuSceneChange zerivEarly{HXCharacterID::ZERIV, "First Cutscene", 5, 1};
    const HXResultsMenuSceneChange zerivLater{HXCharacterID::ZERIV, "Second Cutscene", 5, 2};
    const HXResultsMenuSceneChange vadod{HXCharacterID::VADOD, "Vadod Cutscene", 5, 9};
    const struct {
        HXGameMode mode;
        Array<HXResultsMenuSceneChange> cutscenes;
        std::string_view scene;
        int menuToLoad;
    } cases[] = {
        {HXGameMode::DEMO, {zerivLater}, "MainMenu", Save::MENU_TITLE},
        {HXGameMode::ADVENTURE, {zerivEarly, zerivLater, vadod}, "Second Cutscene", -1},
        {HXGameMode::ADVENTURE, {vadod}, "AdventureMenu", Save::MENU_WORLDMAP},
        {HXGameMode::CLASSIC, {zerivLater}, "ClassicMenu", Save::MENU_CLASSIC},
        {HXGameMode::CINEMATIC, {}, "MainMenu", Save::MENU_TITLE},
    };
    for (const auto& [mode, cutscenes, scene, menuToLoad] : cases) {
        Save::gameMode = mode;
        Save::storyFlag[5] = 1;
        // A value no menu uses, so it shows whether the screen chose a menu. Going to a cutscene
        // leaves it at -1 and records the scene in lastEventScene instead.
        Save::menuToLoad = -1;
        Save::lastEventScene.clear();
        Play(HXCharacterID::ZERIV);
        const auto menu = Open({}, [&](HXResultsMenu& m) { m.adventureCutscene = cutscenes; });
        Choose(menu);
        EXPECT_EQ(HXScreenTransition::OfScene()->sceneToLoad, scene);
        EXPECT_EQ(Save::menuToLoad, menuToLoad) << scene;
        if (menuToLoad == -1) {
            EXPECT_EQ(Save::lastEventScene, scene);
        }
    }
}

TEST_F(ResultsScreenTest, AChallengeLeadsBackOrToTheTimeCapsuleItFound) {
    Save::gameMode = HXGameMode::CLASSIC;
    // The first number is the capsule's state. 0 and 1 both lead to the capsule's scene and leave
    // it at 1, while 2 leads back to the source scene and stays 2.
    for (const auto [capsule, scene, after] :
         {std::tuple{0, "Capsule Room", 1}, {1, "Capsule Room", 1}, {2, "Arena Hall", 2}}) {
        // Here 2 is the capsule's index, not its state.
        HXStage::currentStage->timeCapsuleID = 2;
        Save::timeCapsules[2] = static_cast<std::uint8_t>(capsule);
        const auto menu = Open({}, [](HXResultsMenu& m) {
            m.challengeMode = true;
            m.sourceScene = "Arena Hall";
            m.timeCapsuleScene = "Capsule Room";
        });
        Choose(menu);
        EXPECT_EQ(HXScreenTransition::OfScene()->sceneToLoad, scene);
        EXPECT_EQ(Save::timeCapsules[2], after);
        EXPECT_EQ(Save::menuToLoad, Save::MENU_ARENA);
        Play(HXCharacterID::ZERIV);
    }
}

TEST_F(ResultsScreenTest, LeavingAChallengeForItsHubResumesWhereThePlayerLeftIt) {
    // Leaving for the hub must turn this position into the active checkpoint, or the player would
    // not resume there.
    HXStage::hubCheckpointPos = {1500, -700};
    const auto menu = Open({}, [](HXResultsMenu& m) {
        m.challengeMode = true;
        m.sourceIsHub = true;
        m.sourceScene = "Hub";
    });
    Choose(menu);
    EXPECT_EQ(HXScreenTransition::OfScene()->sceneToLoad, "Hub");
    EXPECT_TRUE(HXStage::checkpointEnabled);
    EXPECT_EQ(HXStage::checkpointPos, Vec2(1500, -700));
}

TEST_F(ResultsScreenTest, RetryingBanksTheRunAndStartsTheStageAfresh) {
    // Leaves a checkpoint and set flags behind, all of which a retry has to clear for the stage to
    // start from its beginning.
    HXStage::checkpointEnabled = true;
    HXStage::checkpointPos = {3000, -700};
    Save::stageDoorFlags[0] = Save::activatedDialogZones[0] = true;
    // Adds the second button, retry, which lies above the first and has index 1.
    const auto menu = Open({}, [](HXResultsMenu& m) { m.showExtraOptions = true; });
    StepToStep(menu, 3);
    EXPECT_EQ(menu->buttonCount, 2);
    Tap(kUp);
    Step();
    EXPECT_EQ(menu->menuSelection, 1);
    EXPECT_EQ(menu->menuButtons[1]->sprite, menu->menuSpritesSelected[1]);
    EXPECT_EQ(menu->menuButtons[0]->sprite, menu->menuSpritesRegular[0]);
    Tap(kUp);
    Step();
    EXPECT_EQ(menu->menuSelection, 1) << "there is nothing above";

    Tap(kJump);
    StepToStep(menu, 5, 200);
    EXPECT_EQ(HXScreenTransition::OfScene()->sceneToLoad, Scenes::CurrentName());
    EXPECT_FALSE(HXStage::checkpointEnabled);
    EXPECT_FALSE(Save::stageDoorFlags[0] || Save::activatedDialogZones[0]);
    EXPECT_EQ(Save::totalCrystals, 410);
    ASSERT_TRUE(Save::LoadFromFile(1));
    EXPECT_EQ(Save::totalCrystals, 410) << "saved before the stage runs again";
}

TEST_F(ResultsScreenTest, ASaveThatFailsIsLoggedAndThePlayerGoesOnAllTheSame) {
    // A folder with the slot's own file name keeps the save from being written.
    std::filesystem::create_directory(dataFolder.Path() / "1.json");
    const auto menu = Open({});
    Choose(menu);
    EXPECT_EQ(logged.Count("saving data into savefile 1"), 1);
    StepUntil([] { return Scenes::CurrentName() == "AdventureMenu"; });
}

TEST_F(ResultsScreenTest, BankedTotalsStopAtTheirGreatest) {
    // The first value passes the crystal limit by ordinary addition. The second, with 5000 more,
    // would pass the largest int, so the limit has to hold without the sum overflowing.
    for (const int stored : {99000, INT_MAX - 100}) {
        Save::totalCrystals = stored;
        Save::totalCores = stored;
        const auto menu = Open({.crystals = 5000, .cores = 50});
        Choose(menu);
        EXPECT_EQ(Save::totalCrystals, 99999);
        EXPECT_EQ(Save::totalCores, 999);
        // The choice has started a scene change, so the next value needs a fresh stage and player.
        Play(HXCharacterID::ZERIV);
    }
}

TEST_F(ResultsScreenTest, AStageCanSwitchOffBothRoundsOfBadgeChecks) {
    for (const bool disabled : {true, false}) {
        Save::badges.assign(Save::kBadgeCount, 0);
        Save::challengeRecord.assign(Save::challengeRecord.Count(), 0);
        // Records 21 and 22 are filled in beforehand and this run writes 23. The dojo badge
        // therefore depends on the checks made after the record is stored.
        Save::challengeRecord[21] = Save::challengeRecord[22] = 500;
        HXStage::currentStage->disableBadgeChecks = disabled;
        const auto menu = Open({.crystals = 2000}, [](HXResultsMenu& m) {
            m.challengeMode = true;
            m.challengeID = 23;
        });
        StepToStep(menu, 2);
        // The first round sees the run; the second, the records that this run has just written.
        EXPECT_EQ(Save::badges[Save::BADGE_GEMS] != 0, !disabled);
        EXPECT_EQ(Save::badges[Save::BADGE_NOHURT] != 0, !disabled);
        EXPECT_EQ(Save::badges[Save::BADGE_DOJO] != 0, !disabled);
        Destroy(menu->object);
        Play(HXCharacterID::ZERIV);
    }
}

TEST_F(ResultsScreenTest, ThePanelsRestWhereTheyBelongAndCarryTheHudsClock) {
    // At half the usual frame rate the panels must still come to rest in the same places.
    framesPerSecond = 30;
    const auto menu = Open({});
    StepToStep(menu, 2);
    Step(10);
    const Vec3 panel = menu->objectList[HXResultsMenu::PF_TIMEPANEL]->Position();
    // The hud's own clock digits are moved onto the time panel, so their places are given relative
    // to it: 15 for the first and 109 for the sixth.
    EXPECT_EQ(Vec2(hud->hudTime[0]->object->Position()), Vec2(panel.x + 15, panel.y));
    EXPECT_EQ(Vec2(hud->hudTime[5]->object->Position()), Vec2(panel.x + 109, panel.y));
    const Vec3 lives = menu->objectList[HXResultsMenu::PF_LIVESPANEL]->Position();
    EXPECT_EQ(Vec2(hud->hudLifeIcon[0]->object->Position()), Vec2(lives.x - 50, lives.y - 1));
    // startX counts from the screen's left edge, and the resting local x is one screen width, 640,
    // less.
    for (int panel = 0; panel < HXResultsMenu::kPanelCount; ++panel)
        EXPECT_NEAR(menu->objectList[panel]->LocalPosition().x, menu->startX[panel] - 640, 0.01f) << panel;
}

// The screen is drawn over the stage on a dark pane of its own: once the panels rest, every figure and label
// of theirs lies on it, and it leaves the left edge, where the badges' notices stack, to them.
TEST_F(ResultsScreenTest, ThePanelsRestOnAPaneThatLeavesTheBadgesEdgeClear) {
    constexpr float kBadgeNoticesRight = 175;
    const auto menu = Open({});
    StepToStep(menu, 2);
    // Lets the panels finish sliding in, since the bounds are meant to be taken at rest.
    Step(30);
    const Ref<SpriteRenderer> pane = FindObject<SpriteRenderer>("Backing");
    ASSERT_TRUE(pane);
    const Rect backing = pane->Bounds();
    EXPECT_GT(backing.min.x, kBadgeNoticesRight);
    const auto onThePane = [&](const Rect& drawn) {
        return drawn.min.x >= backing.min.x && drawn.max.x <= backing.max.x && drawn.min.y >= backing.min.y &&
               drawn.max.y <= backing.max.y;
    };
    // Starts at 1, so panel 0 is not held to the pane.
    for (int panel = 1; panel < HXResultsMenu::kPanelCount; ++panel) {
        SCOPED_TRACE(menu->objectList[panel]->name);
        menu->objectList[panel]->VisitInChildren<SpriteRenderer>(
            [&](SpriteRenderer& sprite) { EXPECT_TRUE(onThePane(sprite.Bounds())) << sprite.object->name; });
        menu->objectList[panel]->VisitInChildren<TextMesh>(
            [&](TextMesh& text) { EXPECT_TRUE(onThePane(text.Bounds())) << text.object->name; });
    }
}

}  // namespace
}  // namespace headlong
