/*
 * Makes the abstract zone type known to the engine as a component.
 */
#include "game/hud/dialog_zone.hpp"

#include "engine/content/description.hpp"

namespace headlong {

REGISTER_CLASS(DialogZone, Component);

}  // namespace headlong
