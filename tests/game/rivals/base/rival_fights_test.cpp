#include <fmt/format.h>

#include "support/stage_bot.hpp"

namespace headlong {
namespace {

class RivalFights : public StageBot {};

// A first-time player who only chases and strikes beats each rival with its own lives, and takes its card:
// each double against its own outlined hero and the others, and every hero against Vadod's rival, Gudor and
// Zuvuv, both parts of his fight, and Dizuz.
TEST_F(RivalFights, AFirstTimePlayerBeatsEachRivalAndTakesItsCard) {
    using enum HXCharacterID;
    const std::pair<std::string_view, HXCharacterID> fights[] = {
        {"Boss_PlayerBossRerir", RERIR},     {"Boss_PlayerBossRerir", ZERIV},
        {"Boss_PlayerBossVadod", VADOD},     {"Boss_PlayerBossVadod", ZERIV},
        {"Boss_PlayerBossVadod", DADAZ},     {"Boss_PlayerBossVadod", RERIR},
        {"Boss_PlayerBossZeriv", ZERIV},     {"Boss_PlayerBossZeriv", VADOD},
        {"Boss_PlayerBossZeriv", DADAZ},     {"Boss_PlayerBossZeriv", RERIR},
        {"Boss_PlayerBossDadaz", DADAZ},     {"Boss_PlayerBossDadaz", ZERIV},
        {"Boss_PlayerBossDadaz", VADOD},     {"Boss_PlayerBossDadaz", RERIR},
        {"Boss_PlayerBossGudor", ZERIV},     {"Boss_PlayerBossGudor", VADOD},
        {"Boss_PlayerBossGudor", DADAZ},     {"Boss_PlayerBossGudor", RERIR},
        {"Boss_PlayerBossZeriv", DIZIRADAV}, {"Boss_PlayerBossDadaz", DIZIRADAV},
        {"Boss_PlayerBossGudor", DIZIRADAV}, {"Boss_PlayerBossZuvuv", ZERIV},
        {"Boss_PlayerBossZuvuv", VADOD},     {"Boss_PlayerBossZuvuv", DIZIRADAV},
        {"Boss_PlayerBossZuvuv", DADAZ},     {"Boss_PlayerBossZuvuv", RERIR},
        {"Boss_PlayerBossDizuz", ZERIV},     {"Boss_PlayerBossDizuz", VADOD},
        {"Boss_PlayerBossDizuz", DIZIRADAV}, {"Boss_PlayerBossDizuz", DADAZ},
        {"Boss_PlayerBossDizuz", RERIR}};
    for (const auto& [scene, hero] : fights) {
        SCOPED_TRACE(fmt::format("{} as {}", scene, static_cast<int>(hero)));
        const StageRun run = PlayStage(scene, hero, 60 * 60 * 4);
        EXPECT_TRUE(run.bossBeaten);
        EXPECT_TRUE(run.results);
        EXPECT_LT(run.knockOuts, 3);
    }
}

}  // namespace
}  // namespace headlong
