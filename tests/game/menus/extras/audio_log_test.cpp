/*
 * Drives the capsule machine with key presses and stepped frames, and reads the outcome from the
 * menu's own fields and the saved capsule bytes. Those thirteen bytes are the state that links the
 * scenes. In these tests a byte goes from 1 to 2 when a capsule is opened in its scene, to 3 when
 * the machine takes it in, and to 4 once its log is heard. Progress is therefore written to the
 * bytes before a scene is entered, and the credits test reads its condition from the same save.
 */
#include <array>

#include "engine/animation/animator.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/hud/elements/menu_option.hpp"
#include "game/menus/extras/menu_credits.hpp"
#include "game/menus/extras/menu_time_capsule.hpp"
#include "game/menus/extras/menu_vadav.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/stage_test.hpp"

namespace headlong {
namespace {

using Save = HXSaveManager;

class AudioLogTest : public StageTest {
protected:
    // A shorter braced list leaves the rest at zero: {0, 1, 0, 4} sets capsules 4 to 12 to 0, and
    // {} clears all thirteen. Nothing from an earlier call survives.
    void SetBytes(std::array<int, 13> bytes) {
        for (int i = 0; i < 13; ++i) Save::timeCapsules[i] = static_cast<std::uint8_t>(bytes[i]);
    }
    // Enters the scene afresh on each call, so use the ref returned last. The check is EXPECT
    // because a fatal ASSERT cannot stand in a function that returns a value.
    Ref<MenuVadav> OpenMachine() {
        Enter("AudioLogMenu");
        Ref<MenuVadav> machine = FindFirst<MenuVadav>();
        EXPECT_TRUE(machine);
        return machine;
    }
    // The extra step gives the grid one more frame after the state change before a test sends keys
    // or reads icons.
    void AwaitGrid(const Ref<MenuVadav>& machine) {
        StepUntil([&] { return machine->state == &MenuVadav::State_Main; });
        Step();
    }
    /// Confirms the option and waits until the log has played and the grid is back.
    void Listen(const Ref<MenuVadav>& machine) {
        Press(KeyCode::Z);
        ASSERT_EQ(machine->state, &MenuVadav::State_LogPlayback);
        // Playback runs in real time at 60 steps a second, so the limit is 1800 steps, or thirty
        // seconds.
        StepUntil([&] { return machine->state == &MenuVadav::State_Main; }, 60 * 30);
    }
    int Byte(int capsule) const { return Save::timeCapsules[capsule]; }
};

TEST_F(AudioLogTest, AnArenaCapsuleGoesFromItsSceneIntoTheMachineAndItsLogToFour) {
    SetBytes({0, 1, 0, 4});  // the archive's own heard; battle 1 has revealed capsule 1
    Enter("TimeCapsule");
    const Ref<MenuTimeCapsule> opening = FindFirst<MenuTimeCapsule>();
    StepUntil([&] { return opening->state == &MenuTimeCapsule::State_Main; });
    Press(KeyCode::Z);
    // A ref tests false once its object is destroyed, so this waits for the opening menu to go
    // before the byte is read.
    StepUntil([&] { return !opening; });
    ASSERT_EQ(Byte(1), 2);

    const Ref<MenuVadav> machine = OpenMachine();
    ASSERT_EQ(machine->state, &MenuVadav::State_UnlockNewCapules);
    // Cells are numbered one above their capsules: capsule 1 has cell 2. The same index serves the
    // options, shines, icons and logs.
    EXPECT_TRUE(machine->rootOptions[2]->locked) << "until it is slotted in";
    Press(KeyCode::RightArrow, 2);
    EXPECT_EQ(machine->currentOption, 0) << "no input while capsules go in";
    // Its tile glints as it goes in, and the glint turns.
    StepUntil([&] { return Byte(1) == 3; });
    const Ref<Object> shine = machine->buttonShines[2];
    ASSERT_TRUE(shine && shine->IsActive());
    EXPECT_TRUE(shine->Get<Animator>()->IsPlaying("Shine"));
    const Asset<Sprite> before = shine->Get<SpriteRenderer>()->sprite;
    Step(6);
    EXPECT_NE(shine->Get<SpriteRenderer>()->sprite, before);
    AwaitGrid(machine);
    EXPECT_EQ(Byte(1), 3);
    EXPECT_FALSE(machine->rootOptions[2]->locked);
    ASSERT_TRUE(machine->newIcons[2]) << "a capsule new to the machine is marked";

    // The same two presses that were ignored during the unlock now move from cell 0 to cell 2.
    Press(KeyCode::RightArrow, 2);
    EXPECT_EQ(std::string(machine->capsuleFolderFooter->Text()), machine->audioLogs[2].name);
    Listen(machine);
    EXPECT_EQ(Byte(1), 4);
    EXPECT_FALSE(machine->newIcons[2]);
    EXPECT_FALSE(machine->playbackFolder->IsActive());
}

TEST_F(AudioLogTest, CapsulesGoInOneAfterAnotherInCapsuleOrderAndOnlyOnceTheArchivesOwnIsOpen) {
    // Capsule 2 is found (1) and capsule 7 opened (2), but byte 3 is still 0, so the machine
    // starts in the grid and cell 3 stays locked.
    SetBytes({0, 0, 1, 0, 0, 0, 0, 2});
    Ref<MenuVadav> machine = OpenMachine();
    EXPECT_EQ(machine->state, &MenuVadav::State_Main) << "capsule 3 unopened: nothing goes in";
    EXPECT_TRUE(machine->rootOptions[3]->locked);

    SetBytes({0, 0, 1, 2, 0, 0, 0, 2});
    machine = OpenMachine();
    ASSERT_EQ(machine->listNewCapsuleIndices, (Array<int>{2, 3, 7}));
    // Each goes in `capsuleAppearInterval` after the one before.
    const float firstIn = machine->newCapsuleUnlockStartDelay + machine->capsuleImageAppearDuration +
                          machine->capsuleImageHoldDuration;
    StepUntil([&] { return Byte(2) == 3; });
    // The timer is read on a whole frame, so it may be up to one past the mark; the extra
    // hundredth covers float rounding.
    EXPECT_NEAR(machine->newCapsulesTimer, firstIn, 1.01f);
    EXPECT_EQ(Byte(3), 2);
    StepUntil([&] { return Byte(3) == 3; });
    EXPECT_NEAR(machine->newCapsulesTimer, firstIn + machine->capsuleAppearInterval, 1.01f);
    AwaitGrid(machine);
    EXPECT_EQ(Byte(7), 3);
    // Both capsules now stand at 3, so the marker has to come from the byte each had before: 2 for
    // capsule 3, 1 for capsule 2.
    EXPECT_FALSE(machine->newIcons[3 + MenuVadav::CAPSULE_OFFSET] == nullptr);
    EXPECT_TRUE(machine->newIcons[2 + MenuVadav::CAPSULE_OFFSET] == nullptr)
        << "found, not opened: no marker";
}

TEST_F(AudioLogTest, TheStaggeredRowsAndLeaving) {
    const Ref<MenuVadav> machine = OpenMachine();
    AwaitGrid(machine);
    // Start cell, key, expected cell. The distance between rows is not constant: down from 5 adds
    // 6, down from 4 adds 5. Up does not always undo down either: 5 leads down to 11, but 11 leads
    // up to 6. Moves off an edge, such as left from 0 or right from 14, stay put.
    const std::array<std::tuple<int, KeyCode, int>, 7> moves{{{0, KeyCode::LeftArrow, 0},
                                                              {5, KeyCode::DownArrow, 11},
                                                              {10, KeyCode::UpArrow, 4},
                                                              {4, KeyCode::DownArrow, 9},
                                                              {12, KeyCode::DownArrow, 12},
                                                              {14, KeyCode::RightArrow, 14},
                                                              {11, KeyCode::UpArrow, 6}}};
    for (const auto& [from, key, to] : moves) {
        machine->currentOption = from;
        Press(key);
        EXPECT_EQ(machine->currentOption, to) << "from " << from;
    }
    machine->currentOption = 3;
    Press(KeyCode::X);
    EXPECT_EQ(machine->currentOption, machine->ExitOption()) << "cancel goes to the way out";
    EXPECT_EQ(machine->state, &MenuVadav::State_Main);
    Press(KeyCode::X);
    EXPECT_EQ(machine->state, &MenuVadav::State_Exit);
    StepUntil([&] { return !machine; });
}

TEST_F(AudioLogTest, ThePoseIsTheLastCueInListOrderWhoseTimeHasCome) {
    const Ref<MenuVadav> machine = OpenMachine();
    AwaitGrid(machine);
    machine->currentLog = 0;
    // These cues are out of time order. At 2.5 the times 0 and 2 have come, so Gesture holds; at 4
    // all three have, and Gesture still holds because it stands last in the list.
    machine->audioLogs[0].lines = {{0, "Stand"}, {3, "Nod"}, {2, "Gesture"}};
    EXPECT_EQ(machine->PoseAt(1), "Stand");
    EXPECT_EQ(machine->PoseAt(2.5f), "Gesture");
    EXPECT_EQ(machine->PoseAt(4), "Gesture") << "listed later, so it wins over the earlier-listed Nod";
}

TEST_F(AudioLogTest, TheArchivePlaysItsOwnLogByItselfAndASkipStopsIt) {
    SetBytes({});
    Enter("Cutscene_Archive");
    const Ref<MenuTimeCapsule> opening = FindFirst<MenuTimeCapsule>();
    StepUntil([&] { return opening->state == &MenuTimeCapsule::State_Main; });
    EXPECT_EQ(Byte(3), 4) << "granted by the scene, heard at once";
    Press(KeyCode::Z);
    Step(61);
    Press(KeyCode::Z);  // past the word on a first capsule
    const Ref<MenuVadav> log = Await<MenuVadav>(120);
    ASSERT_TRUE(log);
    EXPECT_TRUE(log->autoPlay);
    Step(2);
    EXPECT_EQ(log->currentLog, MenuVadav::kAutoPlayLog);
    // StepUntil returns the steps it took, so this measures the fade as 120 frames, give or take
    // 3; 240 is just the limit.
    EXPECT_NEAR(StepUntil([&] { return log->voiceTimer > 0; }, 240), 2 * 60, 3)
        << "the figure fades in over two seconds, and then speaks";
    SkipFromTheCutscenePause();
    Step(2);
    EXPECT_FALSE(log);
}

TEST_F(AudioLogTest, AllThirteenHeardWithTheLastStageClearedMeetTheCreditsCondition) {
    SetBytes({4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 3});
    Save::gameMode = HXGameMode::ADVENTURE;
    Save::timeRecord[MenuCredits::kTrueEndingStage] = 6000;
    const Ref<MenuVadav> machine = OpenMachine();
    AwaitGrid(machine);
    Enter("Credits");
    const Ref<MenuCredits> credits = FindFirst<MenuCredits>();
    ASSERT_TRUE(credits);
    EXPECT_FALSE(credits->HasWholeStory()) << "capsule 12 is in the machine, its log unheard";

    const Ref<MenuVadav> again = OpenMachine();
    AwaitGrid(again);
    // Cell 13 is capsule 12, the one byte still at 3.
    again->currentOption = 13;
    Listen(again);
    ASSERT_EQ(Byte(12), 4);
    Enter("Credits");
    EXPECT_TRUE(FindFirst<MenuCredits>()->HasWholeStory());
    // The credits scene is not entered again: the condition is worked out from the save at each
    // call, so clearing the record changes the answer at once.
    Save::timeRecord[MenuCredits::kTrueEndingStage] = 0;
    EXPECT_FALSE(FindFirst<MenuCredits>()->HasWholeStory()) << "without the last stage's record";
}

}  // namespace
}  // namespace headlong
