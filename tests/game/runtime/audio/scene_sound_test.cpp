#include "engine/audio/sound_output.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "support/stage_test.hpp"

namespace headlong {
namespace {

constexpr float kWindow = 0.5f;        ///< Seconds over which loudness is measured.
constexpr float kQuietest = 0.01f;     ///< RMS of a window of music, -40 dB.
constexpr float kLoudestMusic = 0.7f;  ///< Music leaves room for the effects over it.
constexpr float kLoudest = 0.95f;      ///< Below where the limiter starts to work.

float Peak(std::span<const float> values) {
    float peak = 0;
    for (const float value : values) peak = Max(peak, Abs(value));
    return peak;
}

float Rms(std::span<const float> values) {
    double sum = 0;
    for (const float value : values) sum += value * value;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(Max(values.size(), size_t{1}))));
}

class SceneSoundTest : public StageTest {
protected:
    /// What is heard over that many seconds of frames, in stereo.
    std::vector<float> Listen(float seconds) {
        const int frames = ToInt(seconds * framesPerSecond);
        const size_t perFrame = 2 * static_cast<size_t>(SoundOutput::kSampleRate / ToInt(framesPerSecond));
        std::vector<float> heard(perFrame * frames);
        for (int frame = 0; frame < frames; ++frame) {
            Step();
            output->Update();
            output->Mix(std::span(heard).subspan(perFrame * frame, perFrame));
        }
        return heard;
    }

    /// The RMS of the quietest window.
    static float Quietest(std::span<const float> heard) {
        const size_t window = 2 * static_cast<size_t>(kWindow * SoundOutput::kSampleRate);
        float quietest = kInfinity;
        for (size_t start = 0; start + window <= heard.size(); start += window)
            quietest = Min(quietest, Rms(heard.subspan(start, window)));
        return quietest;
    }

    std::optional<SoundOutput> output{std::in_place, SoundOutput::Target::Recording};
};

TEST_F(SceneSoundTest, AJumpAndASwingAreHeardOverTheStageMusic) {
    // The same moment twice, with and without the press: what differs is the effect alone, as mixed.
    const auto heard = [&](std::optional<KeyCode> press) {
        output.emplace(SoundOutput::Target::Recording);
        Enter("RodovaZeruri");
        Listen(3);  // Past the title card, when the hero can move.
        if (press) Tap(*press);
        return Listen(0.2f);
    };
    const std::vector<float> music = heard(std::nullopt);
    for (const KeyCode key : {KeyCode::Z, KeyCode::X}) {
        std::vector<float> effect = heard(key);
        for (size_t i = 0; i < effect.size(); ++i) effect[i] -= music[i];
        EXPECT_GT(Rms(effect), 0.5f * Rms(music)) << static_cast<int>(key);
    }
}

TEST_F(SceneSoundTest, EveryStageHubAndMenuHasMusicThatIsNeverSilentNorTooLoud) {
    for (const char* scene :
         {"RodovaZeruri", "SezirPark", "AerieMuseum", "PylonHighway", "MeetingSpot", "AdventureMenu",
          "ClassicMenu", "Tutorial1", "CaveCourse", "Cutscene_NewGame", "ContinueScreen", "CityHall"}) {
        Enter(scene);
        Listen(1);  // Past the fade in.
        const std::vector<float> heard = Listen(5);
        EXPECT_GT(Quietest(heard), kQuietest) << scene;
        EXPECT_LT(Peak(heard), kLoudestMusic) << scene;
    }
}

TEST_F(SceneSoundTest, ABarrageOfExplosionsOverTheMusicStaysBelowTheLimiter) {
    Enter("RodovaZeruri");
    Listen(1);
    std::vector<float> heard;
    for (int blast = 0; blast < 30; ++blast) {
        HXAudio::PlaySfx(HXAudio::SFX_EXPLODESMALL[blast % 3]);
        HXAudio::PlayHitSfx(HXAudio::SFX_HIT_MEDIUM);
        const std::vector<float> more = Listen(0.1f);
        heard.insert(heard.end(), more.begin(), more.end());
    }
    EXPECT_LT(Peak(heard), kLoudest);
    EXPECT_GT(Rms(heard), 2 * kQuietest);
}

}  // namespace
}  // namespace headlong
