/*
 * Registers BlankEnemy under EnemyBase and adds no fields or events.
 */
#include "game/enemies/first/blank_enemy.hpp"

#include "engine/content/description.hpp"

namespace headlong {

REGISTER_CLASS(BlankEnemy, EnemyBase);

}  // namespace headlong
