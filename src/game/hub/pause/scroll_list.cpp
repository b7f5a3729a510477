/*
 * Moves the highlight through the visible rows before scrolling, and sets the knob to match. Bind
 * has to come first, since Down depends on the row count.
 */
#include "game/hub/pause/scroll_list.hpp"

#include <algorithm>

#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/stage/menu_input.hpp"

namespace headlong {

void ScrollList::Bind(int visibleRows, Ref<Object> knob, float span) {
    rows = visibleRows;
    scrollbar = std::move(knob);
    scrollbarSpan = span;
    if (scrollbar) scrollbarStart = scrollbar->LocalPosition();
}

// With 5 rows and 7 entries, row stops at 4 and offset at 2; with 2 entries, row still reaches 4.
bool ScrollList::Down() {
    if (row < rows - 1) {
        ++row;
        return true;
    }
    if (Selected() < length - 1) {
        ++offset;
        return true;
    }
    return false;
}

bool ScrollList::Up() {
    if (row > 0) {
        --row;
        return true;
    }
    if (offset > 0) {
        --offset;
        return true;
    }
    return false;
}

bool ScrollList::Navigate(const HXMenuInput& input) {
    bool moved = false;
    if (input.down) {
        moved = Down();
    } else if (input.up) {
        moved = Up();
    }
    if (moved) HXAudio::PlaySfx(HXAudio::SFX_SLIDER);
    return moved;
}

void ScrollList::PlaceScrollbar() const {
    if (!scrollbar) return;
    // A list of one entry and one row has nowhere to go.
    const int last = std::max({rows - 1, length - 1, 1});
    // Counting the rows too keeps the share within 1 on blank rows: 3 entries in 5 rows divide by
    // 4.
    const float share = static_cast<float>(Selected()) / static_cast<float>(last);
    scrollbar->SetLocalPosition(scrollbarStart - Vec3(0, share * scrollbarSpan, 0));
}

}  // namespace headlong
