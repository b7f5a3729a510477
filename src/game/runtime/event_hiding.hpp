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
};

}  // namespace headlong
