#include "support/stage_bot.hpp"

namespace headlong {
namespace {

constexpr float kShelf = 18800;  ///< Where the gunner's shelf begins.
constexpr int kToTheShelf = 60 * 60;

class SnowfieldsTest : public StageBot, public testing::WithParamInterface<HXCharacterID> {};

// The hero runs the snowfields by keys alone, through the snowball runs, along the fields or over the
// ridges and through the ice cave, and comes out on the gunner's shelf within a minute.
TEST_P(SnowfieldsTest, TheHeroRunsTheSnowfieldsToSivarodsShelf) {
    const StageRun run = PlayStage("Snowfields", GetParam(), kToTheShelf);
    EXPECT_GT(run.furthestX, kShelf) << "stuck after " << run.frames << " frames, lives lost "
                                     << run.knockOuts;
}

std::string HeroName(const testing::TestParamInfo<HXCharacterID>& hero) {
    constexpr std::string_view kNames[] = {"Zeriv", "Vadod", "VadodOnTheBike", "Dadaz", "Rerir"};
    return std::string(kNames[static_cast<int>(hero.param)]);
}

INSTANTIATE_TEST_SUITE_P(EveryHero, SnowfieldsTest,
                         testing::Values(HXCharacterID::ZERIV, HXCharacterID::VADOD, HXCharacterID::DADAZ,
                                         HXCharacterID::RERIR),
                         HeroName);

}  // namespace
}  // namespace headlong
