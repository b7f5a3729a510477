#include <cstdlib>
#include <fstream>

#include "engine/scene/world.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/stage_objects/pc/pc_background_attack.hpp"
#include "support/stage_bot.hpp"

namespace headlong {
namespace {

constexpr int kPalaceCourtyard = 14;

class PalaceCourtyardTest : public StageBot, public testing::WithParamInterface<HXCharacterID> {};

// The hero runs the gardens by keys alone, past the fountain heads, through the serpent's lawn once its gate
// has burst and the battle in the subway, to the palace court, where Dizuz's knock-out brings the results,
// which are kept as the courtyard's own and raise its story flag.
TEST_P(PalaceCourtyardTest, TheHeroRunsTheGardensAndReachesTheResults) {
    const StageRun run = PlayStage("PalaceCourtyard", GetParam());
    ASSERT_TRUE(run.results) << "stuck by x " << run.furthestX << " after " << run.knockOuts << " knock-outs";
    EXPECT_EQ(HXStage::currentStage->stageName, HXSaveManager::GetStageName(kPalaceCourtyard));
    StepUntil([] { return HXSaveManager::timeRecord[kPalaceCourtyard] > 0; });
    EXPECT_GT(HXSaveManager::timeRecord[kPalaceCourtyard], 0);
    EXPECT_GE(HXSaveManager::storyFlag[HXSaveManager::GetStoryFlag(kPalaceCourtyard)], 1);
    // `HEADLONG_KEYS` names a file for Zeriv's keys, which the bench keeps for measuring the stage.
    if (const char* keys = std::getenv("HEADLONG_KEYS"); keys && GetParam() == HXCharacterID::ZERIV)
        std::ofstream(keys) << Keys();
    RecordProperty("seconds", run.frames / 60);
    RecordProperty("knockOuts", run.knockOuts);
}

// The air raid flies in once the stage has begun, and each bomber is in sight when the flak hits it.
TEST_F(StageBot, TheCourtyardsAirRaidIsFoughtInSightOnceTheStageHasBegun) {
    PlayIn("PalaceCourtyard", HXCharacterID::ZERIV);
    const Ref<PCBackgroundAttack> raid = FindFirst<PCBackgroundAttack>();
    ASSERT_TRUE(raid);
    const float shipScale = raid->object->LocalScale().x;
    std::vector<int> hitInSight;
    StepUntil(
        [&] {
            float left = 0, right = 0;
            if (!raid->ViewEdges(left, right)) return false;
            for (int s = 0; s < raid->ships.Count(); ++s) {
                if (raid->shipState[s] != 1 || std::ranges::count(hitInSight, s)) continue;
                const float x =
                    raid->object->LocalPosition().x + raid->ships[s]->LocalPosition().x * shipScale;
                EXPECT_TRUE(x > left && x < right)
                    << "bomber " << s << " at " << x << ", view " << left << " to " << right;
                EXPECT_TRUE(HXStage::timeEnabled)
                    << "bomber " << s << " is shot at before the stage has begun";
                hitInSight.push_back(s);
            }
            return hitInSight.size() == static_cast<size_t>(raid->ships.Count());
        },
        1800);
}

std::string HeroName(const testing::TestParamInfo<HXCharacterID>& hero) {
    constexpr std::string_view kNames[] = {"Zeriv", "Vadod", "VadodOnTheBike", "Dadaz", "Rerir"};
    return std::string(kNames[static_cast<int>(hero.param)]);
}

INSTANTIATE_TEST_SUITE_P(EveryHero, PalaceCourtyardTest,
                         testing::Values(HXCharacterID::ZERIV, HXCharacterID::VADOD, HXCharacterID::DIZIRADAV,
                                         HXCharacterID::DADAZ, HXCharacterID::RERIR),
                         HeroName);

}  // namespace
}  // namespace headlong
