/*
 * Runs the photo album as two states, the thumbnail grid and the full-screen view, with Tick
 * calling the current one whenever MenuStep allows. On the grid screen one integer, menuSelection,
 * covers two areas: -3 to -1 are thumbnail rows and 0 upward are buttons. Together with
 * currentColumn it names a photo, and currentPhoto carries that choice into the view and back.
 * Both states share genericTimer, which holds off choices for a few ticks after a change. Deletion
 * marks live only in memory until Leave removes the flagged files.
 */
#include "game/menus/extras/menu_album.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/hud/elements/easing.hpp"
#include "game/hud/elements/menu_button_graphic.hpp"
#include "game/hud/elements/menu_cursor.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/menus/framework/menu_conventions.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/badge_notice.hpp"

namespace headlong {
namespace {

constexpr Vec2 kScreenCentre{320, -180};
constexpr float kViewDepth = -20;
constexpr float kThumbnailDepth = -10;
// The text box is parked here while a thumbnail row is selected, instead of being deactivated.
constexpr Vec3 kOutOfView{0, 1000, 0};
constexpr int kHintNoneMarked = 0;
constexpr int kHintMarked = 1;
constexpr int kViewSortingOrder = 90;  ///< Over the other thumbnails and their marks.

}  // namespace

DESCRIBE_CLASS(MenuAlbum, Component) {
    FIELDS(cursor, thumbnailFrame, pfButtons, menuSpritesRegular, menuSpritesSelected, xOffsetRegular);
    FIELDS(xOffsetSelected, pfText, pfTextBox, pageLabel, screenshotPreview, deleteIcon, photoList,
           pageArrows);
    FIELDS(deleteButtonGuard, pfButton, deletionBit, sourceMenu, format, noticeSpot);
}

// Both picture arrays are indexed by photo number, which SelectedPhoto takes up to 3 * 19 - 1 + 3
// = 59, so each needs an entry for every photo.
void MenuAlbum::CheckContent(const Node& where) const {
    if (screenshotPreview.Count() != PhotoFiles::kCapacity)
        where.ReportAt("screenshotPreview", "needs the 60 thumbnails, in the photos' order");
    if (deleteIcon.Count() != PhotoFiles::kCapacity)
        where.ReportAt("deleteIcon", "needs a mark for each of the 60 photos");
    if (pfButtons.empty()) where.ReportAt("pfButtons", "needs at least the button that leaves");
    if (menuSpritesRegular.Count() < pfButtons.Count() || menuSpritesSelected.Count() < pfButtons.Count())
        where.ReportAt("menuSpritesRegular", "needs a regular and a selected picture for each button");
    if (pageArrows.Count() != 2) where.ReportAt("pageArrows", "needs the left arrow, then the right");
    if (pfText.empty()) where.ReportAt("pfText", "needs the hint line first");
    if (format != Format::PNG && format != Format::JPG)
        where.ReportAt("format", "looks for photos that it cannot show");
}

void MenuAlbum::Begin() {
    // Its thumbnails fill the corner where badge notices stand: they go up on the banner, each next one
    // lower.
    BadgeNotice::Claim(*object, noticeSpot, -BadgeNotice::kRowHeight);
    buttonCount = pfButtons.Count();
    for (const Ref<Object>& button : pfButtons) {
        menuButtons.push_back(button->Get<SpriteRenderer>());
        startX.push_back(button->Position().x);
        targetX.push_back(xOffsetRegular + kScreenMiddle);
    }
    targetX[0] = xOffsetSelected + kScreenMiddle;
    menuSelection = 0;
    ShowButtons();
    // The resting places are read before any arrow is pushed; PageTo and State_ViewPhoto both
    // measure from them.
    for (const Ref<Object>& arrow : pageArrows) pageArrowOrigin.push_back(arrow->LocalPosition());
    flaggedForDeletion.assign(deleteIcon.Count(), false);
    for (const Ref<SpriteRenderer>& mark : deleteIcon) mark->object->SetActive(false);
    // One value stands for all thumbnails, so they are expected to share a sorting order. It has
    // to be read before CentreOnScreen raises one of them.
    thumbnailSortingOrder = screenshotPreview[0]->sortingOrder;
    LoadThumbnails();
    if (deleteButtonGuard) SpawnButtons(deleteButtonGuard, WhichInput::GUARD);
    pfText[0]->Show(kHintNoneMarked);
    ShowLabel(0);
    state = &MenuAlbum::State_Main;
}

void MenuAlbum::LoadThumbnails() {
    for (int photo = 0; photo < screenshotPreview.Count(); ++photo) {
        screenshotPreview[photo]->sprite = PhotoFiles::LoadSprite(PhotoFiles::NameOf(photo, format));
    }
}

// The placeholder only lends its parent and local position, so both are read before it is
// destroyed.
void MenuAlbum::SpawnButtons(const Ref<Object>& placeholder, WhichInput key) {
    const Ref<MenuButtonGraphic> icon = Instantiate(pfButton, {.parent = placeholder->Parent()});
    icon->object->SetLocalPosition(placeholder->LocalPosition());
    icon->input = key;
    Destroy(placeholder);
}

void MenuAlbum::Tick() {
    if (MenuStep()) state.Run(*this);
}

// The grid.

void MenuAlbum::State_Main() {
    // Moving the selection works even while genericTimer runs; only choosing and leaving wait for
    // it. With two buttons the selection cycles through -3, -2, -1, 0 and 1.
    const HXMenuInput& input = HXStage::menuInput;
    deletionBit->SetActive(true);
    const int last = buttonCount - 1;
    if (input.up) {
        menuSelection = menuSelection == ROW_TOP ? last : menuSelection - 1;
        HXAudio::PlayMenuSfx(HXAudio::SFX_MOVE);
    } else if (input.down) {
        menuSelection = menuSelection == last ? ROW_TOP : menuSelection + 1;
        HXAudio::PlayMenuSfx(HXAudio::SFX_MOVE);
    } else if (input.cancel && menuSelection < last) {
        // The first cancel only jumps to the leaving button. Without the lock, the same press
        // would pass the test further down in this very call and close the album.
        menuSelection = last;
        genericTimer = kInputLock;
        HXAudio::PlayMenuSfx(HXAudio::SFX_MOVE);
    }
    ShowButtons();
    if (InGrid()) NavigateGrid();

    if (genericTimer > 0) {
        genericTimer -= HXStage::frame;
    } else if (InGrid()) {
        ChooseInGrid();
    } else if (menuSelection == last && (input.confirm || input.cancel)) {
        Leave();
        // Leave has already asked for this object's destruction, so the layout step is skipped.
        return;
    }
    UpdateMenuPosition();
}

void MenuAlbum::NavigateGrid() {
    const HXMenuInput& input = HXStage::menuInput;
    if (input.left) {
        currentColumn = currentColumn > 0 ? currentColumn - 1 : kColumns - 1;
        HXAudio::PlayMenuSfx(HXAudio::SFX_MOVE);
    } else if (input.right) {
        currentColumn = currentColumn < kColumns - 1 ? currentColumn + 1 : 0;
        HXAudio::PlayMenuSfx(HXAudio::SFX_MOVE);
    }
    currentPhoto = SelectedPhoto() + 1;
    ShowLabel(SelectedPhoto());
}

void MenuAlbum::ChooseInGrid() {
    const HXMenuInput& input = HXStage::menuInput;
    const int photo = SelectedPhoto();
    currentPhoto = photo;
    if (!input.confirm && !input.guardPress) return;
    // An empty cell can be selected but neither opened nor marked.
    if (!HasFile(photo)) return;
    // On a marked photo, confirm and guard both just remove the mark, so it has to be unmarked
    // before it can be opened from the grid.
    if (flaggedForDeletion[photo]) {
        Mark(photo, false);
    } else if (input.confirm) {
        for (const Ref<Object>& arrow : pageArrows) arrow->SetActive(true);
        currentPhoto = photo + 1;
        state = &MenuAlbum::State_ViewPhoto;
        genericTimer = kInputLock;
        HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
    } else {
        Mark(photo, true);
    }
}

// Changes the flag and its icon together, then searches all flags, because the hint may return to
// its unmarked form only when the last mark is gone. The file itself is untouched.
void MenuAlbum::Mark(int photo, bool marked) {
    flaggedForDeletion[photo] = marked;
    deleteIcon[photo]->object->SetActive(marked);
    const bool anyMarked = std::ranges::find(flaggedForDeletion, true) != flaggedForDeletion.end();
    pfText[0]->Show(anyMarked ? kHintMarked : kHintNoneMarked);
    genericTimer = kInputLock;
    HXAudio::PlayMenuSfx(HXAudio::SFX_SLIDER);
}

void MenuAlbum::DeleteFiles() {
    for (int photo = 0; photo < screenshotPreview.Count(); ++photo) {
        if (flaggedForDeletion[photo]) PhotoFiles::Delete(photo, format);
    }
}

void MenuAlbum::WhenDestroyed() {
    BadgeNotice::GiveUp(*object);
}

// The one place here where marks turn into deletions. If the album is destroyed some other way,
// the flags vanish with it and the photos stay.
void MenuAlbum::Leave() {
    DeleteFiles();
    HandBack(sourceMenu);
    HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
    Destroy(object);
}

// Takes an index counted from 0 and shows it counted from 1: 8 gives "Photo  9/60" and 9 gives
// "Photo 10/60".
void MenuAlbum::ShowLabel(int photo) {
    const int number = photo + 1;
    // Two spaces keep a single digit where the tens would be.
    const char* gap = number <= 9 ? "  " : " ";
    pageLabel->GetTextMesh()->SetText(fmt::format("Photo{}{}/{}", gap, number, PhotoFiles::kCapacity));
}

void MenuAlbum::ShowButtons() {
    for (int button = 0; button < buttonCount; ++button) {
        const bool selected = button == 0 && menuSelection == 0;
        menuButtons[button]->sprite = (selected ? menuSpritesSelected : menuSpritesRegular)[button];
    }
}

// Lays out the grid screen and is also called from the full-screen view. The first button eases
// toward the target that the previous call left in targetX[0], and the target is then set anew for
// the next call, so a changed selection moves it one call later.
void MenuAlbum::UpdateMenuPosition() {
    const float k = Easing::PerFrameRate();
    const Ref<Object> first = pfButtons[0];
    const Vec3 at = first->Position();
    first->SetPosition(Vec3(EaseToward(at.x, targetX[0], k), at.y, at.z));
    targetX[0] = xOffsetRegular + kScreenMiddle;
    if (menuSelection == 0) {
        const Vec3 now = first->Position();
        cursor->object->SetPosition(Vec3(now.x - kCursorGap, now.y, cursor->object->Position().z));
        if (pfTextBox) pfTextBox->SetPosition(Vec3(now.x + kTextBoxGap, now.y, pfTextBox->Position().z));
        targetX[0] = xOffsetSelected + kScreenMiddle;
    }
    // The cursor belongs to the buttons and the frame to the grid; testing the state as well hides
    // both during the full-screen view.
    cursor->object->SetActive(!InGrid() && state == &MenuAlbum::State_Main);
    if (thumbnailFrame) thumbnailFrame->SetActive(InGrid() && state == &MenuAlbum::State_Main);
    if (InGrid()) {
        if (pfTextBox) pfTextBox->SetLocalPosition(kOutOfView);
        const Vec3 grid = photoList->Position();
        // Offsets count from the sliding list, so the cell follows it. Column 5 lies 104 + 144 * 5
        // = 824 to the right; once the list has slid by -576 that comes to 248, the same place as
        // column 1 on the first page. Row -1 lies 72 + 88 * 2 = 248 down.
        const Vec3 cell(grid.x + kGridLeft + kColumnSpan * currentColumn,
                        grid.y - kGridTop - kRowSpan * (menuSelection - ROW_TOP), grid.z);
        cursor->object->SetPosition(Vec3(cell.x - kCursorGap, cell.y, grid.z - 20));
        if (thumbnailFrame) thumbnailFrame->SetPosition(Vec3(cell.x, cell.y, thumbnailFrame->Position().z));
    }
    // The integer division comes before the cast, so the list moves by whole pages: columns 4 to 7
    // all give page 1 and a target of -4 * 144 = -576.
    const float page = static_cast<float>(currentColumn / kColumnsAPage);
    const Vec3 list = photoList->LocalPosition();
    const float pageX = std::min(-kColumnsAPage * kColumnSpan * page, 0.0f);
    photoList->SetLocalPosition(Vec3(EaseToward(list.x, pageX, k), list.y, list.z));
    ShowCellsInView();
}

void MenuAlbum::ShowCellsInView() {
    // A page is narrower than the screen, so the next page's first column would peek in at the edge: a
    // column shows only while it is wholly in view, and the photo shown full screen always.
    const float half = kColumnSpan / 2 - kCellGap;
    const bool viewing = state == &MenuAlbum::State_ViewPhoto;
    for (int photo = 0; photo < screenshotPreview.Count(); ++photo) {
        const Ref<Object> cell = screenshotPreview[photo]->object->Parent();
        const float x = cell->Position().x;
        const bool inView = x - half >= 0 && x + half <= 2 * kScreenMiddle;
        cell->SetActive(inView || (viewing && photo == currentPhoto - 1));
    }
}

// The full-screen view.

void MenuAlbum::CentreOnScreen(int photo, float k) {
    // The thumbnail is a child of its cell, so the screen centre is turned into an offset from
    // that cell: a cell at (248, -160) gives a target of (72, -20). It is worked out anew on each
    // call, which keeps the photo on course while the list is still sliding.
    Object& thumbnail = *screenshotPreview[photo]->object;
    const Vec3 cell = thumbnail.Parent()->Position();
    const Vec2 target = kScreenCentre - Vec2(cell);
    const Vec3 local = thumbnail.LocalPosition();
    const Vec2 eased = EaseToward(Vec2(local), target, k);
    thumbnail.SetLocalPosition(Vec3(eased, kViewDepth));
    const float scale = EaseToward(thumbnail.LocalScale().x, 1, k);
    thumbnail.SetLocalScale(scale, scale);
    screenshotPreview[photo]->sortingOrder = kViewSortingOrder;
}

// Undoes what CentreOnScreen changed: scale, local position and sorting order. It has to run for
// the old photo before currentPhoto moves on, or that photo would stay large above the others.
void MenuAlbum::ToThumbnail(int photo) {
    Object& thumbnail = *screenshotPreview[photo]->object;
    thumbnail.SetLocalScale(kThumbnailScale, kThumbnailScale);
    thumbnail.SetLocalPosition(Vec3(0, 0, kThumbnailDepth));
    screenshotPreview[photo]->sortingOrder = thumbnailSortingOrder;
}

void MenuAlbum::State_ViewPhoto() {
    deletionBit->SetActive(false);
    const int shown = currentPhoto - 1;
    CentreOnScreen(shown, Easing::PerFrameRate());
    // A pushed arrow glides home by 2 pixels a tick, so a push of 24 takes 12 ticks. The left one
    // returns rightward and the right one leftward, hence min for one and max for the other, which
    // stop them exactly at home.
    for (int side = 0; side < pageArrows.Count(); ++side) {
        Object& arrow = *pageArrows[side];
        const Vec3 at = arrow.LocalPosition();
        const float home = pageArrowOrigin[side].x;
        const float x = side == 0 ? std::min(at.x + kArrowReturn * HXStage::frame, home)
                                  : std::max(at.x - kArrowReturn * HXStage::frame, home);
        arrow.SetLocalPosition(Vec3(x, at.y, at.z));
    }

    const HXMenuInput& input = HXStage::menuInput;
    if (genericTimer > 0) {
        genericTimer -= HXStage::frame;
    } else if (input.right) {
        PageTo(1);
    } else if (input.left) {
        PageTo(-1);
    } else if (input.confirm || input.cancel) {
        CloseView();
        // CloseView has already switched the state and run UpdateMenuPosition itself.
        return;
    }
    ShowLabel(currentPhoto - 1);
    UpdateMenuPosition();
}

// Steps to the nearest existing photo in the given direction, 1 or -1, passing over empty places.
// The search takes at most one full round, so when no other photo exists it ends on the current
// one.
void MenuAlbum::PageTo(int direction) {
    const int side = direction > 0 ? 1 : 0;
    pageArrows[side]->SetLocalPosition(pageArrowOrigin[side] +
                                       Vec3(kArrowPush * static_cast<float>(direction), 0, 0));
    ToThumbnail(currentPhoto - 1);
    const int count = PhotoFiles::kCapacity;
    for (int step = 0; step < count; ++step) {
        // Converts to counting from 0, steps, wraps and converts back: right from 60 gives (59 + 1
        // + 60) % 60 + 1 = 1, left from 1 gives (0 - 1 + 60) % 60 + 1 = 60. Adding count keeps the
        // left operand from going negative, since % would then give a negative result.
        currentPhoto = (currentPhoto - 1 + direction + count) % count + 1;
        if (HasFile(currentPhoto - 1)) break;
    }
    // The next comes in at once; it is only the first that grows out of its place.
    screenshotPreview[currentPhoto - 1]->object->SetLocalScale(1, 1);
    CentreOnScreen(currentPhoto - 1, 1);
    HXAudio::PlayMenuSfx(HXAudio::SFX_SLIDER);
}

void MenuAlbum::CloseView() {
    ToThumbnail(currentPhoto - 1);
    genericTimer = kInputLock;
    for (const Ref<Object>& arrow : pageArrows) arrow->SetActive(false);
    const int photo = currentPhoto - 1;
    // The inverse of SelectedPhoto, so the grid returns to the photo last viewed and not the one
    // first opened. Index 16 gives row 16 % 3 - 3 = -2 and column 5, and 3 * 5 - 2 + 3 is 16
    // again.
    menuSelection = photo % kRows + ROW_TOP;
    currentColumn = photo / kRows;
    state = &MenuAlbum::State_Main;
    UpdateMenuPosition();
}

}  // namespace headlong
