/*
 * Covers taking, keeping, viewing and deleting photos, through the pause menu's photo mode and
 * through the main menu's album. OpenPhotoMode loads a stage and leaves `photo` and `hero` set for
 * Choose and OpenAlbum, which have to come after it. Photos travel through real files under the
 * user folder: the shutter writes them, the album reads them, and marked ones are removed only
 * when the album closes. File numbers start at 0, while the album's label and its full view count
 * from 1.
 */
#include <filesystem>
#include <functional>

#include "engine/animation/animator.hpp"
#include "engine/platform/user_files.hpp"
#include "engine/render/image.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/hud/elements/menu_option.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/hud/menus/hx_pause_menu.hpp"
#include "game/hud/notices/save_failure_notice.hpp"
#include "game/menus/extras/menu_album.hpp"
#include "game/menus/extras/menu_photo.hpp"
#include "game/menus/front/menu_main.hpp"
#include "game/player/hx_player.hpp"
#include "game/rivals/dadaz/player_boss_dadaz.hpp"
#include "game/rivals/rerir/player_boss_rerir.hpp"
#include "game/rivals/zeriv/player_boss_zeriv.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/save/badge_notice.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/stage_test.hpp"
#include "support/temporary_folder.hpp"

namespace headlong {
namespace {

// Guard is the key that marks a photo for deletion in the album. The main menu test uses Return in
// the menus before the album opens.
constexpr KeyCode kConfirm = KeyCode::Z;
constexpr KeyCode kCancel = KeyCode::Escape;
constexpr KeyCode kGuard = KeyCode::Space;

/// A small picture in the album's own format, standing for a photo.
void PutPhoto(int number) {
    // The picture is far smaller than a real photo, which the album accepts, since it sets only an
    // upper limit on size.
    UserFiles::Write(PhotoFiles::NameOf(number, PhotoFormat::PNG),
                     Image(8, 4, {200, 40, 40, 255}).EncodePng());
}

TEST(PhotoFilesTest, RawAndPixmapPhotosKeepThreeBytesAPixelTopRowFirst) {
    Image capture(640, 360, {10, 20, 30, 255});
    // One odd pixel in the top left corner reveals the row order: written bottom row first, it
    // would not lead the data.
    capture.At(0, 0) = {1, 2, 3, 255};
    const std::string pixmap = PhotoFiles::Encode(capture, PhotoFormat::PPM);
    const std::string header = "P6\n640 360\n255\n";
    ASSERT_EQ(header.size(), 15u);
    EXPECT_EQ(pixmap.substr(0, 15), header);
    // 640 * 360 pixels at three bytes each are 691200 bytes, after a header of 3 + 8 + 4 = 15.
    EXPECT_EQ(pixmap.size(), 15u + 691200u);
    // The odd pixel comes first, then its right neighbour 10, 20, 30 in hexadecimal. No alpha byte
    // stands between them.
    EXPECT_EQ(pixmap.substr(15, 6), std::string("\1\2\3\x0a\x14\x1e"));
    EXPECT_EQ(PhotoFiles::Encode(capture, PhotoFormat::RAW), pixmap.substr(15));
    EXPECT_EQ(PhotoFiles::NameOf(59, PhotoFormat::PPM), "album/screen_59.ppm");
    // JPEG is lossy, so the size is compared and the colours are not.
    const Image back = Image::Decode(PhotoFiles::Encode(capture, PhotoFormat::JPG));
    EXPECT_EQ(back.Width(), 640);
}

// GoogleTest runs the constructor before SetUp and the test body, so adventure mode is in place
// from the start, and a test can still choose another mode before it opens photo mode.
class PhotoModeTest : public StageTest {
protected:
    /// In a game, where badges are kept.
    PhotoModeTest() { HXSaveManager::gameMode = HXGameMode::ADVENTURE; }

    /// Photo mode, from the pause menu of a stage with a hero on a floor, as a player opens it.
    /// With `heroHigh` she stands near the view's top, which sends the panels to the bottom corners.
    void OpenPhotoMode(std::string_view more = "", bool heroHigh = false) {
        LoadStage(std::string(kHeroOnFloor) + std::string(more));
        Step(60);
        // She is lifted after the settling steps and right before the pause. Any earlier, she
        // would have time to fall back to the floor.
        if (heroHigh) HXPlayer::Active().First()->position.y = HXCamera::stageCamera->top - 40;
        Press(KeyCode::Return);
        Step(4);
        // The number of presses comes from the distance between the two menu entries, which relies
        // on the pause menu opening on its resume entry.
        Press(KeyCode::UpArrow, HXPauseMenu::MENU_RESUME - HXPauseMenu::MENU_CAMERA);
        Press(kConfirm);
        photo = Await<MenuPhoto>();
        ASSERT_TRUE(photo);
        Step(2);
        // Each call loads a new stage, so the hero has to be looked up again; a reference from an
        // earlier call would belong to the old one.
        hero = HXPlayer::Active().First();
    }
    // The option has to be one that the Down key can reach, for the loop ends only there.
    void Choose(int option) {
        while (photo->menuSelection != option) Press(KeyCode::DownArrow);
        Press(kConfirm);
    }
    Ref<MenuAlbum> OpenAlbum() {
        // The album replaces photo mode, so `photo` is empty after this and Choose can no longer
        // be used.
        Choose(MenuPhoto::OPTION_ALBUM);
        const Ref<MenuAlbum> album = Await<MenuAlbum>();
        Step(2);
        return album;
    }

    Ref<MenuPhoto> photo;
    Ref<HXPlayer> hero;
};

TEST_F(PhotoModeTest, APhotoIsTheStageWithoutItsHudAsANativePngAndEarnsThePhotoBadge) {
    // Cleared first, so that the 1 found later can only come from this photo.
    HXSaveManager::badges[HXSaveManager::BADGE_PHOTO] = 0;
    OpenPhotoMode();
    ASSERT_TRUE(photo->hideObject) << "the scene's HUD";
    Choose(MenuPhoto::OPTION_PHOTO);
    EXPECT_FALSE(photo->hideObject->IsActive()) << "the HUD goes before the shutter";
    // The file's appearance marks the end of the shot; the HUD must be back by then.
    StepUntil([&] { return UserFiles::Exists("album/screen_0.png"); }, 20);
    EXPECT_TRUE(photo->hideObject->IsActive());

    const Image written = Image::Decode(UserFiles::ReadBytes("album/screen_0.png"));
    EXPECT_EQ(written.Width(), 640);
    EXPECT_EQ(written.Height(), 360);
    EXPECT_EQ(HXSaveManager::badges[HXSaveManager::BADGE_PHOTO], 1);
    ASSERT_TRUE(photo->screenshotPreview->sprite) << "the photo is shown as it was read back";
    EXPECT_EQ(photo->screenshotPreview->sprite->Size(), Vec2(640, 360));
    EXPECT_EQ(logged.Count("Wrote screenshot"), 1);

    // The next takes the next number.
    Step(30);
    // The selection is still on the photo option, so confirm alone takes another picture.
    Press(kConfirm);
    StepUntil([&] { return UserFiles::Exists("album/screen_1.png"); }, 20);
}

TEST_F(PhotoModeTest, AllFourHeroesInViewEarnTheGroupBadgeButNotOneOnTheViewsEdge) {
    HXSaveManager::badges[HXSaveManager::BADGE_GROUPHOTO] = 0;
    // The fourth hero is the player, whose character has to count as one of the four for the group
    // to be complete.
    HXSaveManager::character = HXCharacterID::DIZIRADAV;  // counts as Vadod
    OpenPhotoMode(R"(
- {template: PlayerBossZeriv, at: [200, -280], PlayerBossZeriv: {activationMode: ALWAYS_ACTIVE, hasStarCard: false, bgmBoss: ~}}
- {template: PlayerBossDadaz, at: [260, -280], PlayerBossDadaz: {activationMode: ALWAYS_ACTIVE, hasStarCard: false, bgmBoss: ~}}
- {template: PlayerBossRerir, at: [320, -280], PlayerBossRerir: {activationMode: ALWAYS_ACTIVE, hasStarCard: false, bgmBoss: ~}}
)");
    ASSERT_TRUE(hero->IsOnBike());
    // Wherever the fight has taken them in its first second, they stand beside her for the photo.
    const Vec2 beside = hero->position + Vec2(40, 0);
    PlayerBossZeriv::Active().First()->position = beside;
    PlayerBossDadaz::Active().First()->position = beside;
    PlayerBossRerir& rerir = *PlayerBossRerir::Active().First();
    // Exactly on the right edge, with the other two well inside, so this one hero decides the
    // result.
    rerir.position = Vec2(HXCamera::stageCamera->right, beside.y);
    Choose(MenuPhoto::OPTION_PHOTO);
    StepUntil([&] { return UserFiles::Exists("album/screen_0.png"); }, 20);
    // One more step after the file appears gives the badge time to be awarded; checked at once, a
    // 0 would prove little.
    Step();
    EXPECT_EQ(HXSaveManager::badges[HXSaveManager::BADGE_GROUPHOTO], 0) << "the edge is out of the photo";

    // Nothing but this hero's place changes between the two photos, which ties the badge to the
    // view's edge.
    rerir.position = beside;
    Step(30);
    Press(kConfirm);
    StepUntil([&] { return UserFiles::Exists("album/screen_1.png"); }, 20);
    Step();
    EXPECT_EQ(HXSaveManager::badges[HXSaveManager::BADGE_GROUPHOTO], 1);
}

TEST_F(PhotoModeTest, APhotoThatCannotBeWrittenEarnsNoBadgeAndTheStripSaysSo) {
    namespace fs = std::filesystem;
    const TemporaryFolder outside;
    const fs::path album = UserFiles::PathOf(PhotoFiles::kFolder);
    // Three things can stand where the album folder should be. The last one would accept a photo
    // if the link were followed, so it must be refused for being a link.
    const std::pair<const char*, std::function<void()>> albums[] = {
        {"a file", [] { UserFiles::Write(PhotoFiles::kFolder, "in the way"); }},
        {"a link to nothing", [&] { fs::create_symlink(outside.Path() / "gone", album); }},
        {"a link to a folder", [&] { fs::create_symlink(outside.Path(), album); }},
    };
    for (const auto& [what, make] : albums) {
        SCOPED_TRACE(what);
        // This clears what the round before left. On a link it removes the link and not its
        // target, and in the first round, with nothing there, it does no harm.
        fs::remove(album);
        make();
        HXSaveManager::badges[HXSaveManager::BADGE_PHOTO] = 0;
        OpenPhotoMode();
        Choose(MenuPhoto::OPTION_PHOTO);
        // No file will appear to wait for, so the return to the main state marks the end of the
        // attempt.
        StepUntil([&] { return photo->state == &MenuPhoto::State_Main; }, 20);
        Step();
        EXPECT_EQ(HXSaveManager::badges[HXSaveManager::BADGE_PHOTO], 0);
        EXPECT_FALSE(photo->screenshotPreview->sprite);
        const Ref<SaveFailureNotice> notice = FindFirst<SaveFailureNotice>();
        ASSERT_TRUE(notice);
        EXPECT_TRUE(notice->Shows());
        EXPECT_THAT(notice->text->Text(), testing::StartsWith("The photo could not be kept"));
    }
    Shoot("photo_not_kept");
    // Following either link would have left something in the outside folder, so its emptiness
    // shows that nothing was written through them.
    EXPECT_EQ(std::distance(fs::directory_iterator(outside.Path()), fs::directory_iterator()), 0);
}

TEST_F(PhotoModeTest, InAScenePlayedOnItsOwnAPhotoAnnouncesNoBadge) {
    // Replaces the adventure mode set by the fixture. The photo itself is still written; only the
    // badge and its notice are held back.
    HXSaveManager::gameMode = HXGameMode::DEMO;
    HXSaveManager::badges[HXSaveManager::BADGE_PHOTO] = 0;
    OpenPhotoMode();
    Choose(MenuPhoto::OPTION_PHOTO);
    StepUntil([&] { return UserFiles::Exists("album/screen_0.png"); }, 20);
    Step(30);
    EXPECT_EQ(HXSaveManager::badges[HXSaveManager::BADGE_PHOTO], 0) << "it would never reach the file";
    EXPECT_TRUE(HXSaveManager::currentBadgeMessages.empty());
}

TEST_F(PhotoModeTest, AnAlbumThatIsALinkShowsEmptyPlacesAndDeletesNothingWhereItPoints) {
    const TemporaryFolder outside;
    for (int number = 0; number < 3; ++number)
        outside.Write(fmt::format("screen_{}.png", number), Image(8, 4, {200, 40, 40, 255}).EncodePng());
    std::filesystem::create_symlink(outside.Path(), UserFiles::PathOf(PhotoFiles::kFolder));
    OpenPhotoMode();
    const Ref<MenuAlbum> album = OpenAlbum();
    ASSERT_TRUE(album);
    // A readable picture lies behind the link at this number, so the empty place comes from the
    // link and not from a bad file.
    EXPECT_FALSE(album->screenshotPreview[0]->sprite);
    // Tries to mark the first place and then leaves, since leaving is the moment when marked
    // photos are deleted.
    Press(kGuard);
    Press(kCancel);
    Step(10);
    Press(kCancel);
    Step();
    EXPECT_FALSE(album);
    for (int number = 0; number < 3; ++number)
        EXPECT_NE(outside.Read(fmt::format("screen_{}.png", number)), "");
}

TEST_F(PhotoModeTest, AtSixtyPhotosTheShutterLocks) {
    for (int number = 0; number < PhotoFiles::kCapacity; ++number) PutPhoto(number);
    // Numbers 0 to 59 are all taken, so there is no name left to give.
    EXPECT_FALSE(PhotoFiles::uniqueFilename(PhotoFormat::PNG));
    OpenPhotoMode();
    EXPECT_TRUE(photo->locked);
    EXPECT_TRUE(photo->menuOptions[MenuPhoto::OPTION_PHOTO]->locked);
    // The locked option can still be reached and confirmed, and the press must have no effect.
    Choose(MenuPhoto::OPTION_PHOTO);
    Step(20);
    EXPECT_EQ(photo->state, &MenuPhoto::State_Main) << "no photo is taken";
    EXPECT_EQ(UserFiles::List(PhotoFiles::kFolder).size(), 60u);
}

TEST_F(PhotoModeTest, PosesComeInTurnThenTheHeroAsSheWasAndSheMovesAgainOnLeaving) {
    OpenPhotoMode();
    ASSERT_TRUE(hero->onGround);
    EXPECT_FALSE(hero->animator->IsEnabled()) << "she holds still";
    // Kept before the first pose, because this is the picture she has to return to both in the
    // cycle and on leaving.
    const Asset<Sprite> before = hero->render->sprite;
    const MenuPhotoPose& poses = photo->poseList[static_cast<int>(hero->characterID)];
    ASSERT_GE(poses.groundSprites.Count(), 2);
    // Photo mode opens on the pose option, so confirm alone steps through them. The cycle is one
    // longer than the list: with two poses the third press brings back her own sprite and the
    // fourth the first pose.
    for (const Asset<Sprite>& pose : poses.groundSprites) {
        Press(kConfirm);
        EXPECT_EQ(hero->render->sprite, pose);
    }
    Press(kConfirm);
    EXPECT_EQ(hero->render->sprite, before);
    Press(kConfirm);
    EXPECT_EQ(hero->render->sprite, poses.groundSprites[0]) << "and round again";

    // Cancel goes to leave and waits; a second cancel leaves, with the hero as she was.
    Press(kCancel);
    // The leave option is the last one, whatever the number of buttons.
    EXPECT_EQ(photo->menuSelection, photo->buttonCount - 1);
    // The second cancel is held back for ten steps, since the first one is followed by a short
    // wait before the menu takes another key.
    Step(10);
    Press(kCancel);
    Step();
    EXPECT_FALSE(photo);
    EXPECT_EQ(hero->render->sprite, before);
    EXPECT_TRUE(hero->animator->IsEnabled());
    EXPECT_TRUE(HXStage::pauseMenuObj->IsActive()) << "back to the pause menu";
}

TEST_F(PhotoModeTest, ThePanelsGoToTheBottomCornersForAHeroHighInTheView) {
    OpenPhotoMode();
    EXPECT_EQ(photo->object->Position().y, 0) << "at the top, over a hero on her floor";
    Press(kCancel);
    Step(10);
    Press(kCancel);
    Step(4);
    // The panels' place is chosen when photo mode opens, so she is moved between two openings and
    // not while the panels are up.
    hero->position.y = HXCamera::stageCamera->top - 40;
    Press(kConfirm);  // the pause menu is back on its photo option
    photo = Await<MenuPhoto>();
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->object->Position().y, -MenuPhoto::kDropBelowHero);
}

/// The panel of the first badge notice showing; empty without one.
Rect NoticePanel() {
    if (HXSaveManager::currentBadgeMessages.empty()) return {};
    const Ref<BadgeNotice> notice = HXSaveManager::currentBadgeMessages.front();
    // A notice may already be gone while its reference is still in the queue. The empty rectangle
    // returned then has no width, and callers must check for that first, or an overlap test would
    // pass with no notice on screen.
    return notice ? notice->object->FindChild("Panel")->Get<SpriteRenderer>()->Bounds() : Rect{};
}

TEST_F(PhotoModeTest, ABadgeEarnedWhileThePanelsHoldTheBottomRestsBetweenThem) {
    HXSaveManager::badges[HXSaveManager::BADGE_PHOTO] = 0;
    // With the hero high in the view the panels take the bottom corners, where the notice has to
    // find room between them.
    OpenPhotoMode("", true);
    ASSERT_TRUE(photo);
    Choose(MenuPhoto::OPTION_PHOTO);
    Step(90);  // at rest
    const Rect notice = NoticePanel();
    Shoot("photo_badge_notice");
    ASSERT_GT(notice.Size().x, 0) << "the photo badge shows";
    for (const char* panel : {"Options/Frame", "Preview/Frame"}) {
        const Rect covered = photo->object->FindChild(panel)->Get<SpriteRenderer>()->Bounds();
        EXPECT_FALSE(notice.Overlaps(covered)) << panel;
    }
    // Leaving gives the corner back to notices that come later.
    Press(kCancel);
    Step(10);
    Press(kCancel);
    Step(4);
    ASSERT_FALSE(photo);
    // While photo mode is open it holds a spot for notices. If that outlasted it, later notices
    // would still be placed around panels that are gone.
    EXPECT_FALSE(BadgeNotice::HeldSpot());
}

TEST_F(PhotoModeTest, DeletingPhotoFourOfTenFreesItsNumberForTheNextPhoto) {
    for (int number = 0; number < 10; ++number) PutPhoto(number);
    OpenPhotoMode();
    const Ref<MenuAlbum> album = OpenAlbum();
    ASSERT_TRUE(album);
    EXPECT_FALSE(photo) << "the album takes photo mode's place";
    EXPECT_TRUE(album->screenshotPreview[9]->sprite);
    EXPECT_FALSE(album->screenshotPreview[10]->sprite);

    // Photo 4 is in the middle row of the second column.
    Press(KeyCode::DownArrow);
    // The first Down went from the button to photo 0. Right moves on one column of three to photo
    // 3, and Down then reaches photo 4.
    Press(KeyCode::RightArrow);
    Press(KeyCode::DownArrow);
    ASSERT_EQ(album->SelectedPhoto(), 4);
    EXPECT_EQ(Shown(album->pageLabel), "Photo  5/60");
    Press(kGuard);
    Shoot("album_marked");
    EXPECT_TRUE(album->flaggedForDeletion[4]);
    EXPECT_TRUE(album->deleteIcon[4]->object->IsActive());
    // A mark alone must leave the file in place, so that it can still be taken back.
    EXPECT_TRUE(UserFiles::Exists(PhotoFiles::NameOf(4, PhotoFormat::PNG))) << "only on leaving";

    Press(kCancel);
    Step(10);
    Press(kCancel);
    Step();
    EXPECT_FALSE(album);
    EXPECT_TRUE(HXStage::pauseMenuObj->IsActive());
    // The lowest free number is given out, so the next photo fills the gap at 4 instead of
    // becoming number 10.
    EXPECT_EQ(PhotoFiles::uniqueFilename(PhotoFormat::PNG), PhotoFiles::NameOf(4, PhotoFormat::PNG));
    EXPECT_EQ(UserFiles::List(PhotoFiles::kFolder).size(), 9u);
}

TEST_F(PhotoModeTest, MarksCanBeTakenBackAndTheHintFollowsThem) {
    for (int number = 0; number < 3; ++number) PutPhoto(number);
    OpenPhotoMode();
    const Ref<MenuAlbum> album = OpenAlbum();
    const MenuText& hint = *album->pfText[0];
    // Copied, so the later comparison is with the text the album showed at the start.
    const std::string none = hint.paragraph[0];
    Press(KeyCode::DownArrow);
    Press(kGuard);
    Step(10);
    Press(KeyCode::DownArrow);
    Press(kGuard);
    Step(10);
    EXPECT_EQ(Shown(album->pfText[0]), hint.paragraph[1]);
    // Takes back the mark on the second photo only. The hint has to depend on whether any mark
    // remains, not on the last key pressed.
    Press(kGuard);
    Step(10);
    EXPECT_EQ(Shown(album->pfText[0]), hint.paragraph[1]) << "one is still marked";
    Press(KeyCode::UpArrow);
    // Confirm opens an unmarked photo in full view but only unmarks a marked one, which is why the
    // album must still be in its main state below.
    Press(kConfirm);
    Step(10);
    EXPECT_EQ(Shown(album->pfText[0]), none) << "confirm on a marked photo takes the mark back";
    EXPECT_EQ(album->state, &MenuAlbum::State_Main);
}

TEST_F(PhotoModeTest, TheFullScreenViewLeafsOverGapsAndBringsTheGridToThePhotoOnClosing) {
    // Files 0, 5 and 13 appear as photos 1, 6 and 14, with gaps between them that leafing has to
    // skip.
    for (const int number : {0, 5, 13}) PutPhoto(number);
    OpenPhotoMode();
    const Ref<MenuAlbum> album = OpenAlbum();
    Press(KeyCode::DownArrow);
    Press(kConfirm);
    ASSERT_EQ(album->state, &MenuAlbum::State_ViewPhoto);
    EXPECT_EQ(album->currentPhoto, 1);
    Step(10);
    Press(KeyCode::RightArrow);
    EXPECT_EQ(album->currentPhoto, 6);
    Press(KeyCode::RightArrow);
    EXPECT_EQ(album->currentPhoto, 14);
    EXPECT_EQ(Shown(album->pageLabel), "Photo 14/60");
    // Nothing lies between photo 14 and the end, so the search runs past 60 and comes round to 1.
    Press(KeyCode::RightArrow);
    EXPECT_EQ(album->currentPhoto, 1) << "60 is followed by 1";
    Press(KeyCode::LeftArrow);
    EXPECT_EQ(album->currentPhoto, 14);
    Step(40);
    Shoot("album_view");
    // The picture grows over a number of steps, so it is checked after a wait and with some
    // tolerance, while a photo that is not being viewed keeps its thumbnail scale.
    EXPECT_NEAR(album->screenshotPreview[13]->object->LocalScale().x, 1, 0.01f);
    EXPECT_NEAR(album->screenshotPreview[0]->object->LocalScale().x, MenuAlbum::kThumbnailScale, 1e-6f);

    Press(kCancel);
    EXPECT_EQ(album->state, &MenuAlbum::State_Main);
    EXPECT_EQ(album->SelectedPhoto(), 13);
    // Index 13 at three to a column is 13 / 3 = 4, in the middle row.
    EXPECT_EQ(album->currentColumn, 4);
    // The grid slides to its page, so it needs time before its position is measured.
    Step(60);
    EXPECT_NEAR(album->photoList->LocalPosition().x, -576, 1) << "the grid is on the photo's page";
    EXPECT_NEAR(album->screenshotPreview[13]->object->LocalScale().x, MenuAlbum::kThumbnailScale, 1e-6f);
}

TEST_F(StageTest, TheMainMenusAlbumShowsThePhotosItCanReadAndHandsBackToTheMenu) {
    // Six files try the album's limits: 0 and 4 are good, with 4 at exactly the largest size
    // allowed, while 1 is no picture, 2 is a pixmap, 3 is one pixel too wide and 5 is too long.
    PutPhoto(0);
    UserFiles::Write(PhotoFiles::NameOf(1, PhotoFormat::PNG), "no picture at all");
    UserFiles::Write(PhotoFiles::NameOf(2, PhotoFormat::PPM), "P6\n1 1\n255\nabc");
    UserFiles::Write(PhotoFiles::NameOf(3, PhotoFormat::PNG), Image(641, 360, {90, 90, 90, 255}).EncodePng());
    UserFiles::Write(PhotoFiles::NameOf(4, PhotoFormat::PNG), Image(640, 360, {90, 90, 90, 255}).EncodePng());
    // The data begins with a good PNG and is padded past the limit, so it is the file's length
    // that rules it out and not its picture.
    UserFiles::Write(
        PhotoFiles::NameOf(5, PhotoFormat::PNG),
        Image(8, 4, {200, 40, 40, 255}).EncodePng() + std::string(PhotoFiles::kLargestFile, '\0'));
    HXSaveManager::menuToLoad = HXSaveManager::MENU_MAIN;
    Enter("MainMenu");
    const Ref<MenuMain> menu = FindFirst<MenuMain>();
    Step(12);
    Press(KeyCode::DownArrow);
    Press(KeyCode::Return);
    Step(2);
    Press(KeyCode::DownArrow);
    Press(KeyCode::Return);
    const Ref<MenuAlbum> album = Await<MenuAlbum>();
    ASSERT_TRUE(album);
    HXSaveManager::badges[HXSaveManager::BADGE_PHOTO] = 0;
    // The notice is raised directly, since no photo is taken on the way through the main menu.
    HXSaveManager::BadgeMessage(HXSaveManager::BADGE_PHOTO);
    Step(90);  // at rest
    const Rect notice = NoticePanel();
    Shoot("album_main_menu");
    ASSERT_GT(notice.Size().x, 0);
    for (const Ref<SpriteRenderer>& thumbnail : album->screenshotPreview) {
        // The cell belongs to the thumbnail's parent, so it has its full size even where the place
        // is empty and the thumbnail has no sprite.
        const Rect cell = thumbnail->object->Parent()->Get<SpriteRenderer>()->Bounds();
        EXPECT_FALSE(notice.Overlaps(cell)) << "a badge's notice covers none of the thumbnails";
    }
    EXPECT_TRUE(album->screenshotPreview[0]->sprite);
    EXPECT_FALSE(album->screenshotPreview[1]->sprite) << "a damaged file shows as an empty place";
    EXPECT_FALSE(album->screenshotPreview[2]->sprite) << "another format is not the album's";
    EXPECT_FALSE(album->screenshotPreview[3]->sprite) << "larger than any photo of the game's";
    // The message may be logged more than once, so the test asks for at least one.
    EXPECT_GE(logged.Count(
                  fmt::format("{} is 641 by 360 pixels, larger than a photo of 640 by 360, and is not shown",
                              UserFiles::PathOf(PhotoFiles::NameOf(3, PhotoFormat::PNG)).string())),
              1);
    EXPECT_TRUE(album->screenshotPreview[4]->sprite);
    EXPECT_FALSE(album->screenshotPreview[5]->sprite) << "a file far larger than any photo is not read";
    EXPECT_GE(logged.Count("A photo is not shown: "), 1);
    // The album opens on its one button, which leaves.
    Press(kConfirm);
    EXPECT_FALSE(album);
    Step(2);
    // The menu's own state is checked because the album's disappearance does not show that the
    // menu takes keys again.
    EXPECT_TRUE(menu->state == &MenuMain::State_Gallery) << "the main menu takes over again";
}

}  // namespace
}  // namespace headlong
