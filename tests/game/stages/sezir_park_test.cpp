#include <fmt/format.h>

#include <cstdlib>
#include <fstream>

#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/stage_bot.hpp"

namespace headlong {
namespace {

constexpr int kSezirPark = 2;

class SezirPark : public StageBot {};

/// A new player's way, holding right and jumping what stands in it: over the pergola, along the aqueduct's
/// channel or through the flooded walks, round both loops, and past the shell machine to the card, whose
/// results keep the park's time. `HEADLONG_KEYS` names a file for Zeriv's keys.

TEST_F(SezirPark, EveryHeroRunsItByKeysToTheResults) {
    for (const HXCharacterID hero :
         {HXCharacterID::ZERIV, HXCharacterID::VADOD, HXCharacterID::DADAZ, HXCharacterID::RERIR}) {
        SCOPED_TRACE(fmt::format("hero {}", static_cast<int>(hero)));
        if (HXSaveManager::timeRecord.HasIndex(kSezirPark)) HXSaveManager::timeRecord[kSezirPark] = 0;
        const StageRun run = PlayStage("SezirPark", hero);
        EXPECT_TRUE(run.bossBeaten) << "stuck by x " << run.furthestX;
        EXPECT_TRUE(run.results);
        EXPECT_EQ(HXStage::currentStage->stageID, kSezirPark);
        EXPECT_EQ(HXStage::currentStage->stageName, "Sezir Park");
        EXPECT_GE(run.loops, 2);
        StepUntil([] { return HXSaveManager::timeRecord[kSezirPark] != 0; }, 600);
        EXPECT_NE(HXSaveManager::timeRecord[kSezirPark], 0);
        fmt::print("hero {}: {} frames, boss {}, loops {}, knock-outs {}, x {}\n", static_cast<int>(hero),
                   run.frames, run.bossFrames, run.loops, run.knockOuts, run.furthestX);
        if (const char* keys = std::getenv("HEADLONG_KEYS"); keys && hero == HXCharacterID::ZERIV) {
            std::ofstream(keys) << Keys();
        }
    }
}

}  // namespace
}  // namespace headlong
