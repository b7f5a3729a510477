#pragma once

#include "game/hud/elements/option_column.hpp"
#include "game/menus/framework/menu_conventions.hpp"

namespace headlong {

/// How an option list moves, and what counts its input lock down.
struct OptionListStyle {
    bool wraps = true;         ///< Past the last option comes the first; otherwise the ends stop it.
    bool cancelToLast = true;  ///< Cancel highlights the last option, which is the way back or out.
    bool skipsLocked = false;
    MenuClock lockClock = MenuClock::SCALED;
};

/// The column of options of a front-end menu, with its cursor. Up and down move the highlight, cancel
/// takes it to the last option and locks out confirming for a moment, so that a second cancel is needed
/// to go back, and the lock also holds off the press that opened the menu.
class OptionList {
public:
    static constexpr float kCancelLock = 10;  ///< Ticks.

    OptionColumn column;
    OptionListStyle style;

    void Bind(const Array<Ref<MenuOption>>& options, Ref<MenuCursor> cursor, OptionListStyle listStyle = {});
    bool IsBound() const { return column.IsBound(); }
    int Count() const { return column.Count(); }

    int Selection() const { return column.selection; }
    void Select(int option) { column.selection = option; }
    /// Moves stay between these two, as when a menu shows one page of its options.
    void Confine(int firstOption, int lastOption);
    int First() const { return first; }
    int Last() const { return last; }

    /// Up, down, or cancel to the last, each with SFX_MOVE. Cancel sets `lock`. True when the highlight
    /// moved.
    bool Navigate(const HXMenuInput& input, float& lock);
    /// The same from `selection`, which then follows the highlight.
    bool Navigate(const HXMenuInput& input, float& lock, int& selection);
    /// Counts `lock` down by the list's clock. True once it has run out, when a confirm may be taken.
    bool IsUnlocked(float& lock) const;
    /// Unlocked, and confirm pressed on an option that is not locked.
    bool Confirmed(const HXMenuInput& input, float& lock) const;
    /// Confirm pressed on a locked option once `lock` has run out; it does not count the lock down.
    bool ChoseLocked(const HXMenuInput& input, float lock) const;

    /// The selected option looks it, and the cursor goes beside it.
    void Highlight() const { column.Highlight(); }
    /// The cursor's flash and SFX_SELECT.
    void Choose() const { column.Choose(); }

private:
    int first = 0;
    int last = -1;
};

/// The step of a small prompt: up stops at the first option, down wraps past the last, and cancel takes the
/// highlight to the last option and sets `lock`, each with SFX_MOVE.
void PromptStep(const HXMenuInput& input, int& selection, int count, float& lock);

}  // namespace headlong
