#pragma once

#include <limits>
#include <optional>

namespace headlong {

class HXPlayer;

/// A hurt that a hazard or a shot hands to a player. Nothing is taken off at once: the player's own hurt
/// step turns it into damage, with its guard, its shields, the knock-back and the invincibility after it.
/// Several in one frame meet by their rules.
struct PendingHurt {
    enum Rule {
        RAISE,  ///< The pending damage is at least `damage`: the strongest hit of the frame counts.
        ADD,    ///< `damage` comes on top, but this way the pending damage never passes `cap`.
    };

    static constexpr float kRunKept = 0.75f;  ///< Of the hero's own speed, that a knock-back keeps.

    float damage = 1;  ///< Petals.
    Rule rule = RAISE;
    float cap = std::numeric_limits<float>::infinity();
    std::optional<int> element;  ///< Of the damage, which a shield of that element blocks. Empty leaves it.
    std::optional<float> knockbackX;
    std::optional<float> knockbackY;

    void On(HXPlayer& player) const;
};

}  // namespace headlong
