#include <algorithm>

#include "game/hud/hx_screen_transition.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/story/hx_event_sequence.hpp"
#include "support/stage_test.hpp"

namespace headlong {
namespace {

using Save = HXSaveManager;

class ChaseStoryTest : public StageTest {
protected:
};

// Back from the storm tower the heroes report, which marks the tower done; with the lake and the peak
// behind them as well, the meeting follows and opens the drifting isles, and the map comes back.
TEST_F(ChaseStoryTest, TheTowerReportMarksTheTowerDoneAndTheMeetingFollowsOnceEveryPathIsWalked) {
    struct Case {
        const char* run;
        bool lakeAndPeak;
    };
    for (const Case& c : {Case{"the tower walked last", true}, Case{"the peak still ahead", false}}) {
        SCOPED_TRACE(c.run);
        std::ranges::fill(Save::storyFlag, 0);
        Save::storyFlag[25] = 1;
        Save::storyFlag[33] = 1;
        Save::storyFlag[30] = Save::storyFlag[36] = c.lakeAndPeak ? 1 : 0;
        Enter("AdventureSquare");
        StepUntil([&] { return Save::storyFlag[33] == 3; }, 60 * 20);
        EXPECT_EQ(Save::storyFlag[33], 3);
        bool toTheMap = false;
        for (int frame = 0; frame < 60 * 20 && !toTheMap; ++frame) {
            Step();
            toTheMap = HXScreenTransition::OfScene()->sceneToLoad == "AdventureMenu";
        }
        EXPECT_EQ(toTheMap, c.lakeAndPeak);
        EXPECT_EQ(Save::storyFlag[37] >= 1, c.lakeAndPeak);
    }
}

// After the chase the heroes come home to the palace's map room, and the map opens on the palace.
TEST_F(ChaseStoryTest, TheReturnToThePalaceOpensTheMapAtThePalace) {
    Save::lastMap = 3;
    Save::lastMapLocation = 0;
    Enter("Cutscene_RoyalPalace_Return");
    const Ref<HXEventSequence> sequence = FindObject<HXEventSequence>("The Return");
    ASSERT_TRUE(sequence);
    StepUntil([&] { return sequence->state == &HXEventSequence::State_NextScene; }, 60 * 40);
    EXPECT_EQ(HXScreenTransition::OfScene()->sceneToLoad, "AdventureMenu");
    EXPECT_EQ(Save::lastMap, 1);
    EXPECT_EQ(Save::lastMapLocation, 5);
}

}  // namespace
}  // namespace headlong
