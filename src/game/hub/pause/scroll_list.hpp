#pragma once

#include "engine/math/vector.hpp"
#include "engine/scene/object.hpp"

namespace headlong {

struct HXMenuInput;

/// The visible rows of a list that may be longer than its window, as every list of the map's pause menu
/// is: the highlight walks down the rows, and on the last one the entries scroll up beneath it. It may rest
/// on the blank rows past the end of a short list. A knob beside the rows shows how far down the whole list
/// the highlight is.
struct ScrollList {
    int row = 0;     ///< The highlighted visible row.
    int offset = 0;  ///< The entry shown in the first row.
    int length = 0;  ///< Of the entries.
    int rows = 0;    ///< Visible.
    Ref<Object> scrollbar;
    Vec3 scrollbarStart;      ///< Its local place with the first entry highlighted.
    float scrollbarSpan = 0;  ///< Pixels down from there to the last entry.

    /// Takes the knob's place as it is now as its start.
    void Bind(int visibleRows, Ref<Object> knob, float span);

    int Selected() const { return row + offset; }
    /// Of a visible row.
    int Entry(int visibleRow) const { return visibleRow + offset; }

    bool Down();
    bool Up();
    /// Up or down, with SFX_SLIDER for a move. True when it moved.
    bool Navigate(const HXMenuInput& input);

    /// The knob down its span, by the share of the list above the highlight.
    void PlaceScrollbar() const;
};

}  // namespace headlong
