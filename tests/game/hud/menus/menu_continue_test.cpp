/*
 * Checks the screen after a game over, where the player buys a continue, restarts the stage,
 * punches a bag for crystals or quits. Open writes the save and checkpoint state before it loads
 * the objects, because the screen banks the run's crystals and sets its price from them, and then
 * waits for the opening wipe to end. Confirming changes the saved state at once, while the shown
 * count, the wipe and the scene load follow over later steps.
 */
#include "game/hud/menus/menu_continue.hpp"

#include <limits>

#include "engine/math/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/hud/elements/menu_option.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/hud/hx_screen_transition.hpp"
#include "game/items/effects/hit_sparks.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/stage_test.hpp"

namespace headlong {
namespace {

constexpr KeyCode kConfirm = KeyCode::Z;

class ContinueTest : public StageTest {
protected:
    /// As a game over leaves things: the run's crystals waiting to be banked, and a checkpoint.
    void Open(int owned, int fromRun = 0, bool checkpoint = true, std::string_view stage = "PhysicsCourse") {
        HXSaveManager::totalCrystals = owned;
        HXSaveManager::stageTotalCrystals = fromRun;
        HXSaveManager::previousStage = stage;
        HXStage::checkpointEnabled = checkpoint;
        HXStage::checkpointPos = checkpoint ? Vec2(500, -300) : Vec2();
        // The pools supply the sparks and crystals that a punch brings out, and are placed far off
        // to the left.
        LoadObjects(R"(
- {template: Menu Kit}
- {template: Continue Screen}
- {name: Pools, at: [-2000, 0], layer: 8, children: [{template: HitSpark}, {template: Sparkle}, {template: ItemCrystal Pool}]})");
        StepUntil([] { return HXStage::objectsRegistered; });
        StepUntil([&] { return !IsWiping(); });
        screen = FindFirst<MenuContinue>();
    }
    int Count(std::string_view sound) const {
        return static_cast<int>(std::ranges::count(soundsPlayed, sound));
    }
    bool IsWiping() const { return HXScreenTransition::OfScene()->IsEnabled(); }

    Ref<MenuContinue> screen;
};

TEST_F(ContinueTest, ItBanksTheRunAndPricesAContinueByTheCrystalsOwned) {
    struct Case {
        int owned;
        int assist;
        int price;
    };
    // Assistance cuts the price to a tenth: 500 becomes 50 and 100 becomes 10.
    for (const Case c : {Case{1234, 0, 500}, {390, 0, 100}, {1234, 1, 50}, {390, 1, 10}, {0, 0, 100}}) {
        HXSaveManager::assistContinue = static_cast<std::uint8_t>(c.assist);
        // The price goes by the total after banking: 1200 owned and 34 from the run make 1234. The
        // last case starts at -34 to arrive at exactly 0.
        Open(c.owned - 34, 34);
        EXPECT_EQ(screen->price, c.price) << c.owned << " " << c.assist;
        EXPECT_EQ(screen->priceDigit->Text(), std::to_string(c.price));
        EXPECT_EQ(HXSaveManager::totalCrystals, c.owned);
        EXPECT_EQ(screen->moneyPool, c.owned);
        EXPECT_EQ(HXSaveManager::stageTotalCrystals, 0);
    }
}

TEST_F(ContinueTest, BankingStopsAtTheMostThatCanBeOwnedAndAPunchDoesNotCutItBack) {
    // Adding 50 to this total would overflow an int, so the limit cannot be left until after a
    // plain int addition.
    Open(std::numeric_limits<int>::max() - 5, 50);
    EXPECT_EQ(HXSaveManager::totalCrystals, MenuContinue::kMostCrystals);

    Open(99990, 50);
    EXPECT_EQ(HXSaveManager::totalCrystals, MenuContinue::kMostCrystals);
    screen->crystalTimer = 1000;
    screen->menuSelection = MenuContinue::kPunch;
    Press(kConfirm);
    // The crystal counts as collected although the total is already full and stays where it is.
    StepUntil([&] { return screen->crystalsCollected == 1; });
    EXPECT_EQ(HXSaveManager::totalCrystals, MenuContinue::kMostCrystals);
}

TEST_F(ContinueTest, WithoutACheckpointTheContinueIsGoneAndSkippedBothWays) {
    Open(1000, 0, false);
    Step();
    EXPECT_FALSE(screen->menuOptions[MenuContinue::kContinue]->object->IsActive());
    EXPECT_EQ(screen->menuSelection, MenuContinue::kRestart);
    Press(KeyCode::UpArrow);
    EXPECT_EQ(screen->menuSelection, MenuContinue::kPunch);
    Press(KeyCode::DownArrow);
    EXPECT_EQ(screen->menuSelection, MenuContinue::kRestart);
    // The first press skips to the punch as before, and the second wraps round to the bottom. The
    // four presses of this test make four sounds, so passing over the missing option adds none.
    Press(KeyCode::UpArrow, 2);
    EXPECT_EQ(screen->menuSelection, MenuContinue::kQuit);
    EXPECT_EQ(Count("Menu Move"), 4);
}

TEST_F(ContinueTest, AContinueCarriesTheLivesThatTheItemsAndPotionsAllow) {
    using enum HXPowerup;
    struct Case {
        std::vector<HXPowerup> items;
        int extraStockPotions;
        int lives;
    };
    // A plain continue gives 2 lives. Items can bring that down to 0 but not below, in either
    // order. Potions count in whole fours: 8 of them add 2 lives, while 3 add none.
    const Case cases[] = {
        {{}, 0, 2},
        {{STOCK_DRAIN, MINUS_STOCK}, 0, 0},
        {{MINUS_STOCK, STOCK_DRAIN}, 0, 0},
        {{STOCK_DRAIN, EXTRA_STOCK}, 0, 1},
        {{MINUS_STOCK, MINUS_STOCK, MINUS_STOCK}, 0, 0},
        {{}, 8, 4},
        {{}, 3, 2},
    };
    for (const Case& c : cases) {
        Open(1000);
        HXItemSet& worn = HXSaveManager::WornSet();
        // A fresh array clears what the last case wore, since the copy fills only as many slots as
        // the case has items.
        worn.powerups = Array<HXPowerup>(HXItemSet::kPowerupSlots);
        std::ranges::copy(c.items, worn.powerups.begin());
        worn.activePotions[HXSaveManager::POTION_EXTRA_STOCK] =
            static_cast<std::uint8_t>(c.extraStockPotions);
        Step();
        Press(kConfirm);
        EXPECT_EQ(HXSaveManager::lives, c.lives) << c.lives;
        // The price of 500 is taken from the saved total at once, though the shown count has yet
        // to run down.
        EXPECT_EQ(HXSaveManager::totalCrystals, 500);
        EXPECT_TRUE(HXStage::checkpointEnabled);
    }
    // The count runs down first, then the wipe goes to the stage.
    StepUntil([&] { return screen->cr == 500; });
    EXPECT_FALSE(IsWiping());
    EXPECT_EQ(StepUntil([&] { return IsWiping(); }), 31);
    StepUntil([] { return Scenes::CurrentName() == "PhysicsCourse"; });
}

// A twentieth of 500 is 25, and a twentieth of the 475 then left is 23.75, cut to 23.
TEST_F(ContinueTest, TheCountFallsByATwentiethOfTheDifferenceAndAtLeastOne) {
    Open(1000);
    Step();
    Press(kConfirm);
    // 500 to go: 25, then 23 ...
    EXPECT_EQ(screen->cr, 1000 - 25 - 23);
    // Below 20 a twentieth is cut to 0, so without the least step of one the count would stop
    // short of its goal.
    StepUntil([&] { return screen->cr - screen->moneyPool < 20; });
    const int left = screen->cr - screen->moneyPool;
    Step();
    EXPECT_EQ(screen->cr - screen->moneyPool, left - 1);
    EXPECT_GT(Count("Tally"), 10);
    EXPECT_EQ(screen->pfTotalCrystals->textMesh->Text(), std::to_string(screen->cr));
}

// The punch sits above the continue and can be taken too, but the cursor does not start on it: the
// choice goes from the continue to the restart and then to quitting.
TEST_F(ContinueTest, TheCursorStartsOnTheFirstOptionThatCanBeTaken) {
    struct Case {
        int owned;
        bool checkpoint;
        std::string_view stage;
        int expected;
    };
    const Case cases[] = {
        {1000, true, "PhysicsCourse", MenuContinue::kContinue},
        {60, true, "PhysicsCourse", MenuContinue::kRestart},  // the continue costs 100
        {1000, false, "PhysicsCourse", MenuContinue::kRestart},
        {60, true, "", MenuContinue::kQuit},  // no stage to start over
    };
    for (const Case& c : cases) {
        Open(c.owned, 0, c.checkpoint, c.stage);
        Step();
        EXPECT_EQ(screen->menuSelection, c.expected) << c.owned << " " << c.checkpoint << " " << c.stage;
        EXPECT_FALSE(screen->menuOptions[screen->menuSelection]->locked);
    }
}

TEST_F(ContinueTest, WhatCannotBePaidFlashesThePriceAndStays) {
    Open(60);
    Step();
    EXPECT_TRUE(screen->menuOptions[MenuContinue::kContinue]->locked);
    // A continue that is too dear can still be highlighted, unlike one that is gone for want of a
    // checkpoint.
    Press(KeyCode::UpArrow);
    ASSERT_EQ(screen->menuSelection, MenuContinue::kContinue);
    Press(kConfirm);
    EXPECT_EQ(Count("Menu Invalid"), 1);
    const auto tag = screen->pfPriceTag->Get<SpriteRenderer>();
    EXPECT_EQ(tag->material, HXResources::material[HXResources::MATERIAL_PLAYERHIT2]);
    // The flash is a change of material that has to end by itself, with no further press.
    Step(14);
    EXPECT_EQ(tag->material, HXResources::material[HXResources::MATERIAL_DEFAULT]);
    EXPECT_EQ(screen->state, &MenuContinue::State_Main);
    EXPECT_EQ(HXSaveManager::totalCrystals, 60);
}

TEST_F(ContinueTest, APunchLandsOnlyWhileTheBagIsWithinReach) {
    Open(0);
    screen->menuSelection = MenuContinue::kPunch;
    // At -70 the bag is out of reach, so the punch runs its course with neither sound nor sparks.
    screen->swingPosition = -70;
    Press(kConfirm);
    StepUntil([&] { return screen->state == &MenuContinue::State_Main; });
    EXPECT_EQ(Count("Hit Deep"), 0);
    EXPECT_EQ(CountActive<HitSpark>(), 0);

    StepUntil([&] { return screen->swingPosition == 0; });
    screen->crystalsToCollect = 2;
    // The bag swings, so some of the twelve punches may miss, and only six hits are asked for.
    // Just two crystals are on offer, and further hits leave the count at 2.
    for (int punch = 0; punch < 12; ++punch) {
        Press(kConfirm);
        StepUntil([&] { return screen->state == &MenuContinue::State_Main; });
        Step(20);
    }
    EXPECT_GE(Count("Hit Deep"), 6);
    EXPECT_EQ(screen->crystalsCollected, 2);
    EXPECT_EQ(screen->moneyPool, 2);
    EXPECT_EQ(HXSaveManager::totalCrystals, 2);
}

TEST_F(ContinueTest, APunchDrawsItsSparksOffsetAcrossThenUp) {
    Open(0);
    screen->menuSelection = MenuContinue::kPunch;
    Press(kConfirm);
    // Stops just before the glove lands, so that the next step is the one that draws the offset.
    StepUntil([&] { return screen->punchGloveOffset >= 120; });
    constexpr std::uint64_t kSeed = 7;
    // Draws the expected offset, then seeds again so that the screen draws the same numbers. The
    // two draws stand in separate statements because C++ leaves the order of calls within one
    // argument list open. The check fails if the screen draws up before across, or takes another
    // number first.
    Random::Seed(kSeed);
    const float across = Random::Float(-10, 10);
    const float up = Random::Float(-10, 10);
    Random::Seed(kSeed);
    Step();
    ASSERT_EQ(CountActive<HitSpark>(), 1);
    const Vec2 glove = screen->menuOptions[MenuContinue::kPunch]->object->Position();
    for (const HitSpark& spark : HitSpark::Active()) EXPECT_EQ(spark.position, glove + Vec2(across, up));
}

TEST_F(ContinueTest, QuittingLeadsToTheMapOfTheModeOrToTheMenus) {
    struct Case {
        HXGameMode mode;
        std::string_view scene;
    };
    for (const Case c :
         {Case{HXGameMode::ADVENTURE, "AdventureMenu"}, {HXGameMode::CLASSIC, "ClassicMenu"}}) {
        HXSaveManager::gameMode = c.mode;
        Open(0);
        // Without crystals the continue is locked and the cursor starts on the restart, so one
        // press down reaches quitting.
        Press(KeyCode::DownArrow);
        Press(kConfirm);
        EXPECT_EQ(screen->sceneToLoad, c.scene);
        EXPECT_FALSE(HXStage::checkpointEnabled);
        StepUntil([&] { return IsWiping(); });
        EXPECT_EQ(HXScreenTransition::OfScene()->sceneToLoad, c.scene);
    }
}

TEST_F(ContinueTest, ADemonstrationOrAFilmGlidesAwayAndBringsTheMainMenuBackInPlace) {
    for (const HXGameMode mode : {HXGameMode::DEMO, HXGameMode::CINEMATIC}) {
        SCOPED_TRACE(static_cast<int>(mode));
        HXSaveManager::gameMode = mode;
        Open(0);
        if (mode == HXGameMode::DEMO) {
            EXPECT_EQ(
                screen->menuOptions[MenuContinue::kQuit]->object->GetInChildren<MenuText>()->textMesh->Text(),
                "Main Menu");
        }
        Press(KeyCode::DownArrow);
        Press(kConfirm);
        EXPECT_EQ(screen->sceneToLoad, "MainMenu");
        EXPECT_FALSE(HXStage::checkpointEnabled);
        // Here the way out is a glide and not a wipe: after 45 steps the screen is above 100, and
        // then a copy of the main menu takes its place.
        Step(45);
        EXPECT_GT(screen->object->Position().y, 100);
        StepUntil([] { return static_cast<bool>(FindObject("Main Menu (copy)")); });
        Step();
        EXPECT_FALSE(FindFirst<MenuContinue>());
        EXPECT_FALSE(IsWiping());
        EXPECT_EQ(HXSaveManager::menuToLoad, HXSaveManager::MENU_MAIN);
    }
}

}  // namespace
}  // namespace headlong
