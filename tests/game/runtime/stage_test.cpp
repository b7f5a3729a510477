/*
 * Checks what a running stage does over time: pausing, game speed, the clocks, saving the window
 * size and changing scenes. The fixture loads two probes in view, and the tests change HXStage's
 * static state, step frames and read back tick counts, hook strings and Time::timeScale. Pausing
 * and speed requests both act on the same time, so several tests combine them to show that one
 * does not use up or undo the other. Loading a scene empties the registry first and changes the
 * scene in the following step.
 */
#include "support/stage_test.hpp"

#include "engine/content/description.hpp"
#include "engine/platform/user_files.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/scene/time.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/test_player.hpp"
#include "support/test_probe.hpp"

namespace headlong {
namespace {

class CountingPauseMenu final : public Component, public PauseMenu {
public:
    int openings = 0;

    void ResetMenuPosition() override { ++openings; }
};

REGISTER_CLASS(CountingPauseMenu, Component);

class RunningStage : public StageTest {
protected:
    RunningStage() {
        LoadStage(R"(
            - {name: Probe, at: [100, -100], TestProbe: {}}
            - {name: Other, at: [200, -100], TestProbe: {}})");
        probe = FindObject<TestProbe>("Probe");
        other = FindObject<TestProbe>("Other");
        stage = HXStage::currentStage;
    }

    static void Pause() { HXStage::SetStageRunning(false, false); }
    static void Resume() { HXStage::SetStageRunning(true, false); }

    // Returns how many frames the given speed stays in force. Comparing floats exactly works
    // because the tests pass the same value they requested.
    int FramesAtSpeed(float speed) {
        return StepUntil([&] { return Time::timeScale != speed; });
    }

    Ref<TestProbe> probe;
    Ref<TestProbe> other;
    Ref<HXStage> stage;
};

using Pausing = RunningStage;

TEST_F(Pausing, ThePauseKeyWorksFromTheFiftyFirstRunningFrameAndOpensTheMenu) {
    const Ref<CountingPauseMenu> menu = Place<CountingPauseMenu>("{active: false, CountingPauseMenu: {}}");
    HXStage::pauseMenuObj = menu->object;
    constexpr int kFramesSpentOnSetUp = 4;
    // With the 4 set-up frames this ends at frame 48. The first tap falls on frame 49 and is
    // ignored, one more frame follows, and the second tap is on frame 51.
    Step(48 - kFramesSpentOnSetUp);
    Tap(KeyCode::Escape);
    Step();
    EXPECT_FALSE(HXStage::IsPaused());

    soundsPlayed.clear();
    Tap(KeyCode::Escape);
    EXPECT_TRUE(HXStage::IsPaused());
    EXPECT_TRUE(menu->object->IsActive());
    EXPECT_EQ(menu->openings, 1);
    EXPECT_EQ(soundsPlayed.size(), 1u);

    Resume();
    EXPECT_FALSE(menu->object->IsActive());
    // The early tap left no trace: the probe was paused and resumed once.
    EXPECT_EQ(probe->hooks, "pause resume ");
}

TEST_F(Pausing, ObjectsClockAndCameraHoldStillWhileMenuTimeRuns) {
    HXStage::timeEnabled = true;
    Pause();
    probe->ticks = 0;
    const float phase = HXStage::platformTimer;
    HXCamera::stageCamera->xpos = 3000;
    Step(30);
    EXPECT_EQ(probe->ticks, 0);
    EXPECT_EQ(stage->ClockTime(), 0);
    EXPECT_EQ(HXStage::platformTimer, phase);
    EXPECT_EQ(HXCamera::stageCamera->left, 0);
    // The frame measure stays at 1 so that menus can keep moving, while deltaTime, which drives
    // the game, drops to almost nothing.
    EXPECT_FLOAT_EQ(HXStage::frame, 1);
    EXPECT_LT(HXStage::deltaTime, 0.001f);

    Resume();
    Step();
    EXPECT_EQ(probe->ticks, 1);
    EXPECT_FLOAT_EQ(HXStage::deltaTime, 1);
    // The camera's target was moved during the pause, but its view follows only now.
    EXPECT_GT(HXCamera::stageCamera->left, 0);
}

TEST_F(Pausing, ResumingRestoresWhatEachObjectWas) {
    const Ref<TestProbe> recycled = TestProbe::Spawn(100, -100);
    other->SetEnabled(false);
    Pause();
    // A second pause must not record the already halted objects as disabled, or resuming would
    // leave them so.
    Pause();
    recycled->Despawn();
    Resume();
    // The copy was despawned while paused. It has to come back as the same object, and running, or
    // the tick check below would prove nothing.
    ASSERT_EQ(TestProbe::Spawn(100, -100), recycled);

    probe->ticks = other->ticks = recycled->ticks = 0;
    Step();
    EXPECT_EQ(probe->ticks, 1);
    EXPECT_EQ(other->ticks, 0);
    EXPECT_EQ(recycled->ticks, 1);
}

TEST_F(Pausing, IsForbiddenByTheStageOrWhileARequestLives) {
    // Gets past the first 50 frames, in which the key is ignored anyway.
    Step(50);
    const auto canPause = [&] {
        Step();
        Tap(KeyCode::Escape);
        const bool hasPaused = HXStage::IsPaused();
        Resume();
        return hasPaused;
    };
    stage->disablePausing = true;
    EXPECT_FALSE(canPause());
    stage->disablePausing = false;

    stage->SetRequestDisablePausing(probe);
    stage->SetRequestDisablePausing(other);
    // Each sender withdraws only its own request, and only once; the one from the other probe
    // still blocks pausing.
    EXPECT_TRUE(stage->ResetRequestDisablePausing(probe));
    EXPECT_FALSE(stage->ResetRequestDisablePausing(probe));
    EXPECT_FALSE(canPause());
    // Disabling the sender ends its request without a withdrawal, and a disabled sender cannot
    // make a new one.
    other->SetEnabled(false);
    EXPECT_FALSE(stage->SetRequestDisablePausing(other));
    EXPECT_TRUE(canPause());
}

using SpeedRequests = RunningStage;

TEST_F(SpeedRequests, TwentyTicksAtAQuarterLastEightyFramesAndSurviveAPause) {
    HXStage::SetRequestGameSpeedChange(probe, 0.25f, 20);
    Step(30);
    EXPECT_FLOAT_EQ(HXStage::deltaTime, 0.25f);
    EXPECT_FLOAT_EQ(HXStage::frame, 1);
    Pause();
    Step(100);
    Resume();
    // Durations count game ticks: 20 / 0.25 = 80 frames, of which 30 have passed. The 100 paused
    // frames do not count.
    EXPECT_EQ(FramesAtSpeed(0.25f), 50);
    EXPECT_EQ(Time::timeScale, 1);
}

TEST_F(SpeedRequests, TheHighestPriorityWinsAndThenTheSlower) {
    HXStage::SetRequestGameSpeedChange(probe, 0.25f, 40, 25);
    HXStage::SetRequestGameSpeedChange(probe, 0.5f, 20, 25);
    HXStage::SetRequestGameSpeedChange(probe, 2, 10, 75);
    // Requests run down together, even those not in force. Ten ticks at speed 2 take 5 frames and
    // leave the slowest with 30 of its 40, which at 0.25 last 120 frames. The one at 0.5 has ended
    // unseen by then, so the speed returns to 1.
    EXPECT_EQ(FramesAtSpeed(2), 5);
    EXPECT_EQ(FramesAtSpeed(0.25f), 120);
    EXPECT_EQ(Time::timeScale, 1);
}

TEST_F(SpeedRequests, EndWithTheirSenderOrWhenWithdrawn) {
    HXStage::SetRequestGameSpeedChange(probe, 0.1f, 99, 100);
    // The final false unties the request from its sender, so it outlives the despawn that ends the
    // stronger one at 0.1.
    const SpeedRequest kept = HXStage::SetRequestGameSpeedChange(probe, 0.2f, 99, 75, false);
    HXStage::SetRequestGameSpeedChange(other, 0.5f, 99, 50);
    probe->Despawn();
    Step();
    EXPECT_EQ(Time::timeScale, 0.2f);

    EXPECT_TRUE(HXStage::ResetRequestGameSpeedChange(kept));
    EXPECT_FALSE(HXStage::ResetRequestGameSpeedChange(kept));
    // With false the request at priority 50 itself is spared; the call without it removes that one
    // too. Both act at once, without a step.
    HXStage::ResetAllRequestsGameSpeedChange(50, false);
    EXPECT_EQ(Time::timeScale, 0.5f);
    HXStage::ResetAllRequestsGameSpeedChange(50);
    EXPECT_EQ(Time::timeScale, 1);
}

TEST_F(SpeedRequests, NonsenseIsRefusedButAStandstillIsNot) {
    const std::array<float, 3> refused[] = {{-1, 9, 25},   {NAN, 9, 25},          {kInfinity, 9, 25},
                                            {0.5f, 0, 25}, {0.5f, kInfinity, 25}, {0.5f, 9, NAN}};
    for (const auto [speed, duration, priority] : refused) {
        EXPECT_FALSE(HXStage::SetRequestGameSpeedChange(probe, speed, duration, priority));
    }
    EXPECT_FALSE(HXStage::SetRequestGameSpeedChange(nullptr, 0.5f, 9));
    EXPECT_EQ(Time::timeScale, 1);

    EXPECT_TRUE(HXStage::SetRequestGameSpeedChange(probe, 0, 9));
    // At speed 0 no game ticks pass, so a duration of 9 has not run out after 20 frames.
    Step(20);
    EXPECT_EQ(HXStage::deltaTime, 0);
    EXPECT_EQ(HXStage::frameScale, 1);
}

using Clock = RunningStage;

TEST_F(Clock, KeepsGameTimeAtAnyFrameRateAndSpeed) {
    HXStage::timeEnabled = true;
    stage->seconds = 57;
    for (const float rate : {30.0f, 60.0f, 144.0f}) {
        framesPerSecond = rate;
        StepSeconds(1.5f);
    }
    EXPECT_EQ(stage->minutes, 1);
    // 57 + 3 * 1.5 = 61.5 seconds, or 6150 hundredths, whatever the frame rate. At half speed two
    // more seconds add just 100.
    EXPECT_NEAR(stage->ClockTime(), 6150, 1);

    HXStage::SetRequestGameSpeedChange(probe, 0.5f, 999);
    StepSeconds(2);
    EXPECT_NEAR(stage->ClockTime(), 6250, 1);
}

TEST_F(Clock, GoesOnFromWhatItShowsAndStopsAtItsLimit) {
    stage->minutes = 99;
    stage->seconds = 59;
    stage->milliSeconds = 50;
    Step(10);
    HXStage::timeEnabled = true;
    Step();
    // Despite its name the field holds hundredths. A frame adds about 1.67, and the fraction is
    // cut off: 51.
    EXPECT_EQ(stage->milliSeconds, 51);
    Step(60);
    // The last value that can be shown, 99'59"99; one more would print as 00'00"00. Reaching it
    // also switches the clock off.
    EXPECT_EQ(stage->ClockTime(), 599'999);
    EXPECT_FALSE(HXStage::timeEnabled);
}

TEST_F(Clock, PlayTimeRunsThroughAPauseUpToItsLimit) {
    HXSaveManager::playTimeRunning = true;
    HXSaveManager::playTime = 215'999'990;
    Pause();
    Step(5);
    EXPECT_NEAR(HXSaveManager::playTime, 215'999'995, 0.01);
    Step(20);
    // One less than 1000 hours at 60 per second. Play time grows by one per frame even while the
    // stage is paused.
    EXPECT_EQ(HXSaveManager::playTime, 215'999'999);
}

TEST_F(RunningStage, AResizedWindowIsSavedOnceItHasSettled) {
    // Without this, a file left from before would end the wait at once.
    UserFiles::Delete("settings.ini");
    Display::NoteSize(900, 500);
    Step(100);
    Display::NoteSize(1000, 500);
    // The wait of 180 frames starts again with the second size; otherwise only 80 would be left.
    EXPECT_NEAR(StepUntil([] { return UserFiles::Exists("settings.ini"); }), 180, 1);
}

TEST_F(RunningStage, KnowsWhatKindOfPlayerItHas) {
    const Ref<TestPlayer> player = Place<TestPlayer>("TestPlayer: {}");
    stage->SetPlayerInstance(player);
    // A null player is refused and the current one stays, as the next check shows.
    EXPECT_FALSE(stage->SetPlayerInstance(nullptr));
    EXPECT_EQ(stage->GetPlayerInstance_HXPlayer<TestPlayer>(), player);
    stage->SetPlayerInstance(probe);
    EXPECT_EQ(stage->GetPlayerInstanceTypeAsIntRepresentation(), HXStage::INT32_PlayerInstanceType_Unlisted);
}

class SceneLoading : public RunningStage {
protected:
    SceneLoading() {
        for (const std::string_view name : {"Loading", "ErrorMenu", "Elsewhere"}) {
            if (!Scenes::Exists(name)) Define(fmt::format("scenes: {{{}: [template: Menu Kit]}}", name));
        }
        // The counter is static and may have been raised by earlier scene changes.
        TestProbe::staticResets = 0;
    }
};

TEST_F(SceneLoading, EmptiesTheRegistryAtOnceAndGoesByWayOfLoading) {
    // Removes a parked copy, so that the registry is emptied with one of its objects already gone.
    // The last expectation checks that this is not reported.
    Destroy(HXStage::PoolOf(TestProbe::classID)->list.front()->object);
    Step();
    HXStage::SetRequestGameSpeedChange(HXSaveManager::currentSave, 0.5f, 999);
    Pause();
    int visited = 0;
    for ([[maybe_unused]] const TestProbe& each : TestProbe::Active()) {
        ++visited;
        HXStage::LoadScene("Elsewhere");
    }
    // Two probes were active, but emptying the registry inside the loop ends it after the first.
    EXPECT_EQ(visited, 1);
    EXPECT_FALSE(HXStage::objectsRegistered);
    EXPECT_FALSE(TestProbe::IsRegistered());
    // The target is stored for the Loading scene, which is entered first.
    EXPECT_EQ(HXSaveManager::currentSave->nextScene, "Elsewhere");

    Step();
    EXPECT_EQ(Scenes::CurrentName(), "Loading");
    EXPECT_EQ(TestProbe::staticResets, 1);
    // The request had most of its 999 ticks left and the stage was paused, so it is the load that
    // restores normal speed.
    EXPECT_EQ(Time::timeScale, 1);
    EXPECT_EQ(logged.Count("has been the target of Destroy"), 0);
}

TEST_F(SceneLoading, ANameIsAKeyAndNeverAPath) {
    HXSaveManager::currentSave->nextScene = "Before";
    for (const std::string_view name : {"", "Nowhere", "Courses/PhysicsCourse", "../Courses/PhysicsCourse",
                                        "content/Scenes/Courses/PhysicsCourse.yaml"}) {
        HXStage::LoadScene(name);
        Step();
        EXPECT_EQ(Scenes::CurrentName(), "ErrorMenu") << name;
    }
    // A refused name must not overwrite the stored target.
    EXPECT_EQ(HXSaveManager::currentSave->nextScene, "Before");
}

TEST_F(SceneLoading, OnlyANamedStageIsRememberedAndAnyWayOutResetsItsClasses) {
    Define("scenes: {Named: [{template: Stage Kit, edit: {Stage: {HXStage: {stageName: Meadow}}}}]}");
    HXStage::checkpointPos = {40, -50};
    Enter("Named");
    EXPECT_EQ(TestProbe::staticResets, 1);
    EXPECT_FALSE(TestProbe::IsRegistered());
    Enter("Elsewhere");
    // What is remembered is the scene's name, not the stage name Meadow, which only makes the
    // stage count as named.
    EXPECT_EQ(HXSaveManager::previousStage, "Named");
    EXPECT_EQ(HXSaveManager::previousCheckpointPos, Vec2(40, -50));
}

}  // namespace
}  // namespace headlong
