/*
 * Checks how star cards are counted from the save's records and that the list of built stages
 * agrees with the scene files on disk.
 */
#include "game/save/progress.hpp"

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "engine/content/catalog.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/engine_test.hpp"

namespace headlong {
namespace {

using Save = HXSaveManager;
using ProgressTest = EngineTest;

TEST_F(ProgressTest, OnlyTheTimesOfBuiltStagesAndTheHubsChallengeAreStarCards) {
    Save::NewGame(1);
    Save::timeRecord[1] = 6000;
    // Records from 33 onwards, and one appended beyond the usual end, must add nothing to stage
    // 1's card.
    for (int stage = 33; stage < Save::timeRecord.Count(); ++stage) Save::timeRecord[stage] = 6000;
    Save::timeRecord.push_back(6000);
    EXPECT_EQ(Save::TotalStarCards(), 1);
    Save::challengeRecord[Progress::REQUIRED_HUB_CHALLENGE] = 1;
    Save::challengeRecord[5] = 1;
    EXPECT_EQ(Save::TotalStarCards(), 2);
    // The array now ends at index 2, so counting must respect its real length. Stages 1 and 2 and
    // the challenge make 3.
    Save::timeRecord.resize(3);
    Save::timeRecord[2] = 1;
    EXPECT_EQ(Save::TotalStarCards(), 3);
}

TEST_F(ProgressTest, TheBuiltStagesAreThoseThatAStageSceneNames) {
    std::set<int> named;
    const std::regex stageID(R"(stageID: *(\d+))");
    for (const auto& file : std::filesystem::directory_iterator(Catalog::Folder() / "Scenes/Stages")) {
        std::ostringstream text;
        text << std::ifstream(file.path()).rdbuf();
        // The regex iterators point into this string, so it needs a name and must outlive the
        // loop.
        const std::string yaml = text.str();
        for (std::sregex_iterator match(yaml.begin(), yaml.end(), stageID), end; match != end; ++match)
            named.insert(std::stoi((*match)[1]));
    }
    std::set<int> built;
    // The range begins at -1 and includes MAX_STAGES, so values at the edges are tried as well.
    for (int stage = -1; stage <= Save::MAX_STAGES; ++stage) {
        if (Progress::IsBuiltStage(stage)) built.insert(stage);
    }
    EXPECT_EQ(built, named);
}

}  // namespace
}  // namespace headlong
