/*
 * Drives the jukebox by keys to check its scrolling grid, the playing and stopping of tracks, and
 * the music restored on leaving. SetUp fixes which tracks are earned before the menu is entered,
 * so the results do not depend on an earlier save. The grid fills column by column, three places
 * to a column and ten columns to a page.
 */
#include "game/hud/elements/hx_hud_digit.hpp"
#include "game/menus/extras/menu_jukebox.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/stage_test.hpp"

namespace headlong {
namespace {

using Save = HXSaveManager;

class JukeboxTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        // `auto&&` binds to a plain bool and equally to a proxy element, so the loop works with
        // either kind of container.
        for (auto&& track : Save::musicTracks) track = false;
        Save::musicTracks[1] = Save::musicTracks[4] = true;
        Enter("JukeboxMenu");
        jukebox = FindFirst<MenuJukebox>();
        ASSERT_TRUE(jukebox);
        Step(2);
    }
    Ref<MenuJukebox> jukebox;
};

TEST_F(JukeboxTest, TheGridScrollsAColumnAtATimeAndWrapsAtBothEnds) {
    ASSERT_EQ(jukebox->Places(), 90);
    // 90 places make 30 columns, of which 10 show, so the last page starts at column 20.
    Press(KeyCode::LeftArrow);
    EXPECT_EQ(jukebox->columnOffset, 20) << "left of the very first place is the last page";
    EXPECT_EQ(jukebox->currentColumn, 9);
    Press(KeyCode::DownArrow, 2);
    // Column 20 + 9 and row 2 give 29 * 3 + 2 + 1 = 90. Its icon is 9 * 3 + 2 = 29, for icons are
    // numbered by their spot on the page, not by track.
    EXPECT_EQ(jukebox->SelectedPlace(), 90);
    EXPECT_TRUE(jukebox->trackIcon[29]->object->IsActive());
    Press(KeyCode::RightArrow);
    EXPECT_EQ(jukebox->columnOffset, 0) << "right of the last place is the first page";
    EXPECT_EQ(jukebox->currentColumn, 0);
    // Nine presses reach column 9 and the tenth scrolls.
    Press(KeyCode::RightArrow, 10);
    EXPECT_EQ(jukebox->columnOffset, 1) << "past column 9 the grid scrolls";
    EXPECT_EQ(jukebox->currentColumn, 9);
}

TEST_F(JukeboxTest, AVinylEarnedPlaysAndTurnsAndTheSameOrALockedOneStopsTheMusic) {
    Press(KeyCode::Z);
    EXPECT_EQ(jukebox->trackPlaying, 1);
    EXPECT_EQ(HXAudio::GetCurrentMusic(), jukebox->music[1]);
    Step(30);
    EXPECT_GT(jukebox->trackIcon[0]->digitValue, MenuJukebox::FRAME_STILL) << "the playing vinyl turns";
    EXPECT_EQ(jukebox->trackIcon[3]->digitValue, MenuJukebox::FRAME_STILL) << "track 4, earned, stands";
    EXPECT_EQ(jukebox->trackIcon[1]->digitValue, MenuJukebox::FRAME_LOCKED);
    Press(KeyCode::Z);
    EXPECT_EQ(jukebox->trackPlaying, 0);

    // One column to the right is three places on, from track 1 to track 4.
    Press(KeyCode::RightArrow);
    Press(KeyCode::Z);
    EXPECT_EQ(jukebox->trackPlaying, 4);
    Press(KeyCode::DownArrow);
    Press(KeyCode::Z);
    EXPECT_EQ(jukebox->trackPlaying, 0) << "a locked vinyl stops what plays";

    // Down from the bottom row to Done, which leaves with the music of before.
    Press(KeyCode::DownArrow, 2);
    ASSERT_EQ(jukebox->state, &MenuJukebox::State_Options);
    // Neither track played above is this one, so hearing it afterwards proves that the earlier
    // song was restored.
    jukebox->previousSong = jukebox->music[2];  // As if the map's theme had played.
    Press(KeyCode::Z);
    EXPECT_EQ(HXAudio::GetCurrentMusic(), jukebox->music[2]);
    StepUntil([&] { return !jukebox; });
    EXPECT_FALSE(jukebox);
}

}  // namespace
}  // namespace headlong
