#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/stage_bot.hpp"

namespace headlong {
namespace {

using Save = HXSaveManager;

constexpr int kRushFlag = 40;
constexpr int kRestAreaFlag = 41;

class RestAreaTest : public StageBot {
protected:
    void SetUp() override {
        StageBot::SetUp();
        Save::guardTutorialSeen = true;
    }
};

// A player who knows nothing of the camp runs the deck past the crew and down the bow ladder to the map; once
// the harbour is run, the lookout's sighting on the way raises the camp's flag, and not before.
TEST_F(RestAreaTest, ARunByKeysCrossesTheDeckAndTheLookoutsSightingOpensTheWayOn) {
    for (const bool harbourRun : {false, true}) {
        SCOPED_TRACE(harbourRun ? "after the harbour" : "before the harbour");
        Save::storyFlag[kRushFlag] = harbourRun ? 1 : 0;
        Save::storyFlag[kRestAreaFlag] = 0;
        const StageRun run = PlayStage("RestArea", HXCharacterID::ZERIV, 60 * 90);
        ASSERT_TRUE(run.leftTheScene)
            << "stuck by x " << run.furthestX << " after " << run.frames << " frames";
        EXPECT_EQ(Save::storyFlag[kRestAreaFlag], harbourRun ? 1 : 0);
        EXPECT_EQ(Save::timeRecord[9], 0) << "a hub records no time";
    }
}

}  // namespace
}  // namespace headlong
