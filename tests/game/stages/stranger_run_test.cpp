#include <fmt/format.h>

#include "support/naive_runner.hpp"
#include "support/stage_list.hpp"

namespace headlong {
namespace {

// Each hero plays each stage in every one of these ways, at both frame rates.
constexpr Strategy kStrategies[] = {
    {.jumpEvery = 1, .fps = 60},
    {.jumpEvery = 2, .fps = 60},
    {.jumpEvery = 3, .fps = 60},
    {.jumpEvery = 1, .guards = true, .fps = 60},
    {.jumpEvery = 2, .guards = true, .fps = 60},
    {.jumpEvery = 3, .guards = true, .fps = 60},
    {.jumpEvery = 1, .fps = 30},
    {.jumpEvery = 2, .fps = 30},
    {.jumpEvery = 3, .fps = 30},
    {.jumpEvery = 1, .guards = true, .fps = 30},
    {.jumpEvery = 2, .guards = true, .fps = 30},
    {.jumpEvery = 3, .guards = true, .fps = 30},
};

/// Where some of these runners stand for good though a player gets on another way: reported, not failed.
struct KnownHold {
    std::string_view scene;
    float fromX;
    float toX;
    std::string_view why;
};
constexpr KnownHold kKnownHolds[] = {
    {"DuzorOvudi1", 8000, 8500,
     "the first deep well, which its drum crosses, and a quick run of jumps swims out of"},
    {"DuzorOvudi1", 10000, 10500, "the second deep well, the same"},
    {"DuzorOvudi2", 10800, 11000, "the curtain, shut until one stands still on shaft B's plug to sink it"},
    {"DizizarovIvode", 16800, 17150,
     "the lift's cage, which climbs once one sets the fish from its stand in its lock with up"},
};

const KnownHold* KnownHoldAt(std::string_view scene, Vec2 at) {
    for (const KnownHold& hold : kKnownHolds) {
        if (hold.scene == scene && at.x >= hold.fromX && at.x <= hold.toX) return &hold;
    }
    return nullptr;
}

using Place = std::tuple<std::string_view, int>;

class StrangerRunTest : public NaiveRunner, public testing::WithParamInterface<Place> {};

// Found so far, and mended: a loop sunk into Pylon Highway's road shut runners inside the deck; heroes who
// turned back inside a passage of Thunder Falls ran on behind the falls into nothing; the bike dropped into a
// pocket at Aerie Museum's end wall, beyond the hangar roof.
TEST_P(StrangerRunTest, NoPlainRunIsTrappedOrFallsOutOfTheStage) {
    const auto [scene, hero] = GetParam();
    for (const Strategy& strategy : kStrategies) {
        SCOPED_TRACE(strategy.Name());
        const StrangerRun run = RunStage(scene, static_cast<HXCharacterID>(hero), strategy);
        const KnownHold* known = run.trapped ? KnownHoldAt(scene, run.trapped->at) : nullptr;
        fmt::print("{} hero {}, {}: {}{}\n", scene, hero, strategy.Name(), run.Summary(),
                   known ? fmt::format(" (known: {})", known->why) : "");
        EXPECT_FALSE(run.fellOut) << run.Summary();
        EXPECT_TRUE(!run.trapped || known) << run.Summary();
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
