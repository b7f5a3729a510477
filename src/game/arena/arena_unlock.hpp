#pragma once

namespace headlong {

/// Which lists of the arena's menus an entry belongs to, since one of them reads a requirement of 31 its own
/// way.
enum class ArenaList { BATTLES, OTHERS };

/// When an arena challenge or rematch is open, by the requirement written beside it in its menu: -1 always,
/// a stage id once that stage has been cleared, and, among the arena battles only, 31 once battle 19 has been
/// won. A requirement past the stages never opens.
struct ArenaUnlock {
    static constexpr int kAlwaysOpen = -1;
    static constexpr int kAfterBattle19 = 31;
    static constexpr int kBattle19 = 19;  ///< Its challenge id.

    static bool IsOpen(int requirement, ArenaList list = ArenaList::OTHERS);
    /// Whether the save holds a time for `stage`; false for a number that is no stage.
    static bool StageCleared(int stage);
    /// The save's record of challenge `id`, or 0 for a number past the records.
    static int Record(int id);
};

}  // namespace headlong
