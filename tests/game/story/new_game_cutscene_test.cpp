#include "engine/audio/audio_source.hpp"
#include "engine/input/input.hpp"
#include "game/hud/hx_screen_transition.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/story/hx_event_sequence.hpp"
#include "game/story/player_dialog.hpp"
#include "support/stage_test.hpp"

namespace headlong {
namespace {

class NewGameCutsceneTest : public StageTest {
protected:
    void SetUp() override {
        Enter("Cutscene_NewGame");
        sequence = FindObject<HXEventSequence>("Setting Off");
        box = FindObject<PlayerDialog>("Dialogue Box");
    }
    Ref<HXEventSequence> sequence;
    Ref<PlayerDialog> box;
};

TEST_F(NewGameCutsceneTest, PlaysEachVoicedLineAndLeavesForTheFirstStage) {
    StepUntil([&] { return box->IsOpen(); }, 120);
    EXPECT_GT(box->currentAudioLength, 1.4f);  // the voice's own length counts
    EXPECT_TRUE(
        box->GetAudioChannel(box->listActiveAudioChannels.empty() ? 0 : box->listActiveAudioChannels[0])
            ->IsPlaying());
    StepUntil([&] { return sequence->state == &HXEventSequence::State_NextScene; }, 60 * 20);
    EXPECT_EQ(HXScreenTransition::OfScene()->sceneToLoad, "RodovaZeruri");
    EXPECT_EQ(HXSaveManager::lastEventScene, "RodovaZeruri");
}

TEST_F(NewGameCutsceneTest, TheCutscenePauseMenuSkipsToTheEnd) {
    StepUntil([&] { return box->IsOpen(); }, 120);
    Tap(KeyCode::Return);
    Step(40);
    Tap(KeyCode::DownArrow);
    Step(2);
    Tap(KeyCode::Return);
    StepUntil([&] { return sequence->state == &HXEventSequence::State_NextScene; }, 30);
    EXPECT_FALSE(box->queue[0].active);
    EXPECT_EQ(HXScreenTransition::OfScene()->sceneToLoad, "RodovaZeruri");
}

}  // namespace
}  // namespace headlong
