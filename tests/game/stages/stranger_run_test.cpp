#include <fmt/format.h>

#include "support/naive_runner.hpp"
#include "support/stage_list.hpp"

namespace headlong {
namespace {

constexpr Strategy kStrategies[] = {
    {.jumpEvery = 1, .fps = 60},
    {.jumpEvery = 2, .fps = 60},
    {.jumpEvery = 3, .fps = 60},
    {.jumpEvery = 1, .guards = true, .fps = 30},
    {.jumpEvery = 2, .guards = true, .fps = 30},
    {.jumpEvery = 3, .guards = true, .fps = 30},
    {.jumpEvery = 1, .fps = 30},
    {.jumpEvery = 2, .fps = 30},
    {.jumpEvery = 3, .fps = 30},
    {.jumpEvery = 1, .guards = true, .fps = 60},
    {.jumpEvery = 2, .guards = true, .fps = 60},
    {.jumpEvery = 3, .guards = true, .fps = 60},
};

using Place = std::tuple<std::string_view, int>;

class StrangerRunTest : public NaiveRunner, public testing::WithParamInterface<Place> {};

TEST_P(StrangerRunTest, NoPlainRunIsTrappedOrFallsOutOfTheStage) {
    const auto [scene, hero] = GetParam();
    for (const Strategy& strategy : kStrategies) {
        SCOPED_TRACE(strategy.Name());
        const StrangerRun run = RunStage(scene, static_cast<HXCharacterID>(hero), strategy);
        fmt::print("{} hero {}, {}: {}\n", scene, hero, strategy.Name(), run.Summary());
        EXPECT_FALSE(run.fellOut) << run.Summary();
        EXPECT_FALSE(run.trapped) << run.Summary();
    }
}

std::string PlaceName(const testing::TestParamInfo<Place>& place) {
    return fmt::format("{}_{}", std::get<0>(place.param), std::get<1>(place.param));
}

INSTANTIATE_TEST_SUITE_P(EveryStageAndHero, StrangerRunTest,
                         testing::Combine(testing::ValuesIn(kStageScenes), testing::Range(0, 5)), PlaceName);

}  // namespace
}  // namespace headlong
