#include <fmt/format.h>

#include "game/runtime/hx_stage.hpp"
#include "support/stage_run_test.hpp"

namespace headlong {
namespace {

constexpr int kRodovaZeruri = 1;

class RodovaZeruri : public StageRunTest {};

/// A new player's way: hold right, jump what stands in the way, take the loops, fight BeastTwo. Zeriv's keys
/// are `bench/stage1.keys`.

TEST_F(RodovaZeruri, EveryHeroRunsItByKeysToTheResults) {
    for (const HXCharacterID hero :
         {HXCharacterID::ZERIV, HXCharacterID::VADOD, HXCharacterID::DADAZ, HXCharacterID::RERIR}) {
        SCOPED_TRACE(fmt::format("hero {}", static_cast<int>(hero)));
        const StageRun run = RunToResults({.scene = "RodovaZeruri", .id = kRodovaZeruri}, hero);
        EXPECT_TRUE(run.bossBeaten) << "stuck by x " << run.furthestX;
        if (!run.results) continue;
        EXPECT_EQ(HXStage::currentStage->stageID, kRodovaZeruri);
        EXPECT_GE(run.loops, 3);
        EXPECT_EQ(run.knockOuts, 0) << "the first stage is gentle";
    }
}

}  // namespace
}  // namespace headlong
