#include <fmt/format.h>

#include <cstdlib>
#include <fstream>

#include "game/runtime/hx_stage.hpp"
#include "support/stage_bot.hpp"

namespace headlong {
namespace {

class RodovaZeruri : public StageBot {};

/// A new player's way: hold right, jump what stands in the way, take the loops, fight BeastTwo.
/// `HEADLONG_KEYS` names a file for Zeriv's keys, which `bench/stage1.keys` keeps.

TEST_F(RodovaZeruri, EveryHeroRunsItByKeysToTheResults) {
    for (const HXCharacterID hero :
         {HXCharacterID::ZERIV, HXCharacterID::VADOD, HXCharacterID::DADAZ, HXCharacterID::RERIR}) {
        SCOPED_TRACE(fmt::format("hero {}", static_cast<int>(hero)));
        const StageRun run = PlayStage("RodovaZeruri", hero);
        EXPECT_TRUE(run.bossBeaten) << "stuck by x " << run.furthestX;
        EXPECT_TRUE(run.results);
        EXPECT_EQ(HXStage::currentStage->stageID, 1);
        EXPECT_GE(run.loops, 3);
        EXPECT_EQ(run.knockOuts, 0) << "the first stage is gentle";
        if (const char* keys = std::getenv("HEADLONG_KEYS"); keys && hero == HXCharacterID::ZERIV) {
            std::ofstream(keys) << Keys();
        }
    }
}

}  // namespace
}  // namespace headlong
