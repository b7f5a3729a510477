/*
 * Keeps one total of contact ticks, fed either by Strike, which tests and hurts the players
 * itself, or by EndTick for callers with tests of their own.
 */
#include "game/enemies/base/contact_delay.hpp"

#include "game/player/hx_player.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

int ContactDelay::Strike(const HXBaseObject& owner, const HazardHit& hit, float needed) {
    if (!HXPlayer::IsRegistered()) return 0;
    int hurt = 0;
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.invincibilityTime > 0 || !HXCollision::CheckOOBB(owner, hit.box, player, player.hbTouch)) {
            held = 0;
            continue;
        }
        // Added before the test, so with 4 needed the fourth tick already hurts. A hit does not
        // clear the count.
        held += HXStage::deltaTime;
        if (held >= needed && hit.On(player, owner)) ++hurt;
    }
    return hurt;
}

void ContactDelay::EndTick(bool touched) {
    held = touched ? held + HXStage::deltaTime : 0;
}

}  // namespace headlong
