/*
 * Flies a cannon spark until its fuse burns out or it strikes something, then despawns it in the
 * following tick.
 */
#include "game/player/mech/bff_projectile.hpp"

#include "engine/content/description.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/damage/damage_slots.hpp"

namespace headlong {
namespace {

constexpr float kFuseTicks = 60;

const FillsDamageSlot<BFFProjectile> check(DamageSlot::BFFProjectile,
                                           BFFProjectile::DamageCheck_BFFProjectile);

}  // namespace

DESCRIBE_CLASS(BFFProjectile, MechShot) {
    FIELDS(playSounds);
}

void BFFProjectile::ObjectCreated() {
    MechShot::ObjectCreated();
    explodeTimer = kFuseTicks;
}

void BFFProjectile::Tick() {
    if (collision) return Despawn();
    Advance();
    // The fuse is tested first, so a spark that burns out ends silently even if it touches
    // something in the same tick.
    if (BurnFuse()) {
        collision = true;
    } else if (HasStruckSomething()) {
        collision = true;
        if (playSounds) HXAudio::PlaySfx(sfxExplode);
    }
}

}  // namespace headlong
