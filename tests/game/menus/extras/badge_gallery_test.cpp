/*
 * Opens the badge grid from the main menu, moves its cursor by key and checks the selection,
 * texts, sprites and scrollbar. The cursor is kept as a column, a row on screen and a scroll
 * offset, and the offset plus the screen row gives the row in the whole list. Earned badges live
 * in the save, so a test that writes them or the cursor fields directly has to call `UpdateBadges`
 * before it reads what is shown. The last test checks instead that bad badge lists are reported.
 */
#include "engine/render/sprite_renderer.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/menus/extras/menu_gallery.hpp"
#include "game/menus/front/menu_main.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/stage_test.hpp"

namespace headlong {
namespace {

using testing::HasSubstr;

class BadgeGalleryTest : public StageTest {
protected:
    /// From the main menu's extras page, as a player opens it.
    void SetUp() override {
        StageTest::SetUp();
        HXSaveManager::menuToLoad = HXSaveManager::MENU_MAIN;
        Enter("MainMenu");
        menu = FindFirst<MenuMain>();
        Step(12);
        Press(KeyCode::DownArrow);
        Press(KeyCode::Return);
        Step(2);
        Press(KeyCode::Return);
        gallery = Await<MenuGallery>();
        // A fatal failure in SetUp keeps the test body from running, so the tests use `gallery`
        // without checking it again.
        ASSERT_TRUE(gallery);
        Step(2);
    }
    std::string Name() const { return std::string(gallery->badgeName->GetTextMesh()->Text()); }
    std::string Description() const { return std::string(gallery->badgeDescription->GetTextMesh()->Text()); }
    // Y falls as the thumb moves down, so start minus current gives a positive distance.
    float ThumbDrop() const {
        return gallery->badgeScrollbarStart.y - gallery->badgeScrollbar->LocalPosition().y;
    }

    Ref<MenuMain> menu;
    Ref<MenuGallery> gallery;
};

TEST_F(BadgeGalleryTest, RightRunsOnAlongTheNextRowAndStopsAtTheEndOfTheList) {
    ASSERT_EQ(gallery->GridRows(), 10);
    Press(KeyCode::LeftArrow);
    EXPECT_EQ(gallery->currentBadgeColumn, 0) << "nothing lies before the first badge";
    // Six presses reach column 6 of the first row; the seventh wraps to column 0 of the next.
    Press(KeyCode::RightArrow, 7);
    EXPECT_EQ(gallery->currentBadgeColumn, 0);
    EXPECT_EQ(gallery->currentBadgeRow, 1) << "one press from column 6 reaches the next row";
    EXPECT_EQ(gallery->SelectedBadge(), 7);
    EXPECT_EQ(gallery->badgeCursor->Position(), gallery->badges[7]->object->Position());
    Press(KeyCode::LeftArrow);
    EXPECT_EQ(gallery->SelectedBadge(), 6);

    // Down past the visible rows scrolls the grid, the thumb in steps of a ninth of its travel.
    Press(KeyCode::DownArrow, 20);
    // Twenty presses are more than the list has rows, so the cursor stops at the last one: offset
    // 7 plus screen row 2 is row 9 of 0 to 9.
    EXPECT_EQ(gallery->currentBadgeRow, 2);
    EXPECT_EQ(gallery->currentBadgeRowOffset, 7);
    EXPECT_NEAR(ThumbDrop(), 112, 0.01f);
    Press(KeyCode::UpArrow);
    // The thumb follows the row in the whole list, not the scroll offset: row 8 of 9 puts it at
    // 112 * 8 / 9, about 99.56.
    EXPECT_NEAR(ThumbDrop(), 112 * 8 / 9.0f, 0.01f);
    Press(KeyCode::DownArrow);

    // The last row holds only badges 63 and 64: the cursor may rest past them, on nothing.
    EXPECT_EQ(gallery->currentBadgeColumn, 6);
    EXPECT_EQ(gallery->SelectedBadge(), -1);
    EXPECT_EQ(Name(), "");
    EXPECT_EQ(Description(), "");
    // `badges` holds the cells on screen, not the whole list. With offset 7, cell 14 shows badge
    // (7 + 2) * 7 = 63, while cell 20 is the empty place under the cursor.
    EXPECT_FALSE(gallery->badges[20]->sprite);
    EXPECT_TRUE(gallery->badges[14]->sprite);
    const auto sounds = soundsPlayed.size();
    Press(KeyCode::RightArrow);
    EXPECT_EQ(gallery->currentBadgeColumn, 6) << "the end of the list";
    EXPECT_EQ(soundsPlayed.size(), sounds) << "and no sound";
    Press(KeyCode::LeftArrow, 6);
    EXPECT_EQ(gallery->SelectedBadge(), 63);
}

TEST_F(BadgeGalleryTest, AMissingBadgeShowsItsBlankAndKeepsItsSecretUntilTheGameIsCleared) {
    for (auto& earned : HXSaveManager::badges) earned = 0;
    HXSaveManager::badges[5] = 1;
    const int secret = [] {
        for (int id = 0; id < Badges::kBadgeCount; ++id)
            if (Badges::GetBadgeVisibility(id) == 0 && id > 3) return id;
        return -1;
    }();
    // This also catches the -1 of a search that found nothing, and keeps the secret badge apart
    // from badges 4 and 5, which are checked by themselves.
    ASSERT_GT(secret, 6);
    gallery->UpdateBadges();
    EXPECT_EQ(gallery->badges[5]->sprite, gallery->badgeSprites[5]);
    EXPECT_EQ(gallery->badges[4]->sprite, gallery->badgeBlankSprites[Badges::GetBadgeCategory(4)]);
    // The cursor is on badge 0, which is unearned but not secret: its name is hidden, its
    // description is not.
    EXPECT_EQ(Name(), "? ? ?");
    EXPECT_EQ(Description(), HXStage::WrapText(Badges::GetBadgeDescription(0), 40)) << "no secret";

    const auto select = [&](int id) {
        gallery->currentBadgeRowOffset = 0;
        // The screen row goes no higher than 2 and the offset takes the rest: id 30 is in list row
        // 4, so screen row 2, offset 2, column 2.
        gallery->currentBadgeRow = id / 7 < 3 ? id / 7 : 2;
        gallery->currentBadgeRowOffset = id / 7 - gallery->currentBadgeRow;
        gallery->currentBadgeColumn = id % 7;
        gallery->UpdateBadges();
    };
    select(secret);
    EXPECT_EQ(Name(), "? ? ?");
    EXPECT_EQ(Description(), "? ? ? ?");
    HXSaveManager::badges[2] = 1;  // a game cleared, as Dadaz
    select(secret);
    EXPECT_EQ(Description(), HXStage::WrapText(Badges::GetBadgeDescription(secret), 40));
    select(5);
    EXPECT_EQ(Name(), Badges::GetBadgeName(5));
}

TEST_F(BadgeGalleryTest, ConfirmClosesItAndTheMainMenuTakesBackItsPage) {
    Press(KeyCode::Return);
    Step();
    EXPECT_FALSE(gallery);
    // This ref was taken before the gallery opened, so the same main menu must have stayed alive
    // behind it.
    StepUntil([&] { return menu->state == &MenuMain::State_Gallery; });
    EXPECT_EQ(menu->menuSelection, MenuMain::OPTION_BADGES);
}

TEST_F(BadgeGalleryTest, HoldingDownRunsTheRepeatAheadAndLettingGoDropsItBack) {
    Hold(KeyCode::DownArrow);
    Step(30);
    for (int i = 0; i < 40; ++i) {
        gallery->EnhanceScrolling();
        Step();
    }
    // Forty calls at 0.025 each add up to 1.
    EXPECT_NEAR(gallery->scrollTimer, 1, 0.05f) << "0.025 a tick";
    Release(KeyCode::DownArrow);
    Step();
    gallery->EnhanceScrolling();
    EXPECT_EQ(gallery->scrollTimer, 0);
}

TEST_F(BadgeGalleryTest, AListOfOneRowOrABadgeWithoutAMedalIsReportedByLine) {
    // Faults collected so far are taken and dropped, so the later list belongs to this test's
    // content.
    TakeFaults();
    Define(
        "templates:\n"
        "  Short Case:\n"
        "    template: Badge Gallery\n"
        "    MenuGallery:\n"
        "      badgeOrder: [0, 1, 2, 3, 4, 5, 6]\n"
        "  Stray Badge:\n"
        "    template: Badge Gallery\n"
        "    MenuGallery:\n"
        "      badgeOrder: [0, 1, 2, 3, 4, 5, 6, 7, 99]\n");
    engine.CheckContent({.everyClassPlaced = false});
    const std::vector<std::string> mistakes = TakeFaults();
    EXPECT_THAT(mistakes, testing::Contains(AllOf(HasSubstr("test:5:"), HasSubstr("more than 7"))));
    EXPECT_THAT(mistakes, testing::Contains(AllOf(HasSubstr("test:9:"), HasSubstr("no medal"))));
}

}  // namespace
}  // namespace headlong
