#include <cstdlib>
#include <fstream>

#include <fmt/format.h>

#include "engine/base/enum.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/stage_bot.hpp"

namespace headlong {
namespace {

constexpr int kDuzorOvudi2 = 12;
constexpr int kAuditorium = 13;

struct OperaStage {
    std::string_view scene;
    int id;
};

class OperaStageTest : public StageBot,
                       public testing::WithParamInterface<std::tuple<OperaStage, HXCharacterID>> {};

// The hero runs each stage by keys alone: backstage down the shaft plugs, under the rising curtain and past
// BeastTwo; through the great hall to its arena. The results keep the stage's time and raise its flag.
TEST_P(OperaStageTest, TheHeroRunsTheStageAndReachesTheResults) {
    const auto [stage, hero] = GetParam();
    const StageRun run = PlayStage(stage.scene, hero);
    ASSERT_TRUE(run.results) << "stuck by x " << run.furthestX;
    EXPECT_EQ(HXStage::currentStage->stageName, HXSaveManager::GetStageName(stage.id));
    StepUntil([&] { return HXSaveManager::timeRecord[stage.id] > 0; });
    EXPECT_GE(HXSaveManager::storyFlag[HXSaveManager::GetStoryFlag(stage.id)], 1);
    // `HEADLONG_KEYS` names a file for Zeriv's keys, which the bench keeps for measuring the stage.
    if (const char* keys = std::getenv("HEADLONG_KEYS"); keys && hero == HXCharacterID::ZERIV)
        std::ofstream(keys) << Keys();
    RecordProperty("seconds", run.frames / 60);
}

std::string Name(const testing::TestParamInfo<std::tuple<OperaStage, HXCharacterID>>& info) {
    const auto [stage, hero] = info.param;
    return fmt::format("{}{}", stage.scene, NameOf(hero));
}

INSTANTIATE_TEST_SUITE_P(EveryHero, OperaStageTest,
                         testing::Combine(testing::Values(OperaStage{"DuzorOvudi2", kDuzorOvudi2},
                                                          OperaStage{"Auditorium", kAuditorium}),
                                          testing::Values(HXCharacterID::ZERIV, HXCharacterID::VADOD,
                                                          HXCharacterID::DIZIRADAV, HXCharacterID::DADAZ,
                                                          HXCharacterID::RERIR)),
                         Name);

}  // namespace
}  // namespace headlong
