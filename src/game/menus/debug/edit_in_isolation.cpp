/*
 * Describes the component's one field and adds no behaviour.
 */
#include "game/menus/debug/edit_in_isolation.hpp"

#include "engine/content/description.hpp"

namespace headlong {

DESCRIBE_CLASS(EditInIsolation, Component) {
    FIELDS(_wasEnabled);
}

}  // namespace headlong
