/*
 * Walks a player's small touch box around a plane switcher and checks which collision plane it has
 * after each step. The order of the walk matters, because a place out of reach keeps the plane
 * from the step before.
 */
#include "game/gimmicks/zones/plane_switcher.hpp"

#include "support/stage_test.hpp"
#include "support/test_player.hpp"

namespace headlong {
namespace {

class PlaneSwitcherTest : public StageTest {};

TEST_F(PlaneSwitcherTest, APlayerThatTouchesItTakesThePlaneOfItsQuarter) {
    using enum PlaneLayerIDs;
    LoadStage(R"(
        - {name: Hero, layer: 8, at: [100, -100], TestPlayer: {hbTouch: [-4, 4, 4, -4]}}
        - at: [300, -200]
          PlaneSwitcher: {topRightPlane: FG_PLANE_B, bottomLeftPlane: FG_PLANE_C, bottomRightPlane: FG_PLANE_D})");
    const Ref<TestPlayer> hero = FindObject<TestPlayer>("Hero");
    // With a touch box reaching 4 pixels out, 28 does not touch and 27 does. The player's position
    // picks the quarter, and 0 counts as right and as bottom. At (-1, 28) plane C is merely kept;
    // the top left, not set in the stage, gives A.
    const std::pair<Vec2, PlaneLayerIDs> walk[] = {{{28, 1}, FG_PLANE_A},  {{27, 1}, FG_PLANE_B},
                                                   {{0, 0}, FG_PLANE_D},   {{-1, 0}, FG_PLANE_C},
                                                   {{-1, 28}, FG_PLANE_C}, {{-1, 1}, FG_PLANE_A}};
    for (const auto& [offset, plane] : walk) {
        hero->position = Vec2(300, -200) + offset;
        Step();
        EXPECT_EQ(hero->collisionLayer, MaskOf(plane)) << offset.x << ", " << offset.y;
    }
}

}  // namespace
}  // namespace headlong
