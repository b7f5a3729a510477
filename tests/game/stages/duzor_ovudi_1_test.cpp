#include <cstdlib>
#include <fstream>

#include "support/stage_bot.hpp"

namespace headlong {
namespace {

constexpr float kCisternPool = 12100;  ///< Where the pool under the water machine begins.

class DuzorOvudi1Test : public StageBot, public testing::WithParamInterface<HXCharacterID> {};

// The hero runs the opera by keys alone: across the front, over the plates or through the dressing rooms,
// and through the flooded undercroft past the machine's ambushes and over the drums, into the cistern's pool.
TEST_P(DuzorOvudi1Test, TheHeroRunsTheOperaIntoTheCistern) {
    const StageRun run = PlayStage("DuzorOvudi1", GetParam(), 60 * 60 * 3);
    EXPECT_GT(run.furthestX, kCisternPool) << "after " << run.frames << " lives lost " << run.knockOuts;
    // `HEADLONG_KEYS` names a file for Zeriv's keys, which the bench keeps for measuring the stage.
    if (const char* keys = std::getenv("HEADLONG_KEYS"); keys && GetParam() == HXCharacterID::ZERIV)
        std::ofstream(keys) << Keys();
}

std::string HeroName(const testing::TestParamInfo<HXCharacterID>& hero) {
    constexpr std::string_view kNames[] = {"Zeriv", "Vadod", "VadodOnTheBike", "Dadaz", "Rerir"};
    return std::string(kNames[static_cast<int>(hero.param)]);
}

INSTANTIATE_TEST_SUITE_P(EveryHero, DuzorOvudi1Test,
                         testing::Values(HXCharacterID::ZERIV, HXCharacterID::VADOD, HXCharacterID::DIZIRADAV,
                                         HXCharacterID::DADAZ, HXCharacterID::RERIR),
                         HeroName);

}  // namespace
}  // namespace headlong
