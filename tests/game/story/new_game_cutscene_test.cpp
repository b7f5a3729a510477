/*
 * Enters the new-game cutscene and watches it run by itself up to State_NextScene, where the first
 * stage is named as the scene to load. SetUp finds the event sequence, which directs the scene,
 * and the dialogue box, which shows its lines; the tests read both while they step. They cover the
 * voices, skipping from the pause menu, the box staying inside the view as it unfolds, and the
 * movements of the four heroes.
 */
#include <map>
#include <set>
#include <string>

#include "engine/animation/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/input/input.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/hud/hx_screen_transition.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/story/hx_event_sequence.hpp"
#include "game/story/player_dialog.hpp"
#include "game/story/story_actor.hpp"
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
    // Falls back to channel 0 when no channel is listed as active, because taking the first entry
    // of an empty list would be undefined.
    EXPECT_TRUE(
        box->GetAudioChannel(box->listActiveAudioChannels.empty() ? 0 : box->listActiveAudioChannels[0])
            ->IsPlaying());
    StepUntil([&] { return sequence->state == &HXEventSequence::State_NextScene; }, 60 * 20);
    EXPECT_EQ(HXScreenTransition::OfScene()->sceneToLoad, "RodovaZeruri");
    EXPECT_EQ(HXSaveManager::lastEventScene, "RodovaZeruri");
}

TEST_F(NewGameCutsceneTest, TheCutscenePauseMenuSkipsToTheEnd) {
    StepUntil([&] { return box->IsOpen(); }, 120);
    SkipFromTheCutscenePause();
    // A skipped scene has 30 ticks to end, against up to 1200 when it is played through.
    StepUntil([&] { return sequence->state == &HXEventSequence::State_NextScene; }, 30);
    // No line may be left waiting to be spoken after the skip.
    EXPECT_FALSE(box->queue[0].active);
    EXPECT_EQ(HXScreenTransition::OfScene()->sceneToLoad, "RodovaZeruri");
}

TEST_F(NewGameCutsceneTest, TheBoxUnfoldsInsideTheViewAndFoldsAwayAgain) {
    const Ref<SpriteRenderer> panel = box->background;
    // The panel's lower edge, in the view, at its current height.
    const auto bottom = [&] {
        // The position is the panel's centre and y grows upwards. A centre at 100, a size of 80
        // and a scale of 0.5 put the edge at 100 - 40 * 0.5 = 80.
        return panel->object->Position().y - panel->size.y / 2 * panel->object->Scale().y;
    };
    bool opened = false;
    bool closed = false;
    for (int frame = 0; frame < 60 * 16 && !closed; ++frame) {
        Step();
        // A box folded to nothing has no edge to check.
        if (box->object->LocalScale().y <= 0) continue;
        ASSERT_GE(bottom(), box->OpenY() - 0.01f) << "frame " << frame;
        opened = opened || box->IsOpen();
        // Counts only once the box has been open, so a closing state seen earlier cannot end the
        // loop.
        closed = opened && box->state == &PlayerDialog::State_Close;
    }
    EXPECT_TRUE(closed);
}

TEST_F(NewGameCutsceneTest, TheHeroesComeAndTurnAndPoseAndRunOffTogether) {
    std::map<std::string, std::set<std::string>> poses;
    std::map<std::string, std::set<float>> facings;
    // Starts far to the right, so that the first position seen replaces it.
    float zerivLeftmost = 1e9f;
    StepUntil(
        [&] {
            // The condition runs every tick, so it also serves to collect what each active hero
            // does. Sets keep each pose and facing once.
            for (StoryActor& hero : StoryActor::Active()) {
                const std::string name = hero.object->name;
                poses[name].emplace(hero.object->Get<Animator>()->StateName());
                facings[name].insert(hero.object->LocalScale().x);
                if (name == "Zeriv") zerivLeftmost = std::min(zerivLeftmost, hero.position.x);
            }
            return sequence->state == &HXEventSequence::State_NextScene;
        },
        60 * 20);
    for (const char* hero : {"Zeriv", "Vadod", "Dadaz", "Rerir"}) {
        // A hero who never appeared has an empty set here, so she fails this check as well.
        EXPECT_GE(poses[hero].size(), 3u) << hero << " keeps still";
        EXPECT_TRUE(poses[hero].contains("Running")) << hero << " does not set off";
    }
    // Zeriv, at the left end, has everyone before her; the others turn to whoever speaks.
    for (const char* hero : {"Vadod", "Dadaz", "Rerir"})
        EXPECT_EQ(facings[hero].size(), 2u) << hero << " never turns";
    EXPECT_LT(zerivLeftmost, 0) << "Zeriv comes up the road from beyond the view";
}

}  // namespace
}  // namespace headlong
