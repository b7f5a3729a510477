#pragma once

#include <optional>

#include "engine/base/event.hpp"
#include "engine/math/vector.hpp"
#include "engine/scene/component.hpp"

namespace headlong {

/// What the save manager needs of the pop-up for an earned badge. The HUD's pop-up derives from it.
class BadgeNotice : public Component {
public:
    /// Where notices stand while a menu covers their own corner: the first row at `at`, each further
    /// row `rowStep` higher. It holds while its menu lives.
    static constexpr float kRowHeight = 64;  ///< Between notices that came together.

    struct Spot {
        Vec2 at;
        float rowStep = 0;
        Ref<Object> menu;
    };
    static inline std::optional<Spot> clearSpot;

    /// A menu that covers the corner claims a spot for the notices, and gives it up as it goes.
    static void Claim(Object& menu, Vec2 at, float rowStep) {
        clearSpot = Spot{at, rowStep, Ref<Object>(menu)};
    }
    static void GiveUp(const Object& menu) {
        if (clearSpot && clearSpot->menu.Get() == &menu) clearSpot.reset();
    }
    /// The spot that holds now, if any: one whose menu is gone holds no longer.
    static const Spot* HeldSpot() { return clearSpot && clearSpot->menu ? &*clearSpot : nullptr; }

    int id = 0;
    int row = 0;      ///< Of the notices that came together, counted up from the first.
    float timer = 0;  ///< Ticks. While it is negative, the notice waits its turn.

    /// To be fired just before it destroys itself.
    Event<BadgeNotice&> BadgeTimerExpired;
};

}  // namespace headlong
