/*
 * Checks the column that moves a highlight through a list of menu options: stepping, wrapping,
 * skipping, confinement and the glide of options and cursor. ColumnProbe drives a column from its
 * own Tick as a menu would, and MakeColumn binds it to freshly placed options and a cursor. Tests
 * then set the selection, tap a key and read the selection, the kind of move and the sounds
 * played. The last test uses a column directly, without a probe.
 */
#include "game/hud/elements/option_column.hpp"

#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/hud/elements/menu_cursor.hpp"
#include "game/hud/elements/menu_option.hpp"
#include "support/stage_test.hpp"

namespace headlong {

/// A menu that is nothing but its column.
class ColumnProbe final : public Component {
public:
    OptionColumn column;
    OptionColumn::Move lastMove = OptionColumn::Move::NONE;

    // The input is refreshed before Navigate reads it, and Highlight comes last so that a move is
    // visible in the same tick.
    void Tick() override {
        HXStage::UpdateMenuInput(false);
        lastMove = column.Navigate(HXStage::menuInput);
        column.Highlight();
    }
};

REGISTER_CLASS(ColumnProbe, Component);

namespace {

using Move = OptionColumn::Move;

class OptionColumnTest : public StageTest {
protected:
    OptionColumnTest() { LoadStage(); }

    /// Options 40 px apart from (200, -100) down.
    Ref<ColumnProbe> MakeColumn(int count, OptionColumnStyle style = {}) {
        Array<Ref<MenuOption>> options;
        for (int i = 0; i < count; ++i)
            options.push_back(
                Place<MenuOption>(fmt::format("{{template: Menu Option, at: [200, {}]}}", -100 - 40 * i)));
        const auto cursor = Place<MenuCursor>("{template: Menu Cursor}");
        probe = Place<ColumnProbe>("{ColumnProbe: }");
        // The column is bound before the first step, so the probe's Tick already has options to
        // work on.
        probe->column.Bind(options, cursor, style);
        Step();
        return probe;
    }

    int CountMoveSounds() const { return static_cast<int>(std::ranges::count(soundsPlayed, "Menu Move")); }

    Ref<ColumnProbe> probe;
};

TEST_F(OptionColumnTest, UpAndDownMoveTheHighlightPastHiddenOptionsAndWrap) {
    struct Case {
        const char* what;
        int start;
        KeyCode key;
        int hidden;  ///< -1 for none.
        int locked;
        // By default the highlight may land on a locked option; with this set it passes over it,
        // as it does over a hidden one.
        bool skipsLocked;
        int expected;
        Move move;
    };
    // Passing an end counts as a wrap even when the end itself is hidden: going up from 1 with 0
    // hidden leads to 3 and reports WRAPPED.
    const Case cases[] = {
        {"down", 0, KeyCode::DownArrow, -1, -1, false, 1, Move::STEPPED},
        {"up", 2, KeyCode::UpArrow, -1, -1, false, 1, Move::STEPPED},
        {"down from the last", 3, KeyCode::DownArrow, -1, -1, false, 0, Move::WRAPPED},
        {"up from the first", 0, KeyCode::UpArrow, -1, -1, false, 3, Move::WRAPPED},
        {"down over a hidden one", 0, KeyCode::DownArrow, 1, -1, false, 2, Move::STEPPED},
        {"up over a hidden one", 2, KeyCode::UpArrow, 1, -1, false, 0, Move::STEPPED},
        {"up over a hidden first", 1, KeyCode::UpArrow, 0, -1, false, 3, Move::WRAPPED},
        {"onto a locked one", 0, KeyCode::DownArrow, -1, 1, false, 1, Move::STEPPED},
        {"over a locked one", 0, KeyCode::DownArrow, -1, 1, true, 2, Move::STEPPED},
    };
    for (const Case& c : cases) {
        LoadStage();
        // The sounds are cleared for each row, because the check below expects exactly one, also
        // when options are passed over.
        soundsPlayed.clear();
        MakeColumn(4, {.skipsLocked = c.skipsLocked});
        OptionColumn& column = probe->column;
        column.selection = c.start;
        if (c.hidden >= 0) column.SetShown(c.hidden, false);
        if (c.locked >= 0) column.SetLocked(c.locked, true);
        Tap(c.key);
        EXPECT_EQ(column.selection, c.expected) << c.what;
        EXPECT_EQ(probe->lastMove, c.move) << c.what;
        EXPECT_EQ(CountMoveSounds(), 1) << c.what;
    }
}

TEST_F(OptionColumnTest, AColumnWithNothingElseToHighlightStaysPutInSilence) {
    MakeColumn(1);
    Tap(KeyCode::DownArrow);
    Step();
    Tap(KeyCode::UpArrow);
    EXPECT_EQ(probe->column.selection, 0);
    EXPECT_EQ(CountMoveSounds(), 0);

    LoadStage();
    // Without wrapping, going up from the first option is no move at all: NONE is reported and no
    // sound is played.
    MakeColumn(3, {.wraps = false});
    Tap(KeyCode::UpArrow);
    EXPECT_EQ(probe->column.selection, 0);
    EXPECT_EQ(probe->lastMove, Move::NONE);
    EXPECT_EQ(CountMoveSounds(), 0);
}

TEST_F(OptionColumnTest, AConfinedColumnTogglesBetweenItsAnswers) {
    MakeColumn(4);
    OptionColumn& column = probe->column;
    // Both bounds belong to the range. Going down from 2 wraps to 1 inside it, so the same key
    // alternates between the two.
    column.Confine(1, 2);
    column.selection = 2;
    for (const int expected : {1, 2, 1}) {
        Tap(KeyCode::DownArrow);
        Step();
        EXPECT_EQ(column.selection, expected);
    }
    column.Unconfine();
    // The selection is 1 here, and reaching 0 shows that the lower bound is gone.
    Tap(KeyCode::UpArrow);
    EXPECT_EQ(column.selection, 0);
}

TEST_F(OptionColumnTest, ASkippedHighlightSettlesOnTheNextOptionInItsDirection) {
    MakeColumn(4);
    OptionColumn& column = probe->column;
    column.selection = 1;
    column.SetShown(1, false);
    // Settle leaves the hidden option in the given direction, to 2 for 1 and to 0 for -1. It is a
    // correction and not the player's move, so it makes no sound.
    column.Settle(1);
    EXPECT_EQ(column.selection, 2);
    column.selection = 1;
    column.Settle(-1);
    EXPECT_EQ(column.selection, 0);
    EXPECT_EQ(CountMoveSounds(), 0);
}

TEST_F(OptionColumnTest, TheCursorStaysBesideTheHighlightedOptionWhileItGlides) {
    MakeColumn(3);
    Tap(KeyCode::DownArrow);
    const auto options = FindAll<MenuOption>();
    const auto cursor = probe->column.cursor->object;
    // The cursor is compared with the option's current position and not its target, so it must
    // keep its 32 units of distance in every frame of the glide.
    for (int frame = 0; frame < 60; ++frame) {
        EXPECT_TRUE(options[1]->selected && !options[0]->selected && !options[2]->selected);
        const Vec3 option = options[1]->object->Position();
        EXPECT_EQ(Vec2(cursor->Position()), Vec2(option.x - 32, option.y));
        Step();
    }
    // The highlighted option ends 16 to the left of its column; the tolerance allows for a glide
    // that merely comes close.
    EXPECT_NEAR(options[1]->object->Position().x, 200 - 16, 1e-3);
    EXPECT_NEAR(options[0]->object->Position().x, 200, 1e-3);
}

TEST_F(OptionColumnTest, PlainButtonsGlideToTheirTargetsAndSnapThere) {
    const auto cursor = Place<MenuCursor>("{template: Menu Cursor}");
    // Bind also accepts plain objects, which carry no MenuOption.
    Array<Ref<Object>> buttons;
    for (const float y : {-100, -140})
        buttons.push_back(Place(fmt::format("{{layer: 5, at: [100, {}, 3]}}", y)));
    Step();
    OptionColumn column;
    column.Bind(buttons, cursor);
    // Button 1 is aimed at 140 and the other at 120. A glide of 5 covers a fifth of the way: 100 +
    // 20 / 5 = 104 and 100 + 40 / 5 = 108, while the offset of -20 lowers both by 4. The depth of
    // 3 is untouched.
    column.AimX(120, 140, 1);
    column.Glide(5, -20);
    EXPECT_EQ(buttons[0]->Position(), Vec3(104, -104, 3));
    EXPECT_EQ(buttons[1]->Position(), Vec3(108, -144, 3));

    // Snap covers the whole way at once, to x 140 and y -140 - 20 = -160.
    column.Snap(-20);
    EXPECT_EQ(buttons[1]->Position(), Vec3(140, -160, 3));
    // Resetting puts x back to where the button was bound and leaves y alone.
    column.ResetX();
    EXPECT_EQ(buttons[1]->Position(), Vec3(100, -160, 3));
}

}  // namespace
}  // namespace headlong
