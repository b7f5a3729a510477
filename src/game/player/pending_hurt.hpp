#pragma once

#include <limits>
#include <optional>

#include "game/runtime/collision/hx_collision.hpp"

namespace headlong {

class HXPlayer;

/// What a hurt comes from, and where it reaches the hero: a box of the object that deals it (a beam is a box
/// laid at a pose of its own), or a circle round it. A hurt whose source does not reach the hero in the tick
/// that deals it is a fault, reported with the source's class and template. A harm that comes from no shape
/// names its kind instead, and is not checked: keep that for what truly has none.
struct HurtSource {
    /// Harms with no shape of their own.
    enum class Shapeless : std::uint8_t {
        None,
        /// A blow on a hero that the source has caught and holds: its catch was the touch.
        Held,
        /// A hurting stretch of the terrain, which her own sensors met.
        Surface,
    };

    const HXBaseObject* by = nullptr;
    HXHitBox box;
    std::optional<BoxPose> pose;  ///< Where the box lies, when it does not go with `by`.
    OverlapOptions overlap;
    std::optional<float> radius;  ///< A circle round `by`, in place of the box.
    Shapeless shapeless = Shapeless::None;

    static HurtSource Box(const HXBaseObject& by, const HXHitBox& box, OverlapOptions overlap = {}) {
        return {.by = &by, .box = box, .overlap = overlap};
    }
    static HurtSource Beam(const HXBaseObject& by, const BoxPose& pose, const HXHitBox& box,
                           OverlapOptions overlap = {}) {
        return {.by = &by, .box = box, .pose = pose, .overlap = overlap};
    }
    static HurtSource Circle(const HXBaseObject& by, float radius) { return {.by = &by, .radius = radius}; }
    static HurtSource Holding(const HXBaseObject& by) { return {.by = &by, .shapeless = Shapeless::Held}; }
    static HurtSource Surface() { return {.shapeless = Shapeless::Surface}; }

    /// Whether it reaches `hero` now. One without a shape always does.
    bool Reaches(const HXPlayer& hero) const;
    /// Reports a fault unless it reaches `hero`.
    void CheckReaches(const HXPlayer& hero) const;
};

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

    /// Hands it to `player`, whom `source` reaches.
    void On(HXPlayer& player, const HurtSource& source) const;
};

}  // namespace headlong
