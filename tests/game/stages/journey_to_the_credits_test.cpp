#include <filesystem>
#include <string_view>

#include "engine/scene/scenes.hpp"
#include "game/menus/front/menu_main.hpp"
#include "game/menus/front/menu_title_screen.hpp"
#include "game/menus/new_game/menu_game_mode.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/save/progress.hpp"
#include "support/journey_test.hpp"

namespace headlong {
namespace {

using Save = HXSaveManager;

constexpr int kRodovaZeruri = 1;
constexpr int kLastStageBeforeTheCoast = 23;
constexpr int kZazivireChase = 32;
constexpr int kWarshipCore = 30;
constexpr int kChaseFlag = 39;
constexpr int kCreditsFlag = 46;
constexpr int kRestAreaFlag = 41;
/// What a flag holds once its part of the story is over: a stage's once the map has opened what it leads to,
/// a hub's once its sequence is whole.
constexpr std::uint8_t kStoryDone = 2;

constexpr int kPalaceNode = 5;
constexpr int kTurningToTheCoast = 18;
constexpr int kCoastScreen = 6;
constexpr int kChaseTile = 30;
constexpr int kDizuzTile = 31;
constexpr int kRestAreaTile = 33;

/// A place of the final chain, and how the map reaches it from the place before.
struct Leg {
    std::string_view scene;
    int id;  ///< A stage's id, or a hub's.
    bool hub;
    KeyCode way;
    int at;  ///< Its node on the coast's screen, or its tile on the classic board.
};

// clang-format off
constexpr Leg kCoastRoad[] = {
    {"ZazivireRush", 24, false, KeyCode::RightArrow, 1},
    {"RestArea", 9, true, KeyCode::RightArrow, 2},
    {"RefineryRoom", 25, false, KeyCode::RightArrow, 3},
    {"ClockworkGarden", 26, false, KeyCode::RightArrow, 4},
    {"InversionEngine", 27, false, KeyCode::RightArrow, 5},
    {"LunarCannon", 28, false, KeyCode::DownArrow, 6},
    {"WarshipCore", kWarshipCore, false, KeyCode::LeftArrow, 7},
};
constexpr Leg kEastBoard[] = {
    {"ZazivireRush", 24, false, KeyCode::RightArrow, 32},
    {"RefineryRoom", 25, false, KeyCode::RightArrow, 34},
    {"ClockworkGarden", 26, false, KeyCode::RightArrow, 35},
    {"InversionEngine", 27, false, KeyCode::RightArrow, 36},
    {"LunarCannon", 28, false, KeyCode::RightArrow, 37},
    {"WarshipCore", kWarshipCore, false, KeyCode::RightArrow, 38},
};
// clang-format on

/// Both modes from an empty data folder to the credits. The middle of the game is written into the slot as a
/// player who had come that far would have saved it, and the game is started again on it.
class JourneyToTheCredits : public JourneyTest {
protected:
    /// A stage that the player has not run yet, as one who cleared it at its par time; the rest keep their
    /// own.
    static void RecordAsCleared(int stage) {
        if (Save::timeRecord[stage] == 0) Save::timeRecord[stage] = Progress::GetStageParTime(stage);
    }
    static void WinTheHubsChallenge() { Save::challengeRecord[Save::REQUIRED_HUB_CHALLENGE] = 1; }

    /// Plays a stage or hub just entered, to the map again, and checks what it leaves in the save.
    void PlayLeg(const Leg& leg, std::string_view map) {
        const StageRun run = leg.hub ? PlayLoadedStage() : PlayToResults(map);
        RecordProperty(std::string(leg.scene) + "_seconds", run.frames / 60);
        if (leg.hub) {
            ASSERT_TRUE(run.leftTheScene) << leg.scene << " stuck by x " << run.furthestX;
            ConfirmOnTo(map);
            EXPECT_GE(Save::storyFlag[kRestAreaFlag], 1) << "the lookout's sighting";
            return;
        }
        ASSERT_TRUE(run.results) << leg.scene << " stuck by x " << run.furthestX << " after " << run.knockOuts
                                 << " knock-outs";
        if (leg.id == kWarshipCore) {
            EXPECT_TRUE(run.bossBeaten) << "Zazivire";
        }
        EXPECT_GT(Save::timeRecord[leg.id], 0) << leg.scene;
        EXPECT_GE(Save::storyFlag[Save::GetStoryFlag(leg.id)], 1) << leg.scene;
    }

    /// Warship Core's results have been confirmed: the credits roll, held on, to the title.
    void RollTheCreditsToTheTitle() {
        ASSERT_TRUE(Scenes::CurrentName() == "Credits") << Scenes::CurrentName();
        StepSeconds(5);
        Shoot(Save::gameMode == HXGameMode::CLASSIC ? "journey_classic_credits" : "journey_credits");
        int tick = 0;
        StepUntil(
            [&] {
                Hold(kAttack);
                if (++tick % 30 == 0) Tap(KeyCode::Return);
                return Scenes::CurrentName() == "MainMenu" && !Scenes::IsLoading();
            },
            60 * 60 * 4);
        Release(kAttack);
        EXPECT_EQ(Save::menuToLoad, Save::MENU_TITLE);
    }

    /// What a cleared game holds once the program has started again and its slot is picked, which goes on to
    /// `map`.
    void ExpectTheGameCleared(HXGameMode mode, std::string_view map) {
        Restart();
        ConfirmOnTo(map);
        EXPECT_EQ(Save::gameMode, mode);
        EXPECT_GT(Save::timeRecord[kWarshipCore], 0);
        EXPECT_GE(Save::storyFlag[kCreditsFlag], 1);
        EXPECT_GE(Save::badges[Save::BADGE_ZERIV], 1) << "the hero's clear badge";
        EXPECT_GE(Save::badges[Save::BADGE_CLASSICUNLOCK], 1);
    }
};

TEST_F(JourneyToTheCredits, TheStoryRunsFromANewGameByTheCoastsMapToTheCreditsAndTheTitle) {
    ASSERT_TRUE(std::filesystem::is_empty(dataFolder.Path()));
    Load("MainMenu");
    ConfirmOnTo("Cutscene_NewGame");
    StepUntil([] { return Scenes::CurrentName() == "RodovaZeruri"; }, 3600);
    ASSERT_TRUE(PlayToResults("AdventureMenu").results);
    ASSERT_TRUE(AwaitWorldMap());

    // Everything up to the chase, as the story leaves it, saved where the hero came home: the palace.
    for (int flag = 1; flag <= kChaseFlag; ++flag) Save::storyFlag[flag] = kStoryDone;
    for (int stage = kRodovaZeruri; stage <= kLastStageBeforeTheCoast; ++stage) RecordAsCleared(stage);
    RecordAsCleared(kZazivireChase);
    WinTheHubsChallenge();
    Save::lastMap = 1;
    Save::lastMapLocation = kPalaceNode;
    ASSERT_TRUE(Save::SaveToFile(Save::fileSlot));

    Restart();
    ConfirmOnTo("AdventureMenu");
    const Ref<MenuWorldMap> map = AwaitWorldMap();
    ASSERT_TRUE(map);
    ASSERT_EQ(map->currentLocation, kPalaceNode);
    WalkTo(KeyCode::UpArrow, 1, kTurningToTheCoast);
    Press(kJump);
    AwaitWorldMap();
    ASSERT_EQ(map->currentMap, kCoastScreen);
    for (const Leg& leg : kCoastRoad) {
        SCOPED_TRACE(leg.scene);
        WalkTo(leg.way, kCoastScreen, leg.at);
        if (leg.id == kWarshipCore) Shoot("journey_coast");
        EnterPlace(leg.scene);
        PlayLeg(leg, leg.id == kWarshipCore ? "Credits" : "AdventureMenu");
        if (HasFatalFailure()) return;
    }
    RollTheCreditsToTheTitle();
    ExpectTheGameCleared(HXGameMode::ADVENTURE, "AdventureMenu");
    EXPECT_TRUE(AwaitWorldMap());
}

TEST_F(JourneyToTheCredits, ClassicModeOpensByTheTitlesCodeAndRunsTheEastBoardToTheCreditsAndTheTitle) {
    ASSERT_TRUE(std::filesystem::is_empty(dataFolder.Path()));
    Load("MainMenu");
    // The splash plays itself out.
    StepUntil(
        [&] {
            const Ref<MenuTitleScreen> title = FindFirst<MenuTitleScreen>();
            return title && title->state == &MenuTitleScreen::State_Main;
        },
        3600);
    for (const KeyCode key : {KeyCode::DownArrow, KeyCode::RightArrow, KeyCode::UpArrow, KeyCode::LeftArrow,
                              KeyCode::DownArrow, KeyCode::RightArrow})
        Press(key);
    Hold(KeyCode::UpArrow);
    Step();
    Press(KeyCode::Return);
    Release(KeyCode::UpArrow);

    // Play, an empty slot, and classic mode on the new game's first page.
    Await<MenuMain>(600);
    ASSERT_GE(Save::badges[MenuTitleScreen::kClassicBadge], 1);
    int tick = 0;
    StepUntil(
        [&] {
            if (++tick % 30 == 0) Tap(KeyCode::Return);
            return static_cast<bool>(FindFirst<MenuGameMode>());
        },
        1200);
    const Ref<MenuGameMode> mode = FindFirst<MenuGameMode>();
    StepUntil(
        [&] {
            if (++tick % 20 == 0) Tap(KeyCode::DownArrow);
            return mode->menuSelection == MenuGameMode::OPTION_CLASSIC;
        },
        600);
    // Classic play starts on the first stage, whose results lead to the board.
    ConfirmOnTo("RodovaZeruri");
    ASSERT_EQ(Save::gameMode, HXGameMode::CLASSIC);
    ASSERT_TRUE(PlayToResults("ClassicMenu").results);
    ASSERT_TRUE(AwaitClassicMap());

    // Every tile before the harbour's cleared alike, the cursor on the chase's, which reveals the harbour.
    const Ref<MenuClassic> board = FindFirst<MenuClassic>();
    for (int tile = 0; tile <= kDizuzTile; ++tile) {
        Save::mapTileReveal[tile] = true;
        const MenuClassicTile& place = board->stages[tile];
        if (!place.hub) RecordAsCleared(place.stageID);
    }
    WinTheHubsChallenge();
    Save::lastMapLocation = kChaseTile;
    ASSERT_TRUE(Save::SaveToFile(Save::fileSlot));

    Restart();
    ConfirmOnTo("ClassicMenu");
    ASSERT_EQ(AwaitClassicMap()->currentTile, kChaseTile);
    MoveTo(KeyCode::RightArrow, kDizuzTile);
    for (const Leg& leg : kEastBoard) {
        SCOPED_TRACE(leg.scene);
        MoveTo(leg.way, leg.at);
        if (leg.id == kWarshipCore) Shoot("journey_east_board");
        EnterPlace(leg.scene);
        PlayLeg(leg, leg.id == kWarshipCore ? "Credits" : "ClassicMenu");
        if (HasFatalFailure()) return;
    }
    EXPECT_TRUE(Save::mapTileReveal[kRestAreaTile]) << "the camp's side tile, beside the harbour's";
    RollTheCreditsToTheTitle();
    ExpectTheGameCleared(HXGameMode::CLASSIC, "ClassicMenu");
    EXPECT_TRUE(AwaitClassicMap());
}

}  // namespace
}  // namespace headlong
