/*
 * Gives the running trooper its gun: the base class decides when to attack or hop, and the hooks
 * here start the matching clip, with an alert beside the attack. No shot leaves in StartAttack.
 * The shots come from Action_Shoot, registered as an event, which reads position, angle and facing
 * at that moment.
 */
#include "game/enemies/troopers/rifle_trooper.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "game/items/projectiles/projectile.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/runtime/audio/hx_audio.hpp"

namespace headlong {
namespace {

constexpr Vec2 kWarningBox{64, 64};

}  // namespace

DESCRIBE_CLASS(RifleTrooper, FootTrooper) {
    FIELDS(projectileAnimator, sfxShoot);
    EVENTS(Action_Shoot);
}

void RifleTrooper::StartAttack() {
    animator->Play("Shooting");
    animator->speed = 1;
    AttackWarning{.parent = object, .size = kWarningBox, .ticks = kWarningTicks, .left = true, .right = true}
        .Show();
}

void RifleTrooper::StartHop() {
    animator->Play("Jumping");
    animator->speed = 1;
}

void RifleTrooper::Action_Shoot() {
    const float s = Facing();
    const float c = CosDeg(angle);
    const float n = SinDeg(angle);
    const Vec2 muzzle = position + Vec2(s * kMuzzle.x * c + kMuzzle.y * n, kMuzzle.y * c + s * kMuzzle.x * n);
    // Facing multiplies both velocity parts, so a left-facing shot runs the opposite way along the
    // same tilted line. At angle 0 the fan is -6, 0 and 6 degrees; the last flies at about (19.9,
    // 2.1) facing right and (-19.9, -2.1) facing left.
    for (const float a : {angle - kShotSpread, angle, angle + kShotSpread}) {
        SpawnShot({.at = muzzle,
                   .velocity = {kShotSpeed * s * CosDeg(a), kShotSpeed * s * SinDeg(a)},
                   .direction = direction,
                   .angle = a,
                   .look = projectileAnimator,
                   .ending = HXExplodeType::WHITEBURST,
                   .owner = this,
                   .faction = faction,
                   .attackPower = Projectile::kDefaultPower,
                   .destroyOnHit = true,
                   .ignoreTerrain = false});
    }
    animator->speed = 1;
    HXAudio::PlaySfx(sfxShoot);
}

}  // namespace headlong
