#include <cstdlib>
#include <fstream>

#include "game/boss_forms/blood_moon/dizuz_blood_moon.hpp"
#include "game/boss_forms/intro/armored_dizuz.hpp"
#include "game/gimmicks/spawners/beacon.hpp"
#include "game/rivals/dizuz/player_boss_dizuz.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/save/run_state.hpp"
#include "support/stage_bot.hpp"
#include "support/test_striker.hpp"

namespace headlong {
namespace {

constexpr int kDizuz = 29;
/// A first run's length on the stage clock, which stops while a story scene plays: at most three minutes.
constexpr int kFirstRunClock = 180 * 100;

class DizuzTest : public StageBot, public testing::WithParamInterface<HXCharacterID> {};

// The hero runs the sanctuary by keys alone, beats Dizuz in her bigger rage in the forecourt, and then her
// armoured intro, the Blood Moon, the Blue Moon and the armour on the terrace, whose card brings the results
// within three minutes on the clock. The stage raises no story flag.
TEST_P(DizuzTest, TheHeroRunsTheSanctuaryThroughTheRageAndTheFormsToTheResults) {
    const StageRun run = PlayStage("Dizuz", GetParam());
    ASSERT_TRUE(run.results) << "stuck by x " << run.furthestX << " after " << run.knockOuts << " knock-outs";
    EXPECT_EQ(HXStage::currentStage->stageName, HXSaveManager::GetStageName(kDizuz));
    StepUntil([] { return HXSaveManager::timeRecord[kDizuz] > 0; });
    EXPECT_GT(HXSaveManager::timeRecord[kDizuz], 0);
    EXPECT_LT(HXSaveManager::timeRecord[kDizuz], kFirstRunClock);
    EXPECT_EQ(HXSaveManager::GetStoryFlag(kDizuz), 0);
    // `HEADLONG_KEYS` names a file for Zeriv's keys, which the bench keeps for measuring the stage.
    if (const char* keys = std::getenv("HEADLONG_KEYS"); keys && GetParam() == HXCharacterID::ZERIV)
        std::ofstream(keys) << Keys();
    RecordProperty("seconds", run.frames / 60);
    RecordProperty("clock", HXSaveManager::timeRecord[kDizuz] / 100);
}

std::string HeroName(const testing::TestParamInfo<HXCharacterID>& hero) {
    constexpr std::string_view kNames[] = {"Zeriv", "Vadod", "VadodOnTheBike", "Dadaz", "Rerir"};
    return std::string(kNames[static_cast<int>(hero.param)]);
}

INSTANTIATE_TEST_SUITE_P(EveryHero, DizuzTest,
                         testing::Values(HXCharacterID::ZERIV, HXCharacterID::VADOD, HXCharacterID::DIZIRADAV,
                                         HXCharacterID::DADAZ, HXCharacterID::RERIR),
                         HeroName);

}  // namespace
}  // namespace headlong
