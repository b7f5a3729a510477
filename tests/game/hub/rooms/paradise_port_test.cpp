#include <cstdlib>
#include <fstream>

#include "engine/scene/scenes.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/stage_objects/sg/sg_escape_hatch.hpp"
#include "support/stage_bot.hpp"

namespace headlong {
namespace {

using Save = HXSaveManager;

constexpr int kBridgeFlag = 31;
constexpr int kPortFlag = 32;

class ParadisePortTest : public StageBot {
protected:
    void SetUp() override {
        StageBot::SetUp();
        Save::guardTutorialSeen = true;
        Save::storyFlag[kPortFlag] = 0;
    }
};

// A player who knows nothing of the port runs along the quays, is rolled under both sea walls by the hatches'
// pipes, and goes on up the lighthouse road to the map; once the bridge is crossed, the harbourmaster's
// thanks on the way raise the port's flag, and not before.
TEST_F(ParadisePortTest, ARunByKeysCrossesTheQuaysThroughThePipesAndTheHarbourmasterOpensTheTowerRoad) {
    for (const bool bridgeCrossed : {false, true}) {
        SCOPED_TRACE(bridgeCrossed ? "after the bridge" : "before the bridge");
        Save::storyFlag[kBridgeFlag] = bridgeCrossed ? 1 : 0;
        Save::storyFlag[kPortFlag] = 0;
        const StageRun run = PlayStage("ParadisePort", HXCharacterID::ZERIV, 60 * 90);
        ASSERT_TRUE(run.leftTheScene)
            << "stuck by x " << run.furthestX << " after " << run.frames << " frames";
        EXPECT_EQ(Save::storyFlag[kPortFlag], bridgeCrossed ? 1 : 0);
        // `HEADLONG_KEYS` names a file for the keys of a fresh visit, which the bench keeps for measuring the
        // hub.
        if (const char* keys = std::getenv("HEADLONG_KEYS"); keys && bridgeCrossed)
            std::ofstream(keys) << Keys();
        RecordProperty(bridgeCrossed ? "seconds" : "secondsBefore", run.frames / 60);
    }
}

}  // namespace
}  // namespace headlong
