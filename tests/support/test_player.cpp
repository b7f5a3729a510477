/*
 * Registers the counting player, whose hooks are all defined inline.
 */
#include "support/test_player.hpp"

#include "engine/content/description.hpp"

namespace headlong {

REGISTER_CLASS(TestPlayer, StagePlayer);

}  // namespace headlong
