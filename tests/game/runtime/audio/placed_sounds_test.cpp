/*
 * Checks sounds that are placed in a stage as objects: an ambience whose volume follows its
 * distance from the camera's view, and generators that play clips at set frames and may shake the
 * camera. Both are driven by stepping the stage, then read through the audio channel or
 * soundsPlayed.
 */
#include "engine/audio/audio_source.hpp"
#include "game/runtime/audio/hx_ambient_sound.hpp"
#include "game/runtime/audio/sound_generator.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "support/stage_test.hpp"

namespace headlong {
namespace {

using testing::ElementsAre;
using PlacedSoundsTest = StageTest;

TEST_F(PlacedSoundsTest, AnAmbienceFadesWithDistanceAndPausesWithTheStage) {
    LoadStage("- {template: Ambient Sound, HXAmbientSound: {volume: 1}}");
    Settings::volumeSfx = 0.5f;
    const auto ambience = FindFirst<HXAmbientSound>();
    const Rect view = HXCamera::stageCamera->View();
    // The distance counts from the edge of the view. Up to 200 the level is full, and it then
    // falls in a line to nothing at 600. At 300 that is (600 - 300) / 400 = 0.75, times the 0.5
    // setting = 0.375.
    const std::pair<Vec2, float> levels[] = {{view.max + Vec2(400, 0), 0.25f},
                                             {view.min - Vec2(0, 600), 0},
                                             {view.max + Vec2(0, 300), 0.375f},
                                             {view.min - Vec2(200, 0), 0.5f}};
    for (const auto& [at, level] : levels) {
        ambience->object->SetPosition(at);
        Step(25);
        EXPECT_FLOAT_EQ(ambience->audioChannel->volume, level);
    }

    Settings::volumeSfx = 0;
    Step();
    EXPECT_EQ(ambience->audioChannel->volume, 0);

    HXStage::SetStageRunning(false, false);
    Step();
    const float pausedAt = ambience->audioChannel->Position();
    Step(10);
    HXStage::SetStageRunning(true, false);
    Step();
    EXPECT_TRUE(ambience->audioChannel->IsPlaying());
    EXPECT_EQ(ambience->audioChannel->Position(), pausedAt);
}

TEST_F(PlacedSoundsTest, AGeneratorLoopsOnTimeAndShakesOnlyAViewThatFollowsAPlayer) {
    LoadStage(R"(
- {name: Hero, at: [300, -200], TestPlayer: }
- {template: Sound Generator, at: [300, -200], SoundGenerator: {soundTimestamps: [10, 30, 30]}})");
    const auto framesToNextSound = [&] {
        soundsPlayed.clear();
        return StepUntil([&] { return !soundsPlayed.empty(); });
    };
    // Skips the sound at 10, so that the next wait runs from 10 to the pair at 30.
    framesToNextSound();
    EXPECT_EQ(framesToNextSound(), 20);
    EXPECT_THAT(soundsPlayed, ElementsAre("Explode Distant", "Explode Distant"));
    EXPECT_EQ(HXCamera::stageCamera->screenShake, 0);

    HXCamera::SetCameraTarget("Hero");
    // Starting over takes one frame more than the first timestamp, hence 11 and not 10.
    EXPECT_EQ(framesToNextSound(), 11);
    EXPECT_NEAR(HXCamera::stageCamera->screenShake, 20, 1);
}

TEST_F(PlacedSoundsTest, AGeneratorWaitsToBeSwitchedOnAndCanPlayASingleSoundAtOnce) {
    LoadStage(
        "- {SoundGenerator: {activationMode: SKIP, sounds: [Thud], screenShake: [0], soundTimestamps: [0]}}");
    Step(5);
    EXPECT_THAT(soundsPlayed, ElementsAre());
    // The object is switched off, so the search has to include inactive ones.
    FindFirst<SoundGenerator>(Inactive::Include)->object->SetActive(true);
    Step(5);
    EXPECT_THAT(soundsPlayed, ElementsAre("Thud"));
}

}  // namespace
}  // namespace headlong
