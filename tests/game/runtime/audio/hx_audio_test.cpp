/*
 * Checks how a loaded stage sounds by advancing whole frames at 60 a second and reading the
 * channels back. Each test loads a stage, with some HXAudio fields edited where it needs them,
 * then drives static functions, settings and timers. Results show up as channel volume, position
 * and playing state, or as clip names in soundsPlayed. The channels belong to the loaded stage, so
 * loading comes before reading one.
 */
#include "game/runtime/audio/hx_audio.hpp"

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/content/catalog.hpp"
#include "game/save/settings.hpp"
#include "support/stage_test.hpp"
#include "support/test_player.hpp"

namespace headlong {
namespace {

using testing::ElementsAre;

Asset<AudioClip> Clip(std::string_view name) {
    return FindAsset<AudioClip>(name);
}

// Goes through audioRef at each call, so a stage with audio must be loaded first and a reload is
// followed.
AudioSource& Channel(int index) {
    return *HXAudio::audioRef->audioChannel[index];
}

AudioSource& Music() {
    return Channel(HXAudio::CHANNEL_MUSIC);
}

class HXAudioTest : public StageTest {
protected:
    void LoadWith(std::string_view fields) {
        LoadObjects(fmt::format(R"(
- {{template: Stage Kit, edit: {{Audio: {{HXAudio: {{bgmStage: Meadow Theme, {}}}}}}}}}
- {{name: Player 1, at: [300, -100], TestPlayer: }})",
                                fields));
    }
};

TEST_F(HXAudioTest, TheOpeningMusicDependsOnTheCheckpoint) {
    const struct {
        std::string_view fields;
        float restartX;
        std::string_view music;
    } cases[] = {
        {"", 0, "Meadow Theme"},
        {"muteIfNoCheckpoint: true", 0, ""},
        {"muteIfNoCheckpoint: true", 50, "Meadow Theme"},
        {"muteIfNoCheckpoint: true, bgmNoCheckpoint: Town Theme", 0, "Town Theme"},
        {"muteAtCheckpoint: Player 1", 300, ""},
        {"muteAtCheckpoint: Player 1, muteIfNoCheckpoint: true", 0, "Meadow Theme"},
    };
    for (const auto& [fields, restartX, music] : cases) {
        // The restart point must be set before loading, because the opening music is picked from
        // it. A restart at 300 matches the x of Player 1, which is how muteAtCheckpoint recognises
        // it.
        HXStage::checkpointPos.x = restartX;
        LoadWith(fields);
        EXPECT_EQ(HXAudio::GetCurrentMusic(), Clip(music)) << fields << " from " << restartX;
    }
}

TEST_F(HXAudioTest, MusicAndItsLayerJumpBackByTheLastMatchingLoopPoints) {
    LoadWith(
        "bgmLayer: Town Theme, musicLoopPoints: [{name: Meadow Theme, loopEnd: 5}, "
        "{name: Meadow Theme, loopStart: 10, loopEnd: 30}, {name: Boss Theme, loopEnd: 2}]");
    // One frame after 29.99 the time is about 30.007, past the loop end of 30, so it goes back by
    // 30 - 10 = 20 seconds to about 10.007. The earlier entry of the same name, ending at 5, is
    // overruled.
    HXAudio::RestoreStageMusic(29.99f);
    Step();
    EXPECT_NEAR(HXAudio::GetCurrentMusicTime(), 9.99f + 1.0f / 60, 1e-4f);
    EXPECT_EQ(Channel(HXAudio::CHANNEL_MUSIC_LAYER).Position(), HXAudio::GetCurrentMusicTime());
    EXPECT_EQ(Channel(HXAudio::CHANNEL_MUSIC_LAYER).volume, 0);
}

TEST_F(HXAudioTest, MusicDucksUnderSpeechRecoversAndFadesToAStop) {
    LoadWith("");
    Settings::volumeMusic = 0.8f;
    HXAudio::quietTimer = 30;
    // The volume drops to half the setting while quietTimer runs, then climbs by roughly a
    // hundredth of the setting per frame.
    Step(30);
    EXPECT_FLOAT_EQ(Music().volume, 0.4f);
    EXPECT_NEAR(StepUntil([] { return Music().volume == 0.8f; }), 51, 1);

    HXAudio::FadeMusic();
    EXPECT_NEAR(StepUntil([] { return !Music().IsPlaying(); }), 100, 1);
    EXPECT_LT(Music().volume, 0.02f);
    EXPECT_EQ(HXAudio::musicFadeLevel, 0);
}

TEST_F(HXAudioTest, MusicWaitsForAJingle) {
    LoadWith("");
    HXAudio::PlayJingle(HXAudio::JINGLE_1UP);
    HXAudio::currentJingle = 1;
    HXAudio::PlayMusic(Clip("Boss Theme"), 3);
    EXPECT_NEAR(StepUntil([] { return Music().IsPlaying(); }), Clip("Extra Life Jingle")->Length() * 60, 1);
    EXPECT_EQ(HXAudio::GetCurrentMusicTime(), 3);
    EXPECT_EQ(HXAudio::currentJingle, 0);

    // Unlike the extra life jingle, this one does not hold the music back.
    HXAudio::PlayJingle(HXAudio::JINGLE_SPEEDGATE);
    EXPECT_EQ(StepUntil([] { return Music().IsPlaying(); }), 1);
}

TEST_F(HXAudioTest, ThePauseButtonHoldsEffectsPlayersAndJinglesButNotMenuSounds) {
    LoadWith("");
    Step(60);
    const auto voice = Place<AudioSource>("AudioSource: {clip: Roar, playOnEnable: true}");
    FindFirst<TestPlayer>()->audioChannel.push_back(voice);
    HXAudio::PlaySfx(HXAudio::SFX_KO);
    HXAudio::PlayJingle(HXAudio::JINGLE_1UP);
    Tap(KeyCode::Escape);
    EXPECT_EQ(soundsPlayed.back(), "Pause");
    EXPECT_TRUE(Channel(HXAudio::CHANNEL_MENU).IsPlaying());
    EXPECT_FALSE(voice->IsPlaying());

    StepSeconds(5);
    EXPECT_FALSE(Music().IsPlaying());
    HXStage::SetStageRunning(true, false);
    HXAudio::ResumeSfx();
    HXAudio::ResumeJingle();
    EXPECT_TRUE(voice->IsPlaying());
    EXPECT_TRUE(Channel(HXAudio::CHANNEL_SFX).IsPlaying());
    EXPECT_TRUE(Channel(HXAudio::CHANNEL_JINGLE).IsPlaying());
}

TEST_F(HXAudioTest, EffectsOverlapHitsCutEachOtherOffAndWhatIsMissingIsSilence) {
    HXAudio::PlaySfx(Clip("Jump"));
    HXAudio::PlayJingle(HXAudio::JINGLE_1UP);
    LoadStage();
    // The unary plus turns each constant into a plain int, as a braced list needs elements of one
    // type. The ids -1 and 28 must add nothing to soundsPlayed.
    for (const int id : {-1, 28, +HXAudio::SFX_HEAT, HXAudio::SFX_EXPLODESMALL[2]}) HXAudio::PlaySfx(id);
    for (const int id : {+HXAudio::SFX_HIT_LIGHT, +HXAudio::SFX_HIT_BOSS, 28}) HXAudio::PlayHitSfx(id);

    EXPECT_THAT(soundsPlayed, ElementsAre("Heat", "Explode Small 3", "Hit Light", "Hit Boss"));
    EXPECT_EQ(Channel(HXAudio::CHANNEL_SFX).Voices().size(), 2u);
    EXPECT_EQ(Channel(HXAudio::CHANNEL_SFX_HIT).Voices().size(), 1u);
}

TEST_F(HXAudioTest, LoudnessIsMeasuredTenTimesASecond) {
    LoadStage();
    Step();
    const auto voice = Place<AudioSource>("AudioSource: {clip: Machine Loop, playOnEnable: true}");
    int measurements = 0;
    // Counts the frames that return a fresh measurement. One in six does, so 60 frames give about
    // nine or ten.
    for (int frame = 0; frame < 60; ++frame, Step()) measurements += HXAudio::VoiceLoudness(voice) > 0.01f;
    EXPECT_NEAR(measurements, 9, 1);

    for (int frame = 0; frame < 20; ++frame, Step()) {
        HXAudio::CheckVoiceLoudness(voice);
        // The amplitude keeps its last value between measurements, so after seven frames of
        // waiting it must stay above the threshold.
        EXPECT_TRUE(frame < 7 || HXAudio::voiceAmplitude > 0.01f);
    }
    voice->Stop();
    HXAudio::CheckVoiceLoudness(voice);
    EXPECT_EQ(HXAudio::voiceAmplitude, 0);
}

}  // namespace
}  // namespace headlong
