/*
 * Adds a cancel that jumps to the last option, and an input lock, to the movement of an
 * `OptionColumn`. The lock belongs to the caller and is passed in each time. `PromptStep` is a
 * separate, simpler movement on a bare index.
 */
#include "game/menus/framework/option_list.hpp"

#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/stage/menu_input.hpp"

namespace headlong {

void OptionList::Bind(const Array<Ref<MenuOption>>& options, Ref<MenuCursor> cursor,
                      OptionListStyle listStyle) {
    style = listStyle;
    column.Bind(options, cursor, {.wraps = style.wraps, .skipsLocked = style.skipsLocked});
    Confine(0, column.Count() - 1);
}

void OptionList::Confine(int firstOption, int lastOption) {
    first = firstOption;
    last = lastOption;
    column.Confine(first, last);
}

bool OptionList::Navigate(const HXMenuInput& input, float& lock) {
    if (column.Navigate(input) != OptionColumn::Move::NONE) return true;
    // On the last option a cancel is not used up here; the false result leaves it to the caller,
    // as when `MenuBasic` closes on it.
    if (!input.cancel || !style.cancelToLast || column.selection == last) return false;
    column.selection = last;
    lock = kCancelLock;
    HXAudio::PlayMenuSfx(HXAudio::SFX_MOVE);
    return true;
}

// The caller's `selection` is the one that counts: it is copied in before the move and back out
// after it.
bool OptionList::Navigate(const HXMenuInput& input, float& lock, int& selection) {
    Select(selection);
    const bool moved = Navigate(input, lock);
    selection = Selection();
    return moved;
}

// Each call under the lock spends a frame's ticks, so call it once a frame.
bool OptionList::IsUnlocked(float& lock) const {
    if (lock <= 0) return true;
    lock -= TicksOf(style.lockClock);
    return false;
}

bool OptionList::Confirmed(const HXMenuInput& input, float& lock) const {
    // `IsUnlocked` stands first so that the lock runs down even while confirm is not pressed.
    return IsUnlocked(lock) && input.confirm && !column.IsLocked(column.selection);
}

// Takes the lock by value and spends none of it.
bool OptionList::ChoseLocked(const HXMenuInput& input, float lock) const {
    return lock <= 0 && input.confirm && column.IsLocked(column.selection);
}

void PromptStep(const HXMenuInput& input, int& selection, int count, float& lock) {
    if (input.up && selection > 0) {
        --selection;
    } else if (input.down) {
        // With three options, down from 2 gives 0.
        selection = selection + 1 >= count ? 0 : selection + 1;
    } else if (input.cancel && selection < count - 1) {
        selection = count - 1;
        lock = OptionList::kCancelLock;
    } else {
        return;
    }
    HXAudio::PlayMenuSfx(HXAudio::SFX_MOVE);
}

}  // namespace headlong
