#include <fmt/ranges.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <span>

#include "engine/scene/scenes.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/allocation_counter.hpp"
#include "support/stage_test.hpp"

namespace headlong {
namespace {

constexpr std::int64_t kKilobyte = 1 << 10;
constexpr std::int64_t kMegabyte = 1 << 20;

/// What `new` holds, and what the process holds in memory, which also counts the C libraries.
struct MemoryUse {
    std::int64_t liveBytes = AllocationCounter::LiveBytes();
    std::int64_t residentBytes = [] {
        std::int64_t pages = 0;
        std::int64_t resident = 0;
        std::ifstream("/proc/self/statm") >> pages >> resident;
        return resident * sysconf(_SC_PAGESIZE);
    }();
};

std::string Describe(const std::vector<MemoryUse>& samples) {
    std::vector<std::string> kilobytes;
    for (const MemoryUse& sample : samples)
        kilobytes.push_back(
            fmt::format("{}/{}", sample.liveBytes / kKilobyte, sample.residentBytes / kKilobyte));
    return fmt::format("live/resident KB at each sample: {}", fmt::join(kilobytes, " "));
}

#ifdef __SANITIZE_ADDRESS__
// The address sanitizer holds freed memory back for a while, so the process grows with all that is freed.
constexpr bool kResidentMemoryCounts = false;
#else
constexpr bool kResidentMemoryCounts = true;
#endif

/// Once the first samples have filled the caches, no later one may hold more than the last of those and a
/// little slack.
void ExpectFlat(const std::vector<MemoryUse>& samples, size_t warmUp, std::int64_t liveSlack,
                std::int64_t residentSlack) {
    ASSERT_GT(samples.size(), warmUp);
    const MemoryUse& settled = samples[warmUp - 1];
    const auto most = [&](auto MemoryUse::*measure) {
        return std::ranges::max(std::span(samples).subspan(warmUp), {}, measure).*measure;
    };
    EXPECT_LE(most(&MemoryUse::liveBytes), settled.liveBytes + liveSlack) << Describe(samples);
    if (kResidentMemoryCounts) {
        EXPECT_LE(most(&MemoryUse::residentBytes), settled.residentBytes + residentSlack)
            << Describe(samples);
    }
}

class MemoryTest : public StageTest {
protected:
    MemoryTest() {
        HXSaveManager::NewGame(0);
        HXSaveManager::gameMode = HXGameMode::DEMO;
    }

    /// Leaves out what the fixture itself keeps of the run.
    MemoryUse Sample() {
        std::vector<std::string>().swap(soundsPlayed);
        std::vector<log::Capture::Line>().swap(logged.lines);
        return {};
    }
};

TEST_F(MemoryTest, IsFlatOverTwoHundredSceneChanges) {
    constexpr int kChanges = 200;
    constexpr int kFramesInEach = 20;
    // Scenes spread evenly over the game's, few enough that the changes go round them four times.
    constexpr size_t kMostScenes = kChanges / 4;
    const std::vector<std::string> every = Scenes::Names();
    std::vector<std::string> scenes;
    for (size_t i = 0; i < Min(every.size(), kMostScenes); ++i)
        scenes.push_back(every[i * every.size() / Min(every.size(), kMostScenes)]);
    std::vector<MemoryUse> afterEachRound;
    for (int change = 0; change < kChanges; ++change) {
        Load(scenes[change % scenes.size()]);
        Step(kFramesInEach);
        if ((change + 1) % scenes.size() == 0) afterEachRound.push_back(Sample());
    }
    ExpectFlat(afterEachRound, 1, 256 * kKilobyte, 8 * kMegabyte);
}

TEST_F(MemoryTest, IsFlatOverAnHourInOneStage) {
    // At the lowest frame rate an hour takes the fewest frames, and every tick of game time still runs.
    framesPerSecond = 15;
    HXSaveManager::assistRevive =
        1;  // a hero who falls comes back without losing a life, for as long as it takes
    constexpr int kMinutes = 60;
    Enter("EnemyCourse");
    std::vector<MemoryUse> eachMinute;
    Hold(KeyCode::RightArrow);
    for (int minute = 0; minute < kMinutes; ++minute) {
        for (int second = 0; second < 60; ++second) {
            // Run one way and the other, jumping and attacking, so that enemies, shots and effects come and
            // go.
            if (second % 20 == 0) {
                Release(second % 40 == 0 ? KeyCode::LeftArrow : KeyCode::RightArrow);
                Hold(second % 40 == 0 ? KeyCode::RightArrow : KeyCode::LeftArrow);
            }
            Tap(second % 3 == 0 ? KeyCode::Z : KeyCode::X);
            StepSeconds(1 - 1 / framesPerSecond);
        }
        eachMinute.push_back(Sample());
    }
    ExpectFlat(eachMinute, 5, 64 * kKilobyte, 4 * kMegabyte);
}

}  // namespace
}  // namespace headlong
