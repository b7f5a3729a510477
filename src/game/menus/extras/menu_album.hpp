#pragma once

#include "engine/base/asset.hpp"
#include "engine/math/vector.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/component.hpp"
#include "game/menus/extras/photo_files.hpp"
#include "game/runtime/hx_object_state.hpp"

namespace headlong {

class MenuButtonGraphic;
class MenuCursor;
class MenuText;
class SpriteRenderer;
enum class WhichInput;

/// The album: every photo as a thumbnail, on five pages of four columns of three, any of them shown full
/// screen and leafed through, and those marked with Guard deleted on the way out. Timers count unscaled
/// ticks, so that it runs in a paused stage.
class MenuAlbum final : public Component {
public:
    using Format = PhotoFormat;

    static constexpr int kRows = 3;
    static constexpr int kColumns = PhotoFiles::kCapacity / kRows;
    static constexpr int kColumnsAPage = 4;
    static constexpr float kColumnSpan = 144;  ///< Pixels between the grid's columns.
    static constexpr float kRowSpan = 88;
    static constexpr float kCellGap = 4;     ///< Pixels between two cells.
    static constexpr float kGridLeft = 104;  ///< Of the first column's middle, from the grid's left.
    static constexpr float kGridTop = 72;
    static constexpr float kThumbnailScale = 0.2f;
    static constexpr float kCursorGap = 32;
    static constexpr float kInputLock = 10;   ///< Ticks.
    static constexpr float kArrowPush = 24;   ///< Pixels a page arrow jumps as it turns a page.
    static constexpr float kArrowReturn = 2;  ///< Pixels a tick on its way back.
    static constexpr float kScreenMiddle = 320;
    static constexpr float kTextBoxGap = 144;
    static constexpr int ROW_TOP = -3;  ///< The grid's rows as selections; the buttons count from 0.

    HXObjectState state;
    Ref<MenuCursor> cursor;
    Ref<Object> thumbnailFrame;    ///< Round the selected thumbnail.
    Array<Ref<Object>> pfButtons;  ///< The last leaves the album.
    Array<Asset<Sprite>> menuSpritesRegular;
    Array<Asset<Sprite>> menuSpritesSelected;
    float xOffsetRegular = 0;  ///< From the middle of the screen.
    float xOffsetSelected = 0;
    Array<Ref<MenuText>> pfText;  ///< The first is the hint: a paragraph while none is marked, one after.
    Ref<Object> pfTextBox;        ///< Beside the first button while it is selected.
    Ref<MenuText> pageLabel;
    Array<Ref<SpriteRenderer>> screenshotPreview;  ///< The 60 thumbnails, each on its grid cell.
    Array<Ref<SpriteRenderer>> deleteIcon;         ///< The 60 marks.
    Ref<Object> photoList;                         ///< The grid, which slides a page at a time.
    Array<Ref<Object>> pageArrows;                 ///< Left, right, of the full-screen view.
    Ref<Object> deleteButtonGuard;                 ///< Where the Guard binding's icon goes.
    Ref<MenuButtonGraphic> pfButton;
    Ref<Object> deletionBit;  ///< Shown in the grid only.
    Ref<Object> sourceMenu;   ///< A template to go back to; without one, the stage's pause menu if any.
    Format format = Format::PNG;
    Vec2 noticeSpot{52, -28};  ///< Where badge notices rest while it covers the screen: on the banner.

    int menuSelection = 0;
    int currentColumn = 0;
    int currentPhoto = 0;  ///< Counted from 1 while one is shown full screen.
    Array<bool> flaggedForDeletion;
    int buttonCount = 0;
    float genericTimer = 0;

    static void Describe(Description<MenuAlbum>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;
    void WhenDestroyed() override;

    void State_Main();
    void State_ViewPhoto();
    void UpdateMenuPosition();
    void SpawnButtons(const Ref<Object>& placeholder, WhichInput key);
    void DeleteFiles();

    /// The photo at the selected place of the grid, counted from 0.
    int SelectedPhoto() const { return kRows * currentColumn + menuSelection - ROW_TOP; }
    bool InGrid() const { return menuSelection < 0; }

private:
    void LoadThumbnails();
    void NavigateGrid();
    void ChooseInGrid();
    void Mark(int photo, bool marked);
    void Leave();
    void ShowLabel(int photo);
    void ShowButtons();
    void ShowCellsInView();
    void PageTo(int direction);
    void CloseView();
    void ToThumbnail(int photo);
    void CentreOnScreen(int photo, float k);
    bool HasFile(int photo) const { return PhotoFiles::Exists(photo, format); }

    Array<Ref<SpriteRenderer>> menuButtons;
    Array<float> startX;
    Array<float> targetX;
    Array<Vec3> pageArrowOrigin;
    int thumbnailSortingOrder = 0;
};

}  // namespace headlong
