#include "game/player/pending_hurt.hpp"

#include <algorithm>

#include "game/player/hx_player.hpp"

namespace headlong {

void PendingHurt::On(HXPlayer& player) const {
    float& pending = player.healthDamage;
    pending = rule == RAISE ? std::max(pending, damage) : std::max(pending, std::min(pending + damage, cap));
    if (element) player.damageType = *element;
    if (knockbackX) player.hurtKnockbackX = *knockbackX;
    if (knockbackY) player.hurtKnockbackY = *knockbackY;
}

}  // namespace headlong
