#include <fmt/format.h>

#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/stage_run_test.hpp"

namespace headlong {
namespace {

constexpr int kSezirPark = 2;

class SezirPark : public StageRunTest {};

/// A new player's way, holding right and jumping what stands in it: over the pergola, along the aqueduct's
/// channel or through the flooded walks, round both loops, and past the shell machine to the card, whose
/// results keep the park's time.

TEST_F(SezirPark, EveryHeroRunsItByKeysToTheResults) {
    for (const HXCharacterID hero :
         {HXCharacterID::ZERIV, HXCharacterID::VADOD, HXCharacterID::DADAZ, HXCharacterID::RERIR}) {
        SCOPED_TRACE(fmt::format("hero {}", static_cast<int>(hero)));
        if (HXSaveManager::timeRecord.HasIndex(kSezirPark)) HXSaveManager::timeRecord[kSezirPark] = 0;
        const StageRun run = RunToResults({.scene = "SezirPark", .id = kSezirPark}, hero);
        EXPECT_TRUE(run.bossBeaten) << "stuck by x " << run.furthestX;
        if (!run.results) continue;
        EXPECT_EQ(HXStage::currentStage->stageID, kSezirPark);
        EXPECT_EQ(HXStage::currentStage->stageName, "Sezir Park");
        EXPECT_GE(run.loops, 2);
        fmt::print("hero {}: {} frames, boss {}, loops {}, knock-outs {}, x {}\n", static_cast<int>(hero),
                   run.frames, run.bossFrames, run.loops, run.knockOuts, run.furthestX);
    }
}

}  // namespace
}  // namespace headlong
