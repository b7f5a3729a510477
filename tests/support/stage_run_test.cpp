/*
 * Plays one stage with the bot, then checks what its results left in the save data. The checks run
 * only once the results are reached, and the run's figures are recorded as test properties at the
 * end.
 */
#include "support/stage_run_test.hpp"

#include <cstdlib>
#include <fstream>

#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

using Save = HXSaveManager;

/// A fatal failure, which the caller sees as `HasFatalFailure()`, for a run that never reached its results.
void AssertResults(const StageRun& run) {
    ASSERT_TRUE(run.results) << "stuck by x " << run.furthestX << " after " << run.frames << " frames, "
                             << run.knockOuts << " knock-outs" << (run.bossBeaten ? ", the boss beaten" : "");
}

}  // namespace

StageRun StageRunTest::RunToResults(const StageToRun& stage, HXCharacterID hero) {
    const StageRun run = PlayStage(stage.scene, hero, stage.frameLimit);
    AssertResults(run);
    // A fatal assertion leaves only the helper that made it, so the failure is passed on here,
    // before the stage and its record are read.
    if (HasFatalFailure()) return run;
    EXPECT_EQ(HXStage::currentStage->stageName, Save::GetStageName(stage.id));
    // The time may not be kept yet as the run returns, so the game is stepped on until it is.
    StepUntil([&] { return Save::timeRecord[stage.id] > 0; });
    EXPECT_GT(Save::timeRecord[stage.id], 0) << "the results keep no time for " << stage.scene;
    if (stage.clockLimit > 0) {
        EXPECT_LT(Save::timeRecord[stage.id], stage.clockLimit) << "in hundredths of a second";
    }
    // Flag 0 stands for a stage without one.
    if (const int flag = Save::GetStoryFlag(stage.id); flag != 0) {
        EXPECT_GE(Save::storyFlag[flag], 1) << "the results raise the stage's flag";
    }
    // Opening the file empties it, so a later run as Zeriv replaces the keys of an earlier one.
    if (const char* keys = std::getenv("HEADLONG_KEYS"); keys && hero == HXCharacterID::ZERIV)
        std::ofstream(keys) << "# " << stage.scene << " from its start to the results, as Zeriv: --scene "
                            << stage.scene << " --character 0 --seed 1 --fps 60\n"
                            << Keys();
    // Frames count 60 to the second and the clock 100: 5400 frames are recorded as 90.
    RecordProperty("seconds", run.frames / 60);
    RecordProperty("bossSeconds", run.bossFrames / 60);
    RecordProperty("clock", Save::timeRecord[stage.id] / 100);
    RecordProperty("knockOuts", run.knockOuts);
    return run;
}

std::string HeroName(const testing::TestParamInfo<HXCharacterID>& hero) {
    // Indexed by the hero's enum value, so the names must keep the enumerators' order.
    constexpr std::string_view kNames[] = {"Zeriv", "Vadod", "VadodOnTheBike", "Dadaz", "Rerir"};
    return std::string(kNames[static_cast<int>(hero.param)]);
}

}  // namespace headlong
