#include <cmath>

#include "engine/scene/world.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/player_test.hpp"
#include "support/stage_run_test.hpp"

namespace headlong {
namespace {

constexpr int kSkyBridge = 18;

class SkyBridgeTest : public EveryHeroStageTest {};

// The hero runs the bridge by keys alone, blown up and across by its fans, wins the battle on the landing
// stage, wrecks its beacons, crosses the last span and beats Zizadir in the gatehouse, whose card brings the
// results, kept as the bridge's own.
TEST_P(SkyBridgeTest, TheHeroRunsTheBridgeAndReachesTheResults) {
    const StageRun run = RunToResults({.scene = "SkyBridge", .id = kSkyBridge});
    if (HasFatalFailure()) return;
    EXPECT_LT(run.frames, 180 * 60) << "within three minutes";
}

class BoardingPartyTest : public PlayerTest, public testing::WithParamInterface<HXCharacterID> {};

// The landing stage's boarding party comes at a hero wherever she stands: one who only holds right, jumping
// and striking now and then, beats both its rounds at the gate within twenty seconds, rather than wait there
// while its foes pace behind her, and goes on over the last span.
TEST_P(BoardingPartyTest, AHeroWhoRunsOnStrikingBeatsTheBattleAndCrossesTheLastSpan) {
    constexpr float kJumpEvery = 1.2f;  // Seconds.
    constexpr float kOverTheLastSpan = 6100;
    constexpr int kWithin = 20 * 60;  // Frames.
    PlayIn("SkyBridge", GetParam());
    player->position = {3950, -768};
    const bool knockedOut = RunOnStrikingUntilPast(kOverTheLastSpan, kJumpEvery, kWithin);
    EXPECT_GT(player->position.x, kOverTheLastSpan);
    EXPECT_FALSE(knockedOut);
}

INSTANTIATE_TEST_SUITE_P(EveryHero, BoardingPartyTest, testing::ValuesIn(kEveryHero), HeroName);
INSTANTIATE_TEST_SUITE_P(EveryHero, SkyBridgeTest, testing::ValuesIn(kEveryHero), HeroName);

}  // namespace
}  // namespace headlong
