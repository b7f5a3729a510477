#include "support/stage_bot.hpp"

namespace headlong {
namespace {

class RerirDoubleFight : public StageBot {};

// A first-time player who only chases and strikes beats the double with its own health and no life lost, as
// Rerir against her outlined double and as another hero.
TEST_F(RerirDoubleFight, AFirstTimePlayerBeatsItAndTakesItsCard) {
    for (const HXCharacterID hero : {HXCharacterID::RERIR, HXCharacterID::ZERIV}) {
        SCOPED_TRACE(static_cast<int>(hero));
        const StageRun run = PlayStage("Boss_PlayerBossRerir", hero, 60 * 60 * 4);
        EXPECT_TRUE(run.bossBeaten);
        EXPECT_TRUE(run.results);
        EXPECT_EQ(run.knockOuts, 0);
    }
}

}  // namespace
}  // namespace headlong
