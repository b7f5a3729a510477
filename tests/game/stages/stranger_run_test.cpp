#include <fmt/format.h>

#include "support/naive_runner.hpp"
#include "support/stage_list.hpp"

namespace headlong {
namespace {

// Each hero plays each stage in every one of these ways: jumps often, seldom or only at walls, strikes
// quickly or slowly, some guarding, some turning back now and then, at both frame rates.
constexpr Strategy kStrategies[] = {
    {.jumpEvery = 1.2f, .strikeEvery = 0.9f, .fps = 60},
    {.jumpEvery = 2.4f, .strikeEvery = 2, .turnsBack = true, .fps = 60},
    {.jumpEvery = 0, .strikeEvery = 0.9f, .turnsBack = true, .fps = 60},
    {.jumpEvery = 1.2f, .strikeEvery = 2, .guards = true, .turnsBack = true, .fps = 60},
    {.jumpEvery = 2.4f, .strikeEvery = 0.9f, .guards = true, .fps = 60},
    {.jumpEvery = 0.5f, .strikeEvery = 1.1f, .turnsBack = true, .fps = 60},
    {.jumpEvery = 1.2f, .strikeEvery = 2, .turnsBack = true, .fps = 30},
    {.jumpEvery = 2.4f, .strikeEvery = 0.9f, .fps = 30},
    {.jumpEvery = 0, .strikeEvery = 2, .fps = 30},
    {.jumpEvery = 1.2f, .strikeEvery = 0.9f, .guards = true, .turnsBack = true, .fps = 30},
    {.jumpEvery = 2.4f, .strikeEvery = 2, .guards = true, .turnsBack = true, .fps = 30},
    {.jumpEvery = 0.5f, .strikeEvery = 1.1f, .fps = 30},
};

using Place = std::tuple<std::string_view, int>;

class StrangerRunTest : public NaiveRunner, public testing::WithParamInterface<Place> {};

// Found so far, and mended: a loop sunk into Pylon Highway's road shut runners inside the deck; heroes who
// turned back inside a passage of Thunder Falls ran on behind the falls into nothing; the bike dropped into a
// pocket at Aerie Museum's end wall, beyond the hangar roof; the opera's deep wells drowned those who fell
// in, and its curtain stayed down for a hero who left shaft B's plug before it was in.
TEST_P(StrangerRunTest, NoPlainRunIsHeldOrFallsOutOfTheStage) {
    const auto [scene, hero] = GetParam();
    for (const Strategy& strategy : kStrategies) {
        SCOPED_TRACE(strategy.Name());
        const StrangerRun run = RunStage(scene, static_cast<HXCharacterID>(hero), strategy);
        fmt::print("{} hero {}, {}: {}\n", scene, hero, strategy.Name(), run.Summary());
        EXPECT_FALSE(run.fellOut) << run.Summary();
        EXPECT_FALSE(run.held) << run.Summary();
    }
}

std::string PlaceName(const testing::TestParamInfo<Place>& place) {
    return fmt::format("{}_{}", std::get<0>(place.param), std::get<1>(place.param));
}

INSTANTIATE_TEST_SUITE_P(EveryStageAndHero, StrangerRunTest,
                         testing::Combine(testing::ValuesIn(StageScenes()), testing::Range(0, 5)), PlaceName);
INSTANTIATE_TEST_SUITE_P(EveryHubAndHero, StrangerRunTest,
                         testing::Combine(testing::ValuesIn(kHubScenes), testing::Range(0, 5)), PlaceName);

}  // namespace
}  // namespace headlong
