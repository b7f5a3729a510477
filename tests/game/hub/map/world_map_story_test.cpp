/*
 * Enters the world map with story flags, records and badges already written to the save, then
 * checks what the map does with them: which scenes open a log, when badges are checked, what the
 * dialog box says, which cutscene starts and which flags a story arc clears. The save's fields are
 * static, so a test sets them before EnterMap, steps frames and then reads the map's own fields.
 * Some tests enter the map several times on one save; whatever an earlier visit left there still
 * counts unless the test resets it.
 */
#include "engine/scene/world.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/hub/map/menu_world_map.hpp"
#include "game/hub/missions/menu_mission.hpp"
#include "game/hub/pause/menu_global_pause.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/hud/hx_screen_transition.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/story/cutscene_dialog.hpp"
#include "game/story/player_dialog.hpp"
#include "support/world_map_test.hpp"

namespace headlong {
namespace {

using Save = HXSaveManager;

constexpr int kMeetingSpot = 3;
constexpr int kMeetingSpotHub = 8;

class WorldMapStoryTest : public AdventureMapTest {
protected:
    int Logs() { return FindAll<CutsceneDialog>().Count(); }
    /// Lines waiting in the map's box, the one showing included.
    static std::string Said(const MenuWorldMap& map) {
        const PlayerDialog& box = *map.dialogBox;
        // The line on show comes first, then each active queued line, each closed by a bar. One
        // line therefore reads "text|", and a closed box with nothing queued gives the empty
        // string.
        std::string said = box.IsOpen() ? std::string(box.pfText->GetTextMesh()->Text()) + "|" : "";
        for (const DialogQueue& line : box.queue)
            if (line.active) said += line.text + "|";
        return said;
    }
    // Gives stages 1 to count a record of one minute, as 6000 is in hundredths of a second.
    // Records beyond count stay as they are, so repeated calls in one test can only raise the
    // total.
    static void ClearStages(int count) {
        for (int stage = 1; stage <= count; ++stage) Save::timeRecord[stage] = 6000;
    }
};

TEST_F(WorldMapStoryTest, StartUpOpensGateZeroAndUndoesHalfPlayedStories) {
    // Only the 1 on flag 14 is taken back to 0; the values 3, 2 and 0 must survive the entry
    // unchanged.
    const struct { int flag, value, expected; } cases[] = {{14, 1, 0}, {23, 3, 3}, {13, 2, 2}, {22, 0, 0}};
    for (const auto& c : cases) Save::storyFlag[c.flag] = static_cast<std::uint8_t>(c.value);
    Save::storyFlag[4] = 1;
    EnterMap();
    EXPECT_EQ(Save::storyFlag[0], 3);
    EXPECT_EQ(Save::storyFlag[4], 0);
    for (const auto& c : cases) {
        EXPECT_EQ(Save::storyFlag[c.flag], c.expected) << c.flag << "=" << c.value;
    }
}

TEST_F(WorldMapStoryTest, TheMapsSceneOpensItsLogOnTheFirstIdleFrameAndTheMapWaitsForIt) {
    Save::storyFlag[1] = 1;
    const Ref<MenuWorldMap> map = EnterMap();
    ASSERT_EQ(map->state, &MenuWorldMap::State_WaitForMenu);
    EXPECT_TRUE(map->cutsceneCheck);
    const Ref<CutsceneDialog> log = FindFirst<CutsceneDialog>();
    ASSERT_TRUE(log);
    EXPECT_EQ(map->targetMenu.Get(), log->object);
    EXPECT_EQ(log->currentScene, 1);
    EXPECT_EQ(log->dialogSequence.Count(), 6);
    EXPECT_EQ(log->dialogSystem.Get(), map->dialogSystem.Get());
    Step(100);
    Shoot("map_log");
    Hold(KeyCode::RightArrow);  // the hero waits while it plays
    Step(5);
    Release(KeyCode::RightArrow);
    EXPECT_EQ(map->currentLocation, 0);

    // Destroying the log ends the scene for the map, which waits only for its targetMenu to be
    // gone.
    Destroy(log->object);
    Step(2);
    EXPECT_EQ(map->state, &MenuWorldMap::State_Default);
    // A lower bound, because the timer may already have counted on from the hold value in the
    // steps since.
    EXPECT_GE(map->badgeCheckTimer, MenuWorldMap::kBadgeCheckHold);
    Step(60);
    EXPECT_EQ(Logs(), 0);  // once a visit
}

TEST_F(WorldMapStoryTest, ScenesThatQualifyTogetherAllOpenAndTheMapWaitsForTheLastOne) {
    Save::storyFlag[1] = 1;
    const Ref<MenuWorldMap> map = EnterMap();
    // The visit starts again, with two scenes more.
    Destroy(map->targetMenu);
    Step();
    // Clearing cutsceneCheck lets the scenes be tried again, and that happens in State_Default, so
    // both are wound back together with the timer.
    map->cutsceneCheck = false;
    map->state = &MenuWorldMap::State_Default;
    map->badgeCheckTimer = 0;
    map->cutscenes.push_back(map->cutscenes[0]);
    HXCutscene& someoneElses = map->cutscenes.emplace_back(map->cutscenes[0]);
    // The characters list admits only its second entry, so this scene does not suit the present
    // hero. Of the three scenes, two open a log.
    someoneElses.dialogSequence = {{.ID = 3, .characters = {false, true, false, false}}};
    Step();
    ASSERT_EQ(Logs(), 2);
    const auto logs = FindAll<CutsceneDialog>();
    Ref<Object> first;
    // The map keeps only the log opened last in targetMenu, so the other one is the first. Closing
    // it must not free the map.
    for (const Ref<CutsceneDialog>& log : logs)
        if (log->object != map->targetMenu.Get()) first = log->object;
    ASSERT_TRUE(first);
    EXPECT_EQ(map->badgeCheckTimer, 1);  // Vadod's scene did not play, and started the timer
    Destroy(first);
    Step(2);
    EXPECT_EQ(map->state, &MenuWorldMap::State_WaitForMenu);
    Destroy(map->targetMenu);
    Step(2);
    EXPECT_EQ(map->state, &MenuWorldMap::State_Default);
}

TEST_F(WorldMapStoryTest, BadgesAreCheckedOnceAVisitTwentyFiveTicksAfterTheTimerStarts) {
    Save::storyFlag[1] = 1;
    Save::storyFlag[3] = 1;  // the scene has retired, and starts the timer instead
    Save::badges[Save::BADGE_ZERIV] = 1;
    const Ref<MenuWorldMap> map = EnterMap();
    EXPECT_EQ(Logs(), 0);
    ASSERT_GT(map->badgeCheckTimer, 0);
    // Follows the timer itself instead of a fixed number of frames, so it holds wherever the timer
    // stood after entry.
    while (map->badgeCheckTimer < MenuWorldMap::kBadgeCheckTicks) {
        EXPECT_EQ(Save::badges[Save::BADGE_CLASSICUNLOCK], 0) << map->badgeCheckTimer;
        Step();
    }
    EXPECT_NE(Save::badges[Save::BADGE_CLASSICUNLOCK], 0);
    // Taking the badge away makes a second check visible: BADGE_ZERIV is still set, so another
    // check would grant the unlock again within the 30 steps.
    Save::badges[Save::BADGE_CLASSICUNLOCK] = 0;
    Step(30);
    EXPECT_EQ(Save::badges[Save::BADGE_CLASSICUNLOCK], 0);  // once a visit
}

TEST_F(WorldMapStoryTest, WithTheMissionsMenuUpNoSceneIsTriedAndNoBadgeIsChecked) {
    Save::storyFlag[1] = 1;
    // Flag 1 alone would open the map's scene, so it is the missions menu, brought up by flag 4 at
    // 2, that keeps the log away.
    Save::storyFlag[4] = 2;
    Save::badges[Save::BADGE_ZERIV] = 1;
    const Ref<MenuWorldMap> map = EnterMap();
    ASSERT_TRUE(FindFirst<MenuMission>());
    Step(60);
    EXPECT_EQ(Logs(), 0);
    EXPECT_EQ(map->badgeCheckTimer, 0);
    PressPad(10);  // a pause is a menu that closes
    Step(4);
    Press(KeyCode::Escape);
    ASSERT_FALSE(FindFirst<MenuGlobalPause>());
    Step(60);
    // The timer is set, but only runs while the hero stands free on the map.
    EXPECT_EQ(map->badgeCheckTimer, MenuWorldMap::kBadgeCheckHold);
    EXPECT_EQ(map->state, &MenuWorldMap::State_WaitForMenu_ButCanPause);
    EXPECT_EQ(Save::badges[Save::BADGE_CLASSICUNLOCK], 0);
    EXPECT_EQ(Logs(), 0);
}

TEST_F(WorldMapStoryTest, AStageSpeaksUntilItsFlagReachesTwoAndAHubEveryTime) {
    {
        const Ref<MenuWorldMap> map = EnterMap();
        Press(KeyCode::Z);
        EXPECT_EQ(Said(*map), "Rodova Zeruri's just down the hill. Stretch your legs there first!|");
    }
    {
        Save::storyFlag[1] = 2;
        Save::storyFlag[3] = 1;  // keeps the map's scene away
        const Ref<MenuWorldMap> map = EnterMap();
        Press(KeyCode::Z);
        // The panel still opens for a stage that has nothing more to say; only the box stays
        // empty.
        ASSERT_EQ(map->state, &MenuWorldMap::State_WaitForMenu);
        EXPECT_EQ(Said(*map), "");
    }
    for (const int visit : {1, 2}) {
        Save::lastMapLocation = kMeetingSpot;
        const Ref<MenuWorldMap> map = EnterMap();
        Press(KeyCode::Z);
        EXPECT_EQ(Said(*map),
                  "The Meeting Spot! Pommy keeps a stall there, and everyone else keeps talking.|")
            << visit;
        if (visit == 2) continue;
        // A hub's line retires once its flag is reached.
        map->hubDialog[kMeetingSpotHub].disableAtStoryFlag = 40;
        map->hubDialog[kMeetingSpotHub].storyFlagValue = 1;
        Save::storyFlag[40] = 1;
        // The box and the panel are both cleared away so that the next press is a new choice, and
        // an empty result means that the hub kept silent.
        map->dialogBox->Close();
        Destroy(map->targetMenu);
        Step(2);
        Press(KeyCode::Z);
        EXPECT_EQ(Said(*map), "");
        // Puts the flag back below its value, so that the second visit can hear the line again.
        Save::storyFlag[40] = 0;
    }
}

TEST_F(WorldMapStoryTest, TheGlobeSceneWaitsForExactlyElevenStarCardsAndItsStage) {
    const auto started = [] { return !Save::lastEventScene.empty(); };
    ClearStages(11);
    EnterMap();
    EXPECT_EQ(Save::lastEventScene, "Cutscene_RoyalPalace_Globe");
    const Ref<HXScreenTransition> fade = HXScreenTransition::OfScene();
    EXPECT_EQ(fade->transitionType, HXTransitionTypes::FADE_OUT);
    EXPECT_EQ(fade->sceneToLoad, "Cutscene_RoyalPalace_Globe");

    Save::lastEventScene.clear();
    // A twelfth record passes the exact count of eleven, and the scene no longer starts.
    ClearStages(12);
    EnterMap();
    EXPECT_FALSE(started());

    // The second globe scene waits for its cards, and for Gravity Bubble, the stage that it leads to.
    Progress::lastBuiltStage = 23;
    Save::storyFlag[18] = 1;
    ClearStages(22);
    EnterMap();
    EXPECT_FALSE(started());
    ClearStages(23);
    EnterMap();
    EXPECT_EQ(Save::lastEventScene, "AdventureSquare");
    Save::lastEventScene.clear();
    // With flag 37 set, the same 23 records start nothing.
    Save::storyFlag[37] = 1;
    EnterMap();
    EXPECT_FALSE(started());
}

TEST_F(WorldMapStoryTest, AStoryArcUnderWayHoldsBackTheMissionsOfTheOthers) {
    // The flags in set are raised to 1 before the call. With 8, 5, 6 and 7 up, 6 and 7 fall to 0;
    // with 12 up as well, only 7 falls.
    const struct {
        std::initializer_list<int> set;
        std::initializer_list<int> cleared, kept;
    } cases[] = {
        {{8, 5, 6, 7}, {6, 7}, {5, 8}},     {{8, 5, 6, 7, 12}, {7}, {5, 6, 12}}, {{10, 5, 6, 7}, {5, 7}, {6}},
        {{13, 5, 6, 7, 9}, {6}, {5, 7, 9}}, {{8, 9, 5, 6, 7}, {}, {5, 6, 7}},  // the first arc is over
    };
    const Ref<MenuWorldMap> map = EnterMap();
    for (const auto& c : cases) {
        Save::storyFlag.assign(Save::storyFlag.Count(), 0);
        for (const int flag : c.set) Save::storyFlag[flag] = 1;
        map->RestrictStoryArc();
        for (const int flag : c.cleared) EXPECT_EQ(Save::storyFlag[flag], 0) << flag;
        for (const int flag : c.kept) EXPECT_EQ(Save::storyFlag[flag], 1) << flag;
    }
}

}  // namespace
}  // namespace headlong
