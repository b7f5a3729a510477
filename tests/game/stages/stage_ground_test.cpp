#include <fmt/format.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/content/catalog.hpp"
#include "engine/physics/casts.hpp"
#include "game/gimmicks/zones/plane_switcher.hpp"
#include "support/stage_list.hpp"
#include "support/stage_test.hpp"

namespace headlong {
namespace {

class StageGroundTest : public StageTest {};

// The stage tests walk the classic board's tiles: each stage's scene must be on it, once.
TEST(StageListTest, TheClassicBoardLeadsToEveryStageSceneOnce) {
    using Names = std::set<std::string, std::less<>>;
    Names files;
    for (const auto& entry : std::filesystem::directory_iterator(Catalog::DefaultFolder() / "Scenes/Stages"))
        files.insert(entry.path().stem().string());
    const std::span<const std::string_view> board = StageScenes();
    EXPECT_EQ(Names(board.begin(), board.end()), files);
    EXPECT_EQ(board.size(), files.size());
}

// A loop sunk into the ground leaves its far ramp's floor under the road, where a runner who comes out of it
// is shut inside the road's fill.
TEST_F(StageGroundTest, EveryLoopInAStageSitsOnTheGroundAtBothItsFeet) {
    // From the loop's place: where its exit hands a runner back to the ground, which must be level with the
    // floor of the loop's far side there.
    constexpr float kExits[] = {160, 216, 280};
    constexpr float kAbove = 200;
    constexpr std::uint32_t kPlaneA = 1u << 8;
    for (const std::string_view stage : StageScenes()) {
        Enter(stage);
        for (const Ref<PlaneSwitcher>& crown : FindAll<PlaneSwitcher>(Inactive::Include)) {
            const Ref<Object> loop = crown->object->Parent();
            if (crown->object->name != "Crown" || !loop || !loop->FindChild("Right Ramp")) continue;
            const Vec2 at(loop->Position());
            for (const float foot : kExits) {
                const CastHit ground =
                    Physics::RayCast(at + Vec2(foot, kAbove), {0, -1}, 2 * kAbove, kPlaneA);
                EXPECT_TRUE(ground && Abs(ground.point.y - at.y) < 1)
                    << fmt::format("{}: the loop at {}, {} has ground at {} by {}", stage, at.x, at.y,
                                   ground ? ground.point.y : 0.0f, at.x + foot);
            }
        }
    }
}

}  // namespace
}  // namespace headlong
