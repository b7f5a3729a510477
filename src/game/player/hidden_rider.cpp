/*
 * Holding overwrites the rider's state and clip at each call, while painting sets colour and
 * sorting order on whichever of its two sprites exist.
 */
#include "game/player/hidden_rider.hpp"

#include "engine/render/sprite_renderer.hpp"
#include "game/player/hx_player.hpp"

namespace headlong {

void HiddenRider::Hold(HXPlayer& rider) {
    rider.state = &HXPlayer::State_Ball;
    rider.SetPlayerAnimation("Hide");
}

void HiddenRider::Paint(HXPlayer& rider, Color color, int sortingOrder) {
    for (const Ref<SpriteRenderer>& sprite : {rider.render, rider.childRender}) {
        if (!sprite) continue;
        sprite->color = color;
        sprite->sortingOrder = sortingOrder;
    }
}

}  // namespace headlong
