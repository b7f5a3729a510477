#pragma once

#include <span>

namespace headlong {

class HXBaseObject;

/// What becomes of a class's objects while a scripted event has the player out of play. A class joins
/// from its own file; the event clears the rows away in `order`, each only when its class is registered.
struct EventHidingRow {
    enum class Action { Fade, Remove };

    int order = 0;
    const int* classID = nullptr;  ///< The class's static ID.
    Action action = Action::Remove;
    /// Whether the object is the player's; empty for every object of the class.
    bool (*belongsTo)(const HXBaseObject& object, const HXBaseObject& player) = nullptr;
    /// Lets go of the player before the object is removed.
    void (*release)(HXBaseObject& object, HXBaseObject& player) = nullptr;
};

struct EventHiding {
    static bool Join(const EventHidingRow& row);
    /// In order.
    static std::span<const EventHidingRow> Rows();

    /// A `belongsTo` for a class whose objects follow the one that made them, their parent object.
    ///     EventHiding::Join({.order = 7, .classID = &BoostFlame::classID,
    ///                        .belongsTo = EventHiding::ParentIs<BoostFlame>});
    template <class T>
    static bool ParentIs(const HXBaseObject& object, const HXBaseObject& player) {
        const T& typed = static_cast<const T&>(object);
        if constexpr (requires { typed.GetParentObject(); }) {
            return typed.GetParentObject().Get() == &player;
        } else {
            return typed.parentObject.Get() == &player;
        }
    }
    /// A `release` for such a class: it stops following the player.
    template <class T>
    static void ForgetParent(HXBaseObject& object, HXBaseObject&) {
        static_cast<T&>(object).parentObject = nullptr;
    }
};

}  // namespace headlong
