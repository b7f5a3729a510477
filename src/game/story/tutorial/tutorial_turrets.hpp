#pragma once

namespace headlong {

/// What the tutorial asks of the turret enemy, whose class plugs in from its own file: whether any active
/// turret is frozen. Without a turret class in the game none ever is.
struct TutorialTurrets {
    static inline bool (*anyFrozen)() = nullptr;

    static bool AnyFrozen() { return anyFrozen && anyFrozen(); }
};

}  // namespace headlong
