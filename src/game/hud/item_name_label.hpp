#pragma once

#include <string>

#include "engine/base/event.hpp"
#include "engine/scene/object.hpp"

namespace headlong {

/// A label that floats over an item and names it for a while. What a chest or a shop needs of it; the
/// label's own class derives from it, shows `itemName` and raises `ItemLabelExpired` as it goes.
class ItemNameLabel : public Component {
public:
    std::string itemName;     ///< Set by its maker right after it is made.
    Ref<Object> itemTextObj;  ///< Its text, which may stand apart from it. It comes and goes with the label.
    /// Just before it destroys itself, when its time is up or it was asked to go.
    Event<ItemNameLabel&> ItemLabelExpired;

    static void Describe(Description<ItemNameLabel>& type);

    /// It goes on its next step.
    virtual void RequestDestroy() = 0;
};

}  // namespace headlong
