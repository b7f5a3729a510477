#include <fmt/format.h>

#include <cstdlib>
#include <fstream>

#include "game/runtime/hx_stage.hpp"
#include "support/stage_bot.hpp"

namespace headlong {
namespace {

class SezirPark : public StageBot {};

TEST_F(SezirPark, EveryHeroRunsItByKeysToTheResults) {
    for (const HXCharacterID hero :
         {HXCharacterID::ZERIV, HXCharacterID::VADOD, HXCharacterID::DADAZ, HXCharacterID::RERIR}) {
        SCOPED_TRACE(fmt::format("hero {}", static_cast<int>(hero)));
        const StageRun run = PlayStage("SezirPark", hero);
        EXPECT_TRUE(run.bossBeaten) << "stuck by x " << run.furthestX;
        EXPECT_TRUE(run.results);
        EXPECT_EQ(HXStage::currentStage->stageID, 2);
        EXPECT_EQ(HXStage::currentStage->stageName, "Sezir Park");
        EXPECT_GE(run.loops, 2);
        fmt::print("hero {}: {} frames, boss {}, loops {}, knock-outs {}, x {}\n", static_cast<int>(hero),
                   run.frames, run.bossFrames, run.loops, run.knockOuts, run.furthestX);
        if (const char* keys = std::getenv("HEADLONG_KEYS"); keys && hero == HXCharacterID::ZERIV) {
            std::ofstream(keys) << Keys();
        }
    }
}

}  // namespace
}  // namespace headlong
