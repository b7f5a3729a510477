#include "engine/animation/animator.hpp"
#include "engine/input/input.hpp"
#include "game/hud/hx_screen_transition.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/story/hx_event_sequence.hpp"
#include "game/story/player_dialog.hpp"
#include "support/stage_test.hpp"

namespace headlong {
namespace {

using Save = HXSaveManager;

/// The palace's map room at eleven star cards: the globe finds the Opera and the heroes leave for it, and the
/// Opera's first stage is where a saved game picks up afterwards.
class GlobeCutsceneTest : public StageTest {
protected:
    void SetUp() override {
        Enter("Cutscene_RoyalPalace_Globe");
        sequence = FindObject<HXEventSequence>("The Globe");
        box = FindObject<PlayerDialog>("Dialogue Box");
    }
    void ExpectSentToTheOpera() {
        EXPECT_EQ(Save::storyFlag[18], 1);
        EXPECT_EQ(HXScreenTransition::OfScene()->sceneToLoad, "DuzorOvudi1");
        EXPECT_EQ(Save::lastEventScene, "DuzorOvudi1");
    }
    Ref<HXEventSequence> sequence;
    Ref<PlayerDialog> box;
};

TEST_F(GlobeCutsceneTest, TheGlobeTurnsToTheOperaAndTheHeroesLeaveForIt) {
    ASSERT_TRUE(sequence);
    const Ref<Animator> globe = FindObject<Animator>("Globe", Inactive::Include);
    StepUntil([&] { return box->IsOpen(); }, 240);
    EXPECT_TRUE(globe->IsPlaying("Default"));
    StepUntil([&] { return globe->IsPlaying("Opera"); }, 60 * 15);
    EXPECT_TRUE(globe->IsPlaying("Opera"));
    EXPECT_EQ(Save::storyFlag[18], 0);
    StepUntil([&] { return sequence->state == &HXEventSequence::State_NextScene; }, 60 * 30);
    ExpectSentToTheOpera();
}

TEST_F(GlobeCutsceneTest, SkippingStillSendsTheHeroesToTheOpera) {
    StepUntil([&] { return box->IsOpen(); }, 240);
    SkipFromTheCutscenePause();
    StepUntil([&] { return sequence->state == &HXEventSequence::State_NextScene; }, 30);
    ExpectSentToTheOpera();
}

}  // namespace
}  // namespace headlong
