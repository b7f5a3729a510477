/*
 * Runs a slow orb that homes in on the nearest player and burns those of another faction. Each
 * Tick aims and moves it first, then checks its touches, and last advances its fade. The
 * `collision` flag, raised by a rocket, switches its touch box off and is cleared only when the
 * object is set up again.
 */
#include "game/player/moves/zeriv/dizuz_boost_breaker_blast.hpp"

#include <cmath>

#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/items/projectiles/projectile_rocket.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/pending_hurt.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kTargetRange = 100000;
constexpr float kHitStun = 4;
constexpr float kFreshGuard = 15;
constexpr float kPushShare = 0.5f;  ///< Of its velocity, given to a hero it burns.
constexpr float kDamageShare = 0.1f;

}  // namespace

DESCRIBE_CLASS(DizuzBoostBreakerBlast, HXBaseObject) {
    FIELDS(hbTouch, attackPower, fadeTimer);
}

void DizuzBoostBreakerBlast::FadeAll() {
    if (!IsRegistered()) return;
    // Max leaves a blast that is already fading where it is. One with a `fadeTimer` of -1 or less
    // is not affected, because Tick returns before it reaches the fade.
    for (DizuzBoostBreakerBlast& blast : Active()) blast.timeToFade = Max(blast.timeToFade, blast.fadeTimer);
}

void DizuzBoostBreakerBlast::Create() {
    StageObject::Create();
    spriteRenderer = object->Get<SpriteRenderer>();
}

void DizuzBoostBreakerBlast::ObjectCreated() {
    StageObject::ObjectCreated();
    activationMode = ALWAYS_ACTIVE;
    timeToFade = 0;
    opacity = 1;
    hitstun = 0;
    collision = false;
    hbTouch.enabled = true;
    faction.clear();
    parentObject = nullptr;
    if (spriteRenderer) spriteRenderer->color = Color{1, 1, 1, 1};
}

void DizuzBoostBreakerBlast::Tick() {
    const float dt = HXStage::deltaTime;
    const Ref<HXPlayer> target = HXStage::FindNearestPlayer(*this, kTargetRange);
    // With no player in range the heading is 0, so the orb drifts along positive x.
    const float heading =
        target ? std::atan2(target->position.y - position.y, target->position.x - position.x) : 0;
    velocity = Vec2(std::cos(heading), std::sin(heading)) * kSpeed;
    position += velocity * dt;
    CollisionCheck();
    if (fadeTimer <= -1) return;
    timeToFade += dt;
    if (timeToFade < fadeTimer) return;
    // From full opacity, 0.08 a tick takes about 13 ticks to reach zero.
    opacity -= kFadeRate * dt;
    if (spriteRenderer) spriteRenderer->color = Color{1, 1, 1, Max(opacity, 0)};
    if (opacity <= 0) Despawn();
}

void DizuzBoostBreakerBlast::CollisionCheck() {
    // Once a rocket has met the orb, the box is off and `collision` is set, so this test fails
    // from then on. Players are handled before rockets, so they can still be burned on the very
    // tick a rocket arrives.
    if (hbTouch.enabled || !collision) {
        ForEachFoeTouching(*this, hbTouch, faction, [&](HXPlayer& player) {
            if (player.invincibilityTime > 0 || player.IsKOd()) return;
            // A player whose `guardTime` is above 15 is neither stunned nor pushed, but the hurt
            // below is still handed over. That hurt is a tenth of `attackPower`, 0.4 at the
            // default of 4.
            if (player.guardTime <= kFreshGuard) {
                player.hitStun = kHitStun;
                player.velocity = velocity * kPushShare;
            }
            PendingHurt{.damage = attackPower * kDamageShare}.On(player, HurtSource::Box(*this, hbTouch));
            player.Action_HitSpark(*this);
        });
    }
    if (ProjectileRocket::IsRegistered()) {
        for (ProjectileRocket& rocket : ProjectileRocket::Active()) {
            if (rocket.faction == faction || !HXCollision::CheckOOBB(*this, hbTouch, rocket, rocket.hbTouch))
                continue;
            // Both sides are marked, and the loop goes on, so several rockets can be marked in one
            // tick.
            rocket.collision = true;
            collision = true;
        }
    }
    if (collision) {
        hbTouch.enabled = false;
        hitstun = 1 - HXStage::deltaTime;
    } else if (hitstun > 0) {
        hitstun -= HXStage::deltaTime;
    } else {
        hbTouch.enabled = true;
    }
}

}  // namespace headlong
