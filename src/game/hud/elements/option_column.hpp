#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/math/vector.hpp"
#include "engine/scene/object.hpp"

namespace headlong {

class MenuCursor;
class MenuOption;
class Sprite;
class SpriteRenderer;
struct HXMenuInput;

/// How a column behaves.
struct OptionColumnStyle {
    float cursorGap = 32;      ///< Pixels from the cursor to the highlighted option, on its left.
    bool wraps = true;         ///< Past the last option comes the first, and before the first the last.
    bool skipsLocked = false;  ///< Locked options are passed over, as hidden ones always are.
};

/// A column of options and the cursor beside the highlighted one: what nearly every menu is made of. Up
/// and down move the highlight, passing over hidden options, each move with the menu's move sound.
///
/// Options that are `MenuOption`s glide by themselves, and the column tells them which is selected. Plain
/// buttons glide where the column sends them: towards a target x that the highlighted one has apart, and a
/// y that the whole column may scroll by.
class OptionColumn {
public:
    enum class Move { NONE, STEPPED, WRAPPED };

    int selection = 0;  ///< The highlighted option.
    OptionColumnStyle style;
    Ref<MenuCursor> cursor;

    /// Takes the buttons' places as they are now as their resting places.
    void Bind(const Array<Ref<Object>>& buttons, Ref<MenuCursor> columnCursor,
              OptionColumnStyle columnStyle = {});
    void Bind(const Array<Ref<MenuOption>>& options, Ref<MenuCursor> columnCursor,
              OptionColumnStyle columnStyle = {});

    int Count() const { return entries.Count(); }
    bool IsBound() const { return !entries.empty(); }
    Object& Button(int index) const { return *entries[index].button; }
    Ref<SpriteRenderer> Renderer(int index) const { return entries[index].renderer; }
    /// In the world, where it rests before any scrolling.
    Vec3 Start(int index) const { return entries[index].start; }

    bool IsLocked(int index) const;
    void SetLocked(int index, bool locked);
    /// Hidden options are switched off, and never highlighted.
    void SetShown(int index, bool shown);
    bool IsSkipped(int index) const;

    /// Highlighted options are kept between `first` and `last`, as when a question takes the menu's place.
    void Confine(int first, int last);
    void Unconfine() { Confine(0, Count() - 1); }

    /// Up and down, with SFX_MOVE for each move. A column with nothing else to highlight does not move.
    Move Navigate(const HXMenuInput& input);
    /// One option back (-1) or on (1), passing over skipped ones.
    Move Step(int direction);
    /// Leaves a skipped option for the next one in that direction, silently.
    void Settle(int direction);

    /// The cursor's choice: it flashes, with SFX_SELECT.
    void Choose() const;

    /// `MenuOption`s: the highlighted one is selected. Then the cursor goes beside it.
    void Highlight(int highlighted) const;
    void Highlight() const { Highlight(selection); }
    void PlaceCursor(int highlighted) const;

    // For plain buttons.

    /// Every target x at `regularX`, and the highlighted one's at `selectedX`.
    void AimX(float regularX, float selectedX, int highlighted);
    /// Covers 1/k of the way to the targets: x to its target, y to its start plus `yOffset`.
    void Glide(float k, float yOffset = 0);
    /// Puts them at once where `Glide` leads.
    void Snap(float yOffset = 0);
    /// Back at the x they started at.
    void ResetX();
    /// Each its regular picture, and the highlighted one its selected picture.
    void ShowPictures(const Array<Asset<Sprite>>& regular, const Array<Asset<Sprite>>& selected,
                      int highlighted) const;

private:
    struct Entry {
        Ref<Object> button;
        Ref<MenuOption> option;
        Ref<SpriteRenderer> renderer;
        Vec3 start;
        float targetX = 0;
        bool locked = false;
    };

    void Adopt(Ref<Object> button, Ref<MenuOption> option);
    /// The next option in that direction that may be highlighted, or -1.
    int NextFrom(int from, int direction, bool& wrapped) const;

    Array<Entry> entries;
    int first = 0;
    int last = -1;
};

}  // namespace headlong
