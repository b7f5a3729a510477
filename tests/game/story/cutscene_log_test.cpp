/*
 * Plays a CutsceneDialog as a hero would, confirming line after line, and checks which rows fill,
 * when the panel scrolls and when the option to close appears. Open builds a log from the numbered
 * lines of kLines, one Step lets it make its rows, and AwaitStart takes it past its starting
 * delay; the tests on kLines need that order. After that Press(KeyCode::Z) moves the log on, and
 * currentLine counts calls while currentDialogBox counts rows. The last test does the same with a
 * log that a real stage opens.
 */
#include <fmt/format.h>

#include <algorithm>

#include "engine/text/text_mesh.hpp"
#include "game/hud/elements/menu_option.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/player/hx_player.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/story/cutscene_dialog.hpp"
#include "game/story/dialog_records.hpp"
#include "game/story/player_dialog.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

// The blank entry takes index 0, so that IDs 1 to 6 match the numbers in the texts. No line has a
// voice, so each lasts just its offset of one second.
constexpr std::string_view kLines =
    "- {name: Lines, HXDialog: {cutscenes: [{dialogLines: [{text: ''}, {text: One., character: AVU, "
    "lengthOffset: 1}, "
    "{text: Two., character: ZERIV, lengthOffset: 1}, {text: Three., character: AVU, lengthOffset: 1}, "
    "{text: Four., character: VADOD, lengthOffset: 1}, {text: Five., character: AVU, lengthOffset: 1}, "
    "{text: Six., character: AVU, lengthOffset: 1}]}]}}";

class CutsceneLogTest : public StageTest {
protected:
    /// A log of the given lines, for everyone unless `forVadod`, with the rows `step` apart.
    Ref<CutsceneDialog> Open(std::initializer_list<int> lines, float step = -100, bool forVadod = false) {
        LoadStage(kLines);
        const Ref<CutsceneDialog> log = Place<CutsceneDialog>(
            fmt::format("{{template: Cutscene Log, CutsceneDialog: {{yIncrement: {}}}}}", step));
        // The calls are added after the log is placed but before the first Step, in which it makes
        // one row for each of them.
        log->dialogSystem = FindFirst<HXDialog>();
        for (const int line : lines) {
            DialogCall& call = log->dialogSequence.emplace_back();
            call.ID = line;
            // The places stand for heroes: the first is Zeriv, the second Vadod, the third Dadaz.
            // With `forVadod` just the second is set.
            call.characters = {!forVadod, true, !forVadod, !forVadod};
        }
        return log;
    }
    // The delay is in ticks, 60 to the second. The extra 0.02 seconds, a little over one tick,
    // takes the log just past it.
    void AwaitStart() { StepSeconds(CutsceneDialog::kStartDelay / 60 + 0.02f); }
    static float RowX(const CutsceneDialog& log, int row) {
        return log.dialogBoxes[row]->object->LocalPosition().x;
    }
};

TEST_F(CutsceneLogTest, ConfirmRunsThroughTheLinesAndTheLogScrollsAsTheThirdRowIsDue) {
    const Ref<CutsceneDialog> log = Open({1, 2, 3, 4, 5, 6});
    Step();
    ASSERT_EQ(log->dialogBoxes.Count(), 6);
    AwaitStart();
    ASSERT_TRUE(log->playing);
    EXPECT_EQ(log->currentLine, 0);
    EXPECT_EQ(log->dialogBoxes[0]->state, &PlayerDialog::State_Manual);
    EXPECT_EQ(log->dialogBoxes[1]->state, &PlayerDialog::State_Default);  // no line yet: closed
    // An offset of one second and no voice: 60 ticks.
    EXPECT_FLOAT_EQ(log->currentAudioLength, 60);

    const float okayY = log->optionOkay->start.y;
    Press(KeyCode::Z);
    EXPECT_EQ(log->currentLine, 1);
    EXPECT_EQ(log->panelYOffset, 0);
    EXPECT_FALSE(log->scrollbarGroup->IsActive());
    Press(KeyCode::Z);
    // Rows at 0 and -100 stand; the third is due with the next place at -200, and the log moves up a row.
    EXPECT_EQ(log->currentDialogBox, 2);
    EXPECT_EQ(log->panelYOffset, 100);
    // The option goes down by as much as the panel goes up.
    EXPECT_EQ(log->optionOkay->start.y, okayY - 100);
    EXPECT_TRUE(log->scrollbarGroup->IsActive());
    EXPECT_EQ(log->dialogBoxes[2]->object->LocalPosition().y, -200);

    // A line for nobody playing is passed over without a row of its own.
    HXSaveManager::character = HXCharacterID::ZERIV;
    log->dialogSequence[3].characters = {false, true, false, false};
    Press(KeyCode::Z);
    EXPECT_EQ(log->currentLine, 4);
    EXPECT_EQ(log->currentDialogBox, 3);
    Press(KeyCode::Z);
    // The press before reached the last line, index 5. This one finds no line after it, so
    // currentLine stays where it is.
    Press(KeyCode::Z);
    EXPECT_EQ(log->currentLine, 5);
    EXPECT_TRUE(log->optionOkay->object->IsActive());
}

TEST_F(CutsceneLogTest, ALogWithNothingForThisHeroOffersOkayAtOnceAndClosesOnlyAfterHalfASecond) {
    // Both lines are for Vadod alone, so the test rests on another hero being the one who plays.
    const Ref<CutsceneDialog> log = Open({1, 3}, -100, /*forVadod=*/true);
    Step();
    AwaitStart();
    Step();
    EXPECT_TRUE(log->optionOkay->object->IsActive());
    for (int i = 0; i < 12; ++i) Press(KeyCode::Z);  // mashing does not close it early
    ASSERT_TRUE(log);
    // Counted from the end of the mashing, so the half second has passed whatever time the presses
    // took.
    StepSeconds(0.5f);
    Press(KeyCode::Z);
    // Closing destroys the log, which is what empties the Ref.
    EXPECT_FALSE(log);
}

TEST_F(CutsceneLogTest, OnceCompleteItScrollsBetweenTheTopAndTheLastTwoRows) {
    const Ref<CutsceneDialog> log = Open({1, 2, 3, 5, 6});
    Step();
    AwaitStart();
    for (int i = 0; i < 5; ++i) Press(KeyCode::Z);
    ASSERT_TRUE(log->optionOkay->object->IsActive());
    EXPECT_EQ(log->currentDialogBox, 4);
    for (int i = 0; i < 6; ++i) Press(KeyCode::DownArrow);
    // Five rows stand 100 apart, at 0 to -400. Keeping the last two in view puts the row at -300
    // on top, so the offset ends at 300 however often Down is pressed.
    EXPECT_EQ(log->panelYOffset, 300);
    for (int i = 0; i < 6; ++i) Press(KeyCode::UpArrow);
    EXPECT_EQ(log->panelYOffset, 0);
}

TEST_F(CutsceneLogTest, RowsSlideInAlikeAtAnyFrameRateAndNeverPassTheirPlace) {
    for (const float rate : {30.0f, 60.0f, 240.0f, 1000.0f}) {
        framesPerSecond = rate;
        const Ref<CutsceneDialog> log = Open({1, 2});
        Step();
        AwaitStart();
        ASSERT_TRUE(log->playing) << rate;
        float last = RowX(*log, 0);
        float lastPanel = log->panel->LocalPosition().y;
        // Ten ticks' worth of time at each rate: 5 frames at 30, 10 at 60, 40 at 240 and 166 at
        // 1000.
        const int frames = static_cast<int>(rate / 6);  // a sixth of a second
        for (int i = 0; i < frames; ++i) {
            Step();
            const float x = RowX(*log, 0);
            ASSERT_GE(x, 0) << rate;
            // Rows come in from the right towards x = 0, so x may only shrink, and the check above
            // keeps it from passing 0.
            ASSERT_LE(x, last) << rate;
            last = x;
            const float y = log->panel->LocalPosition().y;
            // The panel may come down from above its target but may not rise past it; the small
            // margin is for rounding.
            ASSERT_LE(y, std::max(lastPanel, log->panelYOffset) + 0.001f) << rate;
            lastPanel = y;
        }
        // Ten ticks in, a row has come most of the way at every rate, and is still arriving.
        EXPECT_GT(last, 5) << rate;
        EXPECT_LT(last, 80) << rate;
    }
}

class TrainingLogTest : public PlayerTest {};

TEST_F(TrainingLogTest, AvusNotesOpenAsALogWithTheLinesOfTheHeroPlaying) {
    PlayIn("TrainingCourse", HXCharacterID::DADAZ);
    player->position = Vec2(4290, -640);
    StepUntil([&] { return static_cast<bool>(FindFirst<CutsceneDialog>()); });
    const Ref<CutsceneDialog> log = FindFirst<CutsceneDialog>();
    // The sequence holds the calls for all the heroes; only four of these seven turn out to be for
    // Dadaz.
    EXPECT_EQ(log->dialogSequence.Count(), 7);
    StepUntil([&] { return log->playing; });
    // Row 0 is already showing, so three presses fill rows 1 to 3.
    for (int i = 0; i < 3; ++i) Press(KeyCode::Z);
    Step(40);
    Shoot("training_log");
    std::vector<std::string> shown;
    // Stops at the current row, since the rows after it have not been given a line.
    for (int row = 0; row <= log->currentDialogBox; ++row)
        shown.emplace_back(log->dialogBoxes[row]->pfText->GetTextMesh()->Text());
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[1], "A loop is only a slope that forgot to stop. I can do slopes.");
    EXPECT_TRUE(log->optionOkay->object->IsActive());
}

}  // namespace
}  // namespace headlong
