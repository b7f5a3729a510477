/*
 * Deals a hazard's blow to the players it touches. Strike() tests the active players one by one
 * with Touches() and hands those touched to On(), which either refuses before it changes anything,
 * or deals the blow and returns true.
 */
#include "game/player/hazard_hit.hpp"

#include "game/player/hx_player.hpp"
#include "game/runtime/collision/hx_collision.hpp"

namespace headlong {

bool HazardHit::Strike(const HXBaseObject& hazard) const {
    if (!HXPlayer::IsRegistered()) return false;
    bool struck = false;
    for (HXPlayer& player : HXPlayer::Active()) {
        if (Touches(hazard, player) && On(player, hazard)) struck = true;
    }
    return struck;
}

bool HazardHit::On(HXPlayer& player, const HXBaseObject& hazard) const {
    if (sparesTheFallen && player.IsKOdUnrecoverably()) return false;
    const bool fresh = player.invincibilityTime <= 0;
    if (!fresh && !StrikesAgain(player)) return false;
    if (breaksSuperArmor) {
        player.superArmor = false;
        player.superArmorTimer = 0;
    }
    // A guarding player is not stunned or pushed here, but the blow below is still dealt.
    if (!player.IsGuarding()) {
        if (hitStun) player.hitStun = *hitStun;
        if (velocityShare) player.velocity = hazard.velocity * *velocityShare;
    }
    PendingHurt blow = hurt;
    if (!fresh) {
        blow.damage = rehitDamage;
        blow.rule = rehitRule;
        // A repeat blow comes during invincibility, so that is cleared before the blow is dealt.
        player.invincibilityTime = 0;
    }
    blow.On(player, Source(hazard));
    if (sparks) player.Action_HitSpark(hazard);
    return true;
}

bool HazardHit::Touches(const HXBaseObject& hazard, const HXPlayer& player) const {
    // A radius wins over both boxes, and a pose over the hazard's own placement.
    if (radius) return HXCollision::CheckCircle(hazard, *radius, player, kPlayerRadius);
    if (pose) return HXCollision::CheckOOBB(*pose, box, BoxPose::Of(player), player.hbTouch, overlap);
    return HXCollision::CheckOOBB(hazard, box, player, player.hbTouch, overlap);
}

bool HazardHit::StrikesAgain(const HXPlayer& player) const {
    // Measured on the invincibility left: with a window of 60, 80 left refuses, and 40 left goes
    // on to the state tests.
    if (!rehitWindow || player.invincibilityTime > *rehitWindow || player.health <= 0) return false;
    if (player.IsIn(&HXPlayer::State_Hurt)) return true;
    return !rehitsOnlyWhileHurt && player.IsIn(&HXPlayer::State_Ground, &HXPlayer::State_InAir);
}

}  // namespace headlong
