/*
 * Drives a ChaseEnd on the vessel from State_Idle to State_5 and checks what each state does and
 * how long it takes. Load has to run first in a test, because it builds the scene and fills
 * `escape`, which the test then starts with Activate. From there the tests step until a state is
 * reached and judge it by the ticks that took, by the sounds collected in soundsPlayed and by the
 * fields of the ChaseEnd itself.
 */
#include "game/story/chase_end.hpp"

#include <algorithm>
#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/scene/object.hpp"
#include "game/hud/results/hx_results_menu.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/story/player_dialog_zone.hpp"
#include "support/shooter_test.hpp"

namespace headlong {
namespace {

/// The fortress waits a little short of where it is out of sight, over a flight whose view has stopped.
class ChaseEndTest : public ShooterTest {
protected:
    // Builds the scene afresh at each call, so a test can call it in a loop. The fatal assertion
    // leaves only this function: with no vessel found, Board() is skipped but the calling test
    // runs on.
    void Load() {
        Fly(R"(
- {template: Dialogue Box, name: Dialogue Box}
- {name: Dialogue, HXDialog: {cutscenes: [{dialogLines: [{text: ""}, {text: "Away it goes."}]}]}}
- name: Talk
  PlayerDialogZone: {range: [0, 0], checkForShips: true, dialogBox: Dialogue Box, dialogSystem: Dialogue,
                     dialogSequence: [{ID: 1, characters: [true, true, true, true]}]}
- template: Zazivire Vessel
  name: Vessel
  at: [21900, -300]
  ChaseEnd: {player: Player Ship, stageHud: Stage HUD, resultsMenu: {template: Results Screen}, endingDialog: Talk}
)",
            "{position: [400, -100], speed: 150}, {position: [700, -100], speed: 0, stopped: true}");
        escape = FindObject<ChaseEnd>("Vessel");
        ASSERT_TRUE(escape);
        Board();
    }

    // Counts both kinds of blast since soundsPlayed was last cleared, so a caller clears the list
    // or compares two counts.
    int Explosions() const {
        return static_cast<int>(std::ranges::count_if(soundsPlayed, [](const std::string& name) {
            return name == "Explode Large" || name == "Vessel Blast";
        }));
    }

    Ref<ChaseEnd> escape;
};

TEST_F(ChaseEndTest, TheFortressQuakesOpensItsDoorUnderBlastsAndFliesOffUntilOutOfSight) {
    Load();
    Step(30);
    EXPECT_TRUE(escape->state == &ChaseEnd::State_Idle) << "it waits for its machine";
    EXPECT_FALSE(escape->boosters->IsActive());
    escape->Activate();
    Step();
    ASSERT_TRUE(escape->state == &ChaseEnd::State_1);
    EXPECT_TRUE(escape->audioChannel->IsPlaying());
    soundsPlayed.clear();
    const int quake = StepUntil([&] { return escape->state == &ChaseEnd::State_2; }, 200);
    EXPECT_NEAR(quake, 121, 1) << "two seconds";
    EXPECT_EQ(Explosions(), 0) << "no blasts in the quake";

    // A second call must not start the quake again: its 121 ticks without blasts would leave the
    // count below about 11 short of door / 11.
    escape->Activate();
    const int door = StepUntil([&] { return escape->state == &ChaseEnd::State_3; }, 1000);
    // The division is whole: a door that takes 220 ticks has to come with 19 to 21 blasts.
    EXPECT_NEAR(Explosions(), door / 11, 1) << "a blast every tenth tick or so, while the door rises";
    EXPECT_GT(escape->bigDoor->LocalPosition().y, ChaseEnd::kDoorOpen);
    EXPECT_TRUE(escape->boosters->IsActive());
    EXPECT_THAT(soundsPlayed, testing::Contains("Vessel Boosters"));

    const int blasts = Explosions();
    StepUntil([&] { return escape->state == &ChaseEnd::State_4; }, 600);
    EXPECT_EQ(Explosions(), blasts) << "none once it flies";
    EXPECT_GT(escape->object->Position().x, ChaseEnd::kGoneAt);
    EXPECT_GE(escape->audioChannel->volume, 0);
}

TEST_F(ChaseEndTest, TheDoorSpeedsUpTo2000PixelsASecondAtMost) {
    Load();
    escape->Activate();
    StepUntil([&] { return escape->state == &ChaseEnd::State_2; }, 200);
    // One short of the top speed, so that a single tick's gain would carry it past if it were not
    // held there.
    escape->doorSpeed = ChaseEnd::kDoorTopSpeed - 1;
    const float y = escape->bigDoor->LocalPosition().y;
    Step();
    EXPECT_EQ(escape->doorSpeed, ChaseEnd::kDoorTopSpeed);
    // At the 2000 of the test's name a tick moves the door 33.33 pixels. The speed before the
    // tick, 1999, would give 33.32, which is outside the tolerance, so the move has to use the new
    // speed.
    EXPECT_NEAR(escape->bigDoor->LocalPosition().y - y, ChaseEnd::kDoorTopSpeed / 60, 0.01f);
}

// A first clear talks the ending over for ten seconds; a second clear, or classic mode, goes straight on.
TEST_F(ChaseEndTest, OnceOutOfSightItTakesTheStickAndTheResultsFollowTheTalkOnlyOnAFirstClear) {
    struct Case {
        const char* run;
        int record;
        HXGameMode mode;
        bool talks;
    };
    for (const Case& c : {Case{"first clear", 0, HXGameMode::ADVENTURE, true},
                          Case{"cleared before", 9000, HXGameMode::ADVENTURE, false},
                          Case{"classic", 0, HXGameMode::CLASSIC, false}}) {
        SCOPED_TRACE(c.run);
        Load();
        // Has to follow Load, since the record is filed under the ID of the stage just loaded, and
        // come before Activate.
        HXSaveManager::timeRecord[HXStage::currentStage->stageID] = c.record;
        HXSaveManager::gameMode = c.mode;
        escape->Activate();
        StepUntil([&] { return escape->state == &ChaseEnd::State_4; }, 1500);
        Step();
        EXPECT_TRUE(ship->cutsceneMode);
        const int results = StepUntil([&] { return !FindAll<HXResultsMenu>().empty(); }, 700);
        // Without a talk the results are due about a tick later. The limit of 700 above leaves
        // room for the ten seconds of talk, 600 ticks.
        EXPECT_NEAR(results, c.talks ? ChaseEnd::kTalkTicks : 1, 2);
        EXPECT_EQ(escape->endingDialog->playerInRange, c.talks);
        EXPECT_FALSE(HXStage::timeEnabled);
        EXPECT_TRUE(escape->state == &ChaseEnd::State_5);
    }
}

}  // namespace
}  // namespace headlong
