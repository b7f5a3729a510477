/*
 * Checks the small pieces that the menus and the HUD are built from, one at a time on a loaded
 * stage. Each test places an object from a short description, steps the stage so that the piece
 * updates, and reads back its sprite, text, position or animator. The pieces' public fields serve
 * as inputs, so a test sets a flag, steps, and then looks.
 */
#include "engine/animation/animator.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/hud/elements/hx_hud_digit.hpp"
#include "game/hud/elements/menu_cursor.hpp"
#include "game/hud/elements/menu_option.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "support/stage_test.hpp"

namespace headlong {
namespace {

class MenuElementsTest : public StageTest {
protected:
    MenuElementsTest() { LoadStage(); }
};

// Values outside the list of frames are pulled to its ends: with three frames, -3 gives 0 and 12
// gives 2.
TEST_F(MenuElementsTest, ADigitShowsTheNearestFrame) {
    const auto digit = Place<HXHudDigit>(R"({layer: 5, SpriteRenderer: {},
        HXHudDigit: {digitFrames: [Menu Button, Menu Button Selected, Menu Button Locked]}})");
    Step();
    const auto renderer = digit->GetRenderer();
    for (const auto [value, shown] : {std::pair{-3, 0}, {1, 1}, {12, 2}}) {
        digit->SetDigitValue(value);
        EXPECT_EQ(digit->digitValue, shown);
        EXPECT_EQ(renderer->sprite, digit->digitFrames[shown]);
    }

    // Without a SpriteRenderer the digit still takes and clamps its value, here 5 to the last
    // index, 1.
    const auto bare = Place<HXHudDigit>("{HXHudDigit: {digitFrames: [Menu Button, Menu Button Selected]}}");
    bare->SetDigitValue(5);
    EXPECT_EQ(bare->digitValue, 1);
}

TEST_F(MenuElementsTest, TheCursorFlashesSlowerUntilItsTimeIsUp) {
    const auto cursor = Place<MenuCursor>("{template: Menu Cursor}");
    Step();
    const auto animator = cursor->object->Get<Animator>();
    EXPECT_EQ(animator->StateName(), "Cursor");

    // The animator's speed follows the frames left: 20 gives 1.05 on the first step, 2 gives 0.33
    // on the nineteenth, and the twentieth ends the flash and puts the speed back to 1.
    cursor->Refresh(20);
    Step();
    EXPECT_EQ(animator->StateName(), "Cursor_Select");
    EXPECT_FLOAT_EQ(animator->speed, 0.25f + 0.04f * 20);
    Step(18);
    EXPECT_FLOAT_EQ(animator->speed, 0.25f + 0.04f * 2);
    EXPECT_TRUE(cursor->optionSelected);
    Step();
    EXPECT_FALSE(cursor->optionSelected);
    EXPECT_EQ(cursor->timer, 0);
    EXPECT_EQ(animator->speed, 1);
    EXPECT_EQ(animator->StateName(), "Cursor");

    // Chosen with no time left, it takes a full run.
    cursor->Refresh(0);
    Step();
    EXPECT_EQ(cursor->timer, MenuCursor::kSelectFrames);
    EXPECT_EQ(StepUntil([&] { return !cursor->optionSelected; }), MenuCursor::kSelectFrames);
}

TEST_F(MenuElementsTest, AnOptionGlidesAFifthOfTheWayEveryTick) {
    for (const float fps : {60.0f, 120.0f}) {
        framesPerSecond = fps;
        LoadStage();
        const auto option = Place<MenuOption>("{template: Menu Option, at: [100, -50]}");
        Step();
        option->selected = true;
        Step();
        // A fifth at 60 steps a second becomes a tenth at 120, so the glide takes about the same
        // time at either rate. Of the 16 units to the left, the first step covers 3.2 or 1.6.
        const float share = 60 / fps / 5;
        EXPECT_NEAR(option->object->LocalPosition().x, 100 - 16 * share, 1e-4) << fps;
        StepSeconds(1);
        EXPECT_NEAR(option->object->LocalPosition().x, 84, 1e-3);

        // Moving start moves the resting place, and the option glides there from 84: the first
        // step covers 23.2 of the 116 units at 60 steps a second, 11.6 at 120.
        option->start = {200, -50};
        option->selected = false;
        Step();
        EXPECT_NEAR(option->object->LocalPosition().x, 84 + 116 * share, 1e-3);
    }
}

TEST_F(MenuElementsTest, AnOptionLooksItsStateAndShowsItsTextboxOnlyWhenSelected) {
    const auto option = Place<MenuOption>(R"({template: Menu Option,
        children: [{name: Box, TextMesh: {text: Hello}}], MenuOption: {textbox: Box}})");
    Step();
    const auto renderer = option->object->Get<SpriteRenderer>();
    EXPECT_EQ(renderer->sprite, option->normalSprite);
    EXPECT_FALSE(option->textbox->IsActive());

    option->selected = true;
    Step();
    EXPECT_EQ(renderer->sprite, option->selectedSprite);
    EXPECT_TRUE(option->textbox->IsActive());

    // The option is still selected here, so locked takes precedence over selected in the choice of
    // sprite.
    option->locked = true;
    Step();
    EXPECT_EQ(renderer->sprite, option->lockedSprite);
}

TEST_F(MenuElementsTest, AMenuTextShowsTheParagraphItIsGiven) {
    const auto text = Place<MenuText>("{template: Menu Paragraph, MenuText: {paragraph: [One, Two]}}");
    Step();
    text->Show(1);
    EXPECT_EQ(text->textMesh->Text(), "Two");
}

}  // namespace
}  // namespace headlong
