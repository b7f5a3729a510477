#include <filesystem>
#include <map>
#include <sstream>

#include "engine/content/catalog.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/file_reading.hpp"
#include "game/hud/results/hx_results_menu.hpp"
#include "game/input/key_code_conversions.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/slot_data.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

namespace fs = std::filesystem;

/// How long the results may take to come after the last press, as the bench plays on after it.
constexpr int kFramesAfterTheLastKey = 300;

/// A stage's kept run: the stage test's keys, as `--input` reads them, and what its first line says to play.
struct KeptRun {
    std::string file;
    std::string scene;
    int hero = 0;
    std::multimap<int, std::pair<KeyCode, bool>> presses;
    int lastFrame = 0;
};

/// The bench's folder, beside the content that the program reads.
fs::path BenchFolder() {
    return fs::canonical(Catalog::Folder()).parent_path() / "bench";
}

/// The word after `option` in a kept run's first line.
std::string OptionOf(std::string_view line, std::string_view option) {
    const std::size_t at = line.find(option);
    if (at == std::string_view::npos) return {};
    std::istringstream words{std::string(line.substr(at + option.size()))};
    std::string value;
    words >> value;
    return value;
}

KeptRun Read(const std::string& name) {
    KeptRun run{.file = name};
    std::istringstream lines(ReadRegularFile(BenchFolder() / name));
    std::string first;
    std::getline(lines, first);
    run.scene = OptionOf(first, "--scene ");
    run.hero = std::stoi(OptionOf(first, "--character "));
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line.starts_with('#')) continue;
        std::istringstream words(line);
        int frame = 0;
        std::string action;
        std::string key;
        words >> frame >> action >> key;
        const std::optional<KeyCode> code = KeyCodeConversions::Find(key);
        if (!code) throw std::runtime_error(fmt::format("{}: unknown key '{}'", name, key));
        run.presses.insert({frame, {*code, action == "down"}});
        run.lastFrame = std::max(run.lastFrame, frame);
    }
    return run;
}

/// Every kept run that its first line says plays to the results, by its file's name.
std::vector<std::string> KeptStageRuns() {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(BenchFolder())) {
        if (entry.path().extension() != ".keys") continue;
        std::istringstream lines(ReadRegularFile(entry.path()));
        std::string first;
        std::getline(lines, first);
        if (first.find("the results") != std::string::npos) names.push_back(entry.path().filename().string());
    }
    std::ranges::sort(names);
    return names;
}

class KeptRunTest : public PlayerTest, public testing::WithParamInterface<std::string> {};

// The bench measures each stage on its kept run. Pressed again frame by frame as the program's `--input`
// presses them, the keys still bring the results, so that what is measured is the whole stage and its fight;
// a change to a stage that the run no longer gets through is seen here, and its test run with `HEADLONG_KEYS`
// set to the file keeps the new run.
TEST_P(KeptRunTest, ItsKeysStillPlayTheStageToTheResults) {
    const KeptRun run = Read(GetParam());
    ASSERT_FALSE(run.scene.empty()) << run.file << " names no scene";
    SlotData::character = static_cast<HXCharacterID>(run.hero);
    HXStage::DropCheckpoint();
    Load(run.scene);
    int resultsAt = -1;
    for (int frame = 1; frame <= run.lastFrame + kFramesAfterTheLastKey && resultsAt < 0; ++frame) {
        for (auto [press, end] = run.presses.equal_range(frame); press != end; ++press)
            Input::Feed::Key(press->second.first, press->second.second);
        Step();
        if (!FindAll<HXResultsMenu>().empty()) resultsAt = frame;
    }
    const Ref<StagePlayer> hero = HXStage::currentStage->GetPlayerInstance_HXPlayer();
    EXPECT_GE(resultsAt, 0) << run.file << " no longer reaches the results of " << run.scene
                            << "; the hero stands at x " << (hero ? hero->position.x : 0) << " after "
                            << run.lastFrame + kFramesAfterTheLastKey << " frames";
}

std::string FileName(const testing::TestParamInfo<std::string>& info) {
    std::string name = fs::path(info.param).stem().string();
    std::erase(name, '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Bench, KeptRunTest, testing::ValuesIn(KeptStageRuns()), FileName);

}  // namespace
}  // namespace headlong
