/*
 * Describes the label's one field, itemTextObj, to the content system.
 */
#include "game/hud/item_name_label.hpp"

#include "engine/content/description.hpp"

namespace headlong {

DESCRIBE_CLASS(ItemNameLabel, Component) {
    FIELDS(itemTextObj);
}

}  // namespace headlong
