/*
 * Runs a spark through three stages on one timer: it grows while it aims, fires its shots one by
 * one round a circle, then bursts and despawns. Growth takes `launchDelay` off `launchTimer` and
 * each shot takes `subprojectileFiringPeriod`, so time left over carries into the next stage. A
 * player who touches it is hurt while it grows and fires, but not in the tick of the burst, which
 * returns first.
 */
#include "game/items/effects/delay_spark.hpp"

#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/content/description.hpp"
#include "game/items/effects/hx_explode_type.hpp"
#include "game/items/effects/white_burst.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

DESCRIBE_CLASS(DelaySpark, HXBaseObject) {
    FIELDS(faction, launchDelay, launchSpeed, subprojectileFiringPeriod, subprojectileTotalCount,
           targetThePlayer);
    FIELDS(hbTouch, childAnimator, soundRange, sfxShoot, sfxExplode);
}

void DelaySpark::ObjectCreated() {
    activationMode = ALWAYS_ACTIVE;
    launchTimer = 0;
    launchCount = 0;
    isLaunched = false;
    velocity = {};
    scale = {0, 0, 1};
}

void DelaySpark::Tick() {
    if (!HXStage::objectsRegistered) return;
    launchTimer += HXStage::deltaTime;
    if (!isLaunched) Grow();
    // Tested again instead of with an else, because `Grow` may have just launched it: the first
    // shot can then leave in this same tick. `Aim` no longer runs from here on, so the whole ring
    // keeps one angle.
    if (isLaunched) {
        while (launchCount < subprojectileTotalCount && launchTimer >= subprojectileFiringPeriod) FireNext();
        if (launchCount >= subprojectileTotalCount) {
            CreateExplosion();
            if (IsNearView(soundRange)) HXAudio::PlaySfx(sfxExplode);
            return Despawn();
        }
    } else {
        Aim();
    }
    HurtPlayers();
}

void DelaySpark::Grow() {
    isLaunched = launchTimer >= launchDelay;
    // Divides only while the timer is below `launchDelay`, so a delay of 0 launches at once
    // without a division by zero. At 12 of 30 ticks the scale is 0.4.
    scale.x = scale.y = isLaunched ? 1 : launchTimer / launchDelay;
    if (isLaunched) launchTimer -= launchDelay;
}

void DelaySpark::Aim() {
    launchAngle = -90;
    if (!targetThePlayer) return;
    float nearest = kInfinity;
    for (const HXPlayer& player : HXPlayer::Active()) {
        const Vec2 way = player.position - position;
        // Only the sideways distance counts, however high or low the player is; on a tie the first
        // one found stays the target.
        if (Abs(way.x) >= nearest) continue;
        nearest = Abs(way.x);
        launchAngle = AngleOf(way);
    }
}

void DelaySpark::FireNext() {
    launchTimer -= subprojectileFiringPeriod;
    ++launchCount;
    // The count has already gone up, so the first of 12 shots flies 30 degrees off the aim and the
    // twelfth, after a full turn, exactly along it.
    const Vec2 flight = Direction(launchAngle - 360.0f * launchCount / subprojectileTotalCount) * launchSpeed;
    SpawnShot({.at = launchTimer > 0 ? position + flight : position,
               .velocity = flight,
               .look = childAnimator,
               .ending = HXExplodeType::METALBURST,
               .owner = this,
               .faction = faction,
               .element = HXResources::ELEMENT_METAL});
    HXAudio::PlaySfx(sfxShoot);
}

void DelaySpark::HurtPlayers() {
    ForEachVulnerableTouching(*this, hbTouch, [&](HXPlayer& player) {
        // How far off centre the player stands, as a share of the box: 4 to the right in a box
        // from -8 to 8 gives 0.25. The sign sends the knockback away from the middle.
        const float side =
            Clamp(player.position.x - position.x, hbTouch.left, hbTouch.right) / hbTouch.Width();
        player.damageType = HXResources::ELEMENT_METAL;
        player.AddHit(0.5f, {0.6f * launchSpeed * side, player.hurtKnockbackY},
                      HurtSource::Box(*this, hbTouch));
    });
}

void DelaySpark::CreateExplosion() {
    WhiteBurst::Spawn(position);
}

}  // namespace headlong
