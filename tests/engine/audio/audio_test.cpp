/*
 * Checks audio from both ends: what a source reports as the engine steps, and what the samples of
 * a clip or the mixed output sound like. Sound is judged by two measures, the peak for loudness
 * and the count of rising zero crossings for pitch. Tests of the output call Update to pass on the
 * state of the sources and then Mix to get stereo samples, without an audio device being heard.
 * Others define sounds and music in YAML and read the clips directly.
 */
#include <sndfile.h>

#include <fstream>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/sound_output.hpp"
#include "engine/content/catalog.hpp"
#include "engine/scene/time.hpp"
#include "support/engine_test.hpp"

namespace headlong {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr int kRate = 44100;

float Peak(std::span<const float> values) {
    float peak = 0;
    for (const float value : values) peak = Max(peak, Abs(value));
    return peak;
}

float Frequency(std::span<const float> values, size_t channels = 1) {
    float rises = 0;
    // Compares values of the first channel only, as i moves by whole frames. A stretch of 0.1 s
    // has 4410 frames, so 50 rises give 500 Hz and one rise more or less shifts the result by 10
    // Hz; tolerances have to allow for that. Silence has no rises and gives 0.
    for (size_t i = channels; i < values.size(); i += channels)
        rises += values[i - channels] < 0 && values[i] >= 0;
    return rises * kRate / static_cast<float>(values.size() / channels);
}

std::vector<float> Stretch(const AudioClip& clip, float from, float seconds) {
    std::vector<float> values(ToInt(seconds * kRate));
    clip.ReadSamples(values, ToInt(from * kRate));
    return values;
}

class AudioTest : public EngineTest {
protected:
    AudioTest() {
        Define("sounds: {Test Hum: {pitch: [500], length: 1, decay: 0, release: 0}}");
        source = Place<AudioSource>("AudioSource: {clip: Test Hum}");
    }

    Ref<AudioSource> source;
};

TEST_F(AudioTest, ASourceFollowsUnscaledTimeAndItsPitchWithoutMakingSamples) {
    Time::timeScale = 0;
    source->pitch = 2;
    source->Play();
    // At a pitch of 2 the one-second clip takes half a second, or 30 steps. Looped, 45 steps play
    // 1.5 seconds, which leaves the position at 0.5.
    EXPECT_NEAR(StepUntil([&] { return !source->IsPlaying(); }), 30, 1);

    source->loop = true;
    source->Play();
    Step(45);
    EXPECT_NEAR(source->Position(), 0.5f, 1e-3f);
    EXPECT_FALSE(source->clip->IsLoaded());

    source->object->SetActive(false);
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, PlayStartsFromAFreshSeekAlsoWhileItIsPlaying) {
    source->Play();
    Step(6);
    source->Seek(0.5f);
    source->Play();
    EXPECT_EQ(source->Position(), 0.5f);

    Step();
    // The seek was used up by the Play before, so this one starts from 0.
    source->Play();
    EXPECT_EQ(source->Position(), 0);
}

TEST_F(AudioTest, AOneShotDuringAPauseLeavesTheRestPaused) {
    source->Play();
    Step(30);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    // The paused clip does not count as playing, so the wait is for the one-shot alone, a full 60
    // steps. Resume then plays the half that was left, and once that has ended a further Resume
    // starts nothing.
    source->PlayOneShot(source->clip);
    EXPECT_NEAR(StepUntil([&] { return !source->IsPlaying(); }), 60, 1);

    source->Resume();
    EXPECT_NEAR(StepUntil([&] { return !source->IsPlaying(); }), 30, 1);
    source->Resume();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, AOneShotStartedTwiceInAFrameByTwoSourcesIsHeardOnce) {
    SoundOutput output(SoundOutput::Target::Recording);
    const Ref<AudioSource> other = Place<AudioSource>("AudioSource: ");
    Step();
    const auto listen = [&] {
        Step();
        output.Update();
        std::vector<float> stereo(2 * kRate / 60);
        output.Mix(stereo);
        return Peak(stereo);
    };
    source->PlayOneShot(source->clip);
    const float once = listen();
    Step(70);  // Until it has ended.
    source->PlayOneShot(source->clip);
    other->PlayOneShot(source->clip);
    // Two copies in step with each other would add up to about twice the peak.
    EXPECT_NEAR(listen(), once, 0.01f);
}

TEST_F(AudioTest, TheDeviceFollowsPitchVolumePauseAndDestruction) {
    SoundOutput output(SoundOutput::Target::Memory);
    const auto listen = [&] {
        std::vector<float> stereo(2 * kRate / 10);
        output.Update();
        output.Mix(stereo);  // Changes are eased in.
        output.Mix(stereo);
        return stereo;
    };
    // The output does not wait for a clip's samples, so they are made beforehand. Looping keeps
    // the one-second clip from running out over the repeated 0.2 s of mixing.
    source->clip->AllSamples();
    source->loop = true;
    source->Play();
    const std::vector<float> plain = listen();
    EXPECT_NEAR(Frequency(plain, 2), 500, 15);

    source->pitch = 2;
    source->volume = 0.5f;
    const std::vector<float> changed = listen();
    EXPECT_NEAR(Frequency(changed, 2), 1000, 15);
    EXPECT_NEAR(Peak(changed) / Peak(plain), 0.5f, 0.05f);

    source->Pause();
    EXPECT_LT(Peak(listen()), 1e-3f);
    source->Resume();
    EXPECT_GT(Peak(listen()), 0.05f);
    Destroy(source->object);
    Step();
    EXPECT_LT(Peak(listen()), 1e-3f);
}

TEST_F(AudioTest, TheDeviceNeverWaitsForAClip) {
    std::promise<void> permission;
    const auto slow = MakeAsset<AudioClip>("Slow", AudioClip::Format{.frames = kRate}, [&] {
        // If Update waited for the samples, it would get them after five seconds and the check of
        // IsLoaded would fail instead of the test hanging. A promise gives out its future only
        // once, so this function must not run twice.
        permission.get_future().wait_for(std::chrono::seconds(5));
        return AudioClip::Samples(kRate, 10000);
    });
    SoundOutput output(SoundOutput::Target::Memory);
    source->PlayOneShot(slow);
    output.Update();
    EXPECT_FALSE(slow->IsLoaded());

    permission.set_value();
    slow->AllSamples();
    output.Update();
    std::vector<float> stereo(2048);
    output.Mix(stereo);
    EXPECT_GT(Peak(stereo), 0.1f);
}

TEST_F(AudioTest, MusicPlaysItsNotesRestsAndShifts) {
    Define(R"(
instruments: {Test Organ: {decay: 0}}
music:
  Test Tune: {tempo: 60, beats: 6, tracks: [{instrument: Test Organ, step: 1, notes: A4 - ., shifts: [0, 12]}]}
  Test Typo: {tempo: 60, beats: 1, tracks: [{instrument: Test Organ, notes: H4}]})");
    const AudioClip& tune = *FindAsset<AudioClip>("Test Tune");
    EXPECT_EQ(tune.Length(), 6);
    // At a tempo of 60 a beat is a second. The dash holds A4 through the second beat, the dot is a
    // rest from 2 to 3, and the second shift repeats the three steps 12 semitones up, at 880 Hz.
    EXPECT_NEAR(Frequency(Stretch(tune, 0.5f, 1)), 440, 2);
    EXPECT_EQ(Peak(Stretch(tune, 2, 0.9f)), 0);
    EXPECT_NEAR(Frequency(Stretch(tune, 3.5f, 1)), 880, 2);

    EXPECT_FALSE(FindAsset<AudioClip>("Test Typo"));
    EXPECT_THAT(TakeFaults(), ElementsAre(HasSubstr("'H4' is no note")));
}

TEST_F(AudioTest, ANoteThatStartsABarIsPlayedStrongerThanOneOnTheBeatOrBetween) {
    Define(R"(
instruments: {Test Organ: {decay: 0}}
music: {Test Waltz: {tempo: 60, beats: 4, bar: 3, tracks: [{instrument: Test Organ, step: 0.5, notes: A4 - A4 - A4 A4 A4 -}]}})");
    const AudioClip& waltz = *FindAsset<AudioClip>("Test Waltz");
    // Half-beat steps put the notes at 0, 1, 2, 2.5 and 3 seconds. With bars of three beats, 0 and
    // 3 start a bar, 1 is on a beat and 2.5 lies between. The window from 0.1 to 0.4 s after a
    // start stays inside even the shortest note.
    const auto level = [&](float second) { return Peak(Stretch(waltz, second + 0.1f, 0.3f)); };
    EXPECT_NEAR(level(1) / level(0), 0.9f, 0.01f);
    EXPECT_NEAR(level(2.5f) / level(0), 0.8f, 0.01f);
    EXPECT_NEAR(level(3) / level(0), 1, 0.01f);
}

TEST_F(AudioTest, AHallFillsTheRestAfterANoteAndDiesAway) {
    Define(R"(
instruments: {Test Organ: {decay: 0}}
music: {Test Hall: {tempo: 60, beats: 6, reverb: 0.5, tracks: [{instrument: Test Organ, step: 1, notes: A4 . . . . .}]}})");
    const AudioClip& tune = *FindAsset<AudioClip>("Test Hall");
    const float note = Peak(Stretch(tune, 0.2f, 0.5f));
    EXPECT_GT(Peak(Stretch(tune, 1.1f, 0.3f)), note * 0.05f);
    EXPECT_LT(Peak(Stretch(tune, 4, 1)), note * 0.01f);
}

TEST_F(AudioTest, AVariantIsHeardAtItsOwnPitchLengthAndVolume) {
    Define("sounds: {Test High: {like: Test Hum, transpose: 12, volume: 0.5}}");
    const Asset<AudioClip> high = FindAsset<AudioClip>("Test High");
    // Twelve semitones up doubles the pitch and so halves the length, from 1 s to 0.5 s and from
    // 500 Hz to 1000.
    EXPECT_EQ(high->Length(), 0.5f);
    EXPECT_NEAR(Peak(Stretch(*high, 0, 0.5f)) / Peak(Stretch(*source->clip, 0, 0.5f)), 0.5f, 0.01f);

    SoundOutput output(SoundOutput::Target::Memory);
    source->PlayOneShot(high);
    output.Update();
    std::vector<float> stereo(2 * kRate / 5);
    output.Mix(stereo);
    EXPECT_NEAR(Frequency(stereo, 2), 1000, 15);
}

TEST_F(AudioTest, SpeechShapesEachSyllableInTurn) {
    Define("sounds: {Test Words: {say: u a s, pitch: [120], length: 1.5}}");
    const AudioClip& words = *FindAsset<AudioClip>("Test Words");
    // Three syllables share 1.5 seconds, half a second each, and every window lies within one of
    // them. The pitch is the same throughout, so the differing counts of crossings come from the
    // shape of the sounds.
    const float closedVowel = Frequency(Stretch(words, 0.1f, 0.3f));
    const float openVowel = Frequency(Stretch(words, 0.6f, 0.3f));
    EXPECT_GT(openVowel, closedVowel + 100);
    EXPECT_GT(Frequency(Stretch(words, 1.03f, 0.03f)), 4000);
}

TEST_F(AudioTest, MistakesInVariantsAndSpeechAreReported) {
    for (const auto& [sound, message] : {
             std::pair("Test Circle: {like: Test Circle}", "made from itself"),
             std::pair("Test Shrill: {like: Test Hum, transpose: 99}", "two octaves"),
             std::pair("Test Cough: {say: ax, pitch: [200], length: 1}", "'x' cannot be said"),
             std::pair("Test Mute: {say: '', pitch: [200], length: 1}", "needs a syllable"),
         }) {
        const std::string line = sound;
        Define("sounds: {" + line + "}");
        EXPECT_FALSE(FindAsset<AudioClip>(line.substr(0, line.find(':'))));
        EXPECT_THAT(TakeFaults(), ElementsAre(HasSubstr(message)));
    }
}

TEST_F(AudioTest, ARecordingReplacesTheDescriptionAndABrokenOneIsReported) {
    const TemporaryFolder content;
    // The descriptions say 2 seconds and the recordings written below last 0.5, so the length
    // tells which of them was used.
    std::ofstream(content.Path() / "sounds.yaml") << "sounds: {Wav: {length: 2}, Ogg: {length: 2}}";
    std::ofstream(content.Path() / "Broken.wav") << "RIFF";
    const std::vector<float> hum = Stretch(*source->clip, 0, 0.5f);
    for (const auto& [file, format] : {std::pair("Wav.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16),
                                       std::pair("Ogg.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS)}) {
        SF_INFO info{.samplerate = kRate, .channels = 1, .format = format};
        SNDFILE* recording = sf_open((content.Path() / file).c_str(), SFM_WRITE, &info);
        sf_write_float(recording, hum.data(), std::ssize(hum));
        sf_close(recording);
    }
    // Opened only after sf_close has completed the files; hum was read beforehand, while the
    // fixture's own sound was still at hand.
    Catalog::Open(content.Path());

    for (const char* name : {"Wav", "Ogg"}) {
        EXPECT_EQ(FindAsset<AudioClip>(name)->Length(), 0.5f) << name;
        EXPECT_NEAR(Frequency(Stretch(*FindAsset<AudioClip>(name), 0.1f, 0.2f)), 500, 10) << name;
    }
    EXPECT_FALSE(FindAsset<AudioClip>("Broken"));
    EXPECT_THAT(TakeFaults(), ElementsAre(HasSubstr("Broken.wav")));
}

TEST_F(AudioTest, EverySoundOfTheGameIsAudibleAndNotOverdriven) {
    for (const std::string& name : Catalog::Names<AudioClip>()) {
        const AudioClip& clip = *FindAsset<AudioClip>(name);
        const float peak = Peak(Stretch(clip, 0, clip.Length()));
        // The message names the clip, and EXPECT lets the loop go on, so one run lists every sound
        // outside the limits.
        EXPECT_TRUE(peak > 0.05f && peak < 0.95f) << name << " peaks at " << peak;
    }
}

}  // namespace
}  // namespace headlong
