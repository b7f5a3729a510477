#include "game/runtime/hx_stage.hpp"
#include "game/save/slot_data.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

class StageFloorTest : public PlayerTest {};

// Two floors 400 deep, with a gap between them that has no bottom and no pit of its own.
constexpr std::string_view kGap = R"(
- {template: Spawn Point, at: [1000, -768]}
- {template: Earth Terrain, at: [0, -800], PathTerrain: {path: 'by 2000 0, fill -400'}}
- {template: Earth Terrain, at: [2600, -800], PathTerrain: {path: 'by 2000 0, fill -400'}}
)";

TEST_F(StageFloorTest, AHeroWhoFallsPastTheLowestGroundIsKnockedOutAndReturnsToTheStart) {
    constexpr float kLowestGround = -1200;
    SlotData::character = HXCharacterID::ZERIV;
    LoadStage(kGap);
    player = HXStage::currentStage->GetPlayerInstance_HXPlayer();
    StepSeconds(1);
    EXPECT_EQ(HXStage::FallOutDepth(), kLowestGround - HXStage::kFallOutMargin);

    player->position = {2300, -700};
    player->onGround = false;
    StepUntil([&] { return player->position.y < HXStage::FallOutDepth() + 40; }, 600);
    EXPECT_FALSE(player->IsKOd()) << "not yet below the margin";
    StepUntil([&] { return player->koStatus == HXPlayerKOStatus::KO_FALL; }, 10);

    StepUntil(
        [&] {
            const Ref<HXPlayer> back = HXStage::currentStage->GetPlayerInstance_HXPlayer();
            return back && !back->IsKOd() && back->onGround;
        },
        900);
    player = HXStage::currentStage->GetPlayerInstance_HXPlayer();
    EXPECT_NEAR(player->position.x, 1000, 1);
}

// Nor does a solid stage object that waits to be switched on by others, as a pool's parked copies do.
TEST_F(StageFloorTest, AStageWithoutTerrainKnocksNoOneOut) {
    LoadStage(R"(
- {template: Spawn Point, at: [100, -260]}
- {template: Descending Platform, at: [100, -3000], DescendingPlatform: {activationMode: NEVER_ACTIVE}}
)");
    EXPECT_EQ(HXStage::FallOutDepth(), std::numeric_limits<float>::lowest());
}

}  // namespace
}  // namespace headlong
