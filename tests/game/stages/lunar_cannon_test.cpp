#include <cstdlib>
#include <fstream>

#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/stage_bot.hpp"

namespace headlong {
namespace {

constexpr int kLunarCannon = 28;

class LunarCannonTest : public StageBot, public testing::WithParamInterface<HXCharacterID> {};

// The hero runs the crater's rim, rides the lifts down to the breech and beats Lunar Command at its console,
// whose card brings the results, kept as the cannon's own and raising its story flag, within three minutes.
TEST_P(LunarCannonTest, TheHeroRidesDownToTheBreechAndReachesTheResults) {
    const StageRun run = PlayStage("LunarCannon", GetParam());
    ASSERT_TRUE(run.results) << "stuck by x " << run.furthestX << " after " << run.knockOuts << " knock-outs";
    EXPECT_EQ(HXStage::currentStage->stageName, HXSaveManager::GetStageName(kLunarCannon));
    StepUntil([] { return HXSaveManager::timeRecord[kLunarCannon] > 0; });
    EXPECT_GT(HXSaveManager::timeRecord[kLunarCannon], 0);
    EXPECT_LT(HXSaveManager::timeRecord[kLunarCannon], 3 * 60 * 100) << "in hundredths";
    EXPECT_GE(HXSaveManager::storyFlag[HXSaveManager::GetStoryFlag(kLunarCannon)], 1);
    if (const char* keys = std::getenv("HEADLONG_KEYS"); keys && GetParam() == HXCharacterID::ZERIV)
        std::ofstream(keys) << Keys();
    RecordProperty("seconds", run.frames / 60);
    RecordProperty("knockOuts", run.knockOuts);
}

std::string HeroName(const testing::TestParamInfo<HXCharacterID>& hero) {
    constexpr std::string_view kNames[] = {"Zeriv", "Vadod", "VadodOnTheBike", "Dadaz", "Rerir"};
    return std::string(kNames[static_cast<int>(hero.param)]);
}

INSTANTIATE_TEST_SUITE_P(EveryHero, LunarCannonTest,
                         testing::Values(HXCharacterID::ZERIV, HXCharacterID::VADOD, HXCharacterID::DIZIRADAV,
                                         HXCharacterID::DADAZ, HXCharacterID::RERIR),
                         HeroName);

}  // namespace
}  // namespace headlong
