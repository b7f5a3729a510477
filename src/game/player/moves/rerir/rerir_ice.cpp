/*
 * Carries out Rerir's casts, with the hero's actions on top and free functions below that work for
 * any caster. The actions pay in energy and adjust the hero's own motion, while the free functions
 * place and launch the shots. PointAhead gives the starting point of most of them, and
 * SpawnIceShot passes on the caster's side, direction and angle. LayIce and GlintWhileFocused add
 * the ice trail and the sparkles, paced by timers kept on the player.
 */
#include "engine/animation/animator_controller.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/scene/world.hpp"
#include "game/items/effects/hx_explode_type.hpp"
#include "game/items/effects/scatter.hpp"
#include "game/items/effects/sparkle.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/moves/rerir/rerir_freeze.hpp"
#include "game/player/moves/rerir/rerir_ice_wall.hpp"
#include "game/player/moves/rerir/rune.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/runtime/stage_player.hpp"
#include "game/save/hx_character_id.hpp"
#include "game/save/hx_powerup.hpp"

namespace headlong {

void HXPlayer::Action_RerirProjectile(Asset<AnimatorController> projectileAnimator) {
    // The pose is told by the animation's name, so renaming that animation would make the
    // crouching shot leave at standing height.
    ShootAhead(projectileAnimator, 20, currentAnimation == "CrouchAttack_Loop");
}

void HXPlayer::Action_RerirFreezeRay(Asset<AnimatorController> projectileAnimator) {
    FireFreezeRay(*this, faction, projectileAnimator);
    // Restores the recovery rate but keeps the energy, as each pulse costs 6 rather than the whole
    // store.
    Action_RerirEnergyReset(false);
    energy -= 6;
    airDrag = false;
    // The lift below is applied only when no hit stun is left, and then sets 1 itself, so pulses
    // fired during the stun cost energy without adding lift.
    if (hitStun > 0) return;
    hitStun = 1;
    const bool liftsOff = currentAnimation == "SpecialUp";
    if (liftsOff) onGround = false;
    // The limit also cuts a faster rise: during SpecialUp an upward speed of 12 drops to 5, and
    // otherwise to 10.
    velocity.y =
        liftsOff ? Min(velocity.y + HXStage::deltaTime, 5) : Min(velocity.y + 2 * HXStage::deltaTime, 10);
}

void HXPlayer::Action_RerirSlam(Asset<AnimatorController> projectileAnimator) {
    velocity.y -= input.down ? 4 : 2;
    // A call without an animator only pushes her down; the one that brings it throws the icicles
    // and empties the energy.
    if (!projectileAnimator) return;
    ThrowIcicles(*this, faction, projectileAnimator);
    Action_RerirEnergyReset(true);
}

void HXPlayer::Action_RerirFreeze(Asset<AudioClip> sound) {
    CastFrostRing(*this, faction, IsPowerupActive(HXPowerup::LONG_SPECIALS) ? 240 : 120);
    Action_RerirEnergyReset(true);
    Action_PlaySoundUninterruptable(sound);
}

// Also ends the negative rate that Action_RerirRune sets, whether or not the energy is emptied.
void HXPlayer::Action_RerirEnergyReset(bool zero) {
    if (zero) energy = 0;
    energyRecoverRateMultiplier = 1;
    energyRecoverRateCurrent = energyRecoverRate;
}

void HXPlayer::Action_RerirRune() {
    if (!Is(HXCharacterID::RERIR) || energy < kFullEnergy || powerupTimer > 0) return;
    energyRecoverRateCurrent = -0.35f;
    powerupTimer = 30;
    // The rate and timer above are renewed even when the old rune is still up; only an expired or
    // absent one is replaced.
    if (rune && !rune->GetExpirationFlag()) return;
    rune = Instantiate(HXResources::childSprite[HXResources::CHILDSPRITE_RUNE], {.at = position}).As<Rune>();
    rune->parentObject = this;
    rune->TurnOnSmoothFade();
}

void HXPlayer::LayIce() {
    // Ground contact is needed in this frame and the last, because LayIceTrail places patches
    // between the previous position and the present one. A landing frame therefore lays none.
    LayIceTrail(*this,
                onGround && onGroundLastFrame && koStatus == HXPlayerKOStatus::ALIVE && Abs(groundVel) > 14,
                iceFloorTimer);
}

void HXPlayer::GlintWhileFocused() {
    if (powerupTimer > 0 && Shows({"Guard", "GuardRun", "GuardAir"})) {
        // Passes for the first unit after each multiple of 3: timers of 30 and 27 give a sparkle,
        // 29 and 28 do not.
        if (Remainder(powerupTimer, 3) < 1) Sparkle::Spawn(position + Scatter(60));
    } else if (IsFocused() && Remainder(powerupTimer, 8) < 1) {
        Sparkle::SpawnSmall(position + Scatter({24, 32}));
    }
}

Vec2 PointAhead(const HXBaseObject& caster, float ahead, float across) {
    const Vec2 forward = Direction(caster.angle);
    // Facing turns only the forward part. On level ground, a caster facing left with 32 ahead and
    // 8 across gets a point 32 to the left and 8 up.
    return caster.position + forward * (ahead * caster.Facing()) + Vec2(forward.y, forward.x) * across;
}

Ref<ProjectileBasic> SpawnIceShot(HXBaseObject& caster, std::string_view faction,
                                  Asset<AnimatorController> look, Vec2 at, Vec2 velocity,
                                  HXExplodeType ending, const IceShotValues& values) {
    return SpawnShot({.at = at,
                      .velocity = velocity,
                      .direction = caster.direction,
                      .angle = caster.angle,
                      .look = look,
                      .ending = ending,
                      .owner = &caster,
                      .faction = faction,
                      .attackPower = values.attackPower,
                      .destroyOnHit = values.destroyOnHit,
                      .ignoreTerrain = values.ignoreTerrain});
}

void ShootIce(HXBaseObject& caster, std::string_view faction, Asset<AnimatorController> look, float speed,
              float across, const IceShotValues& values) {
    SpawnIceShot(caster, faction, look, PointAhead(caster, 32, across),
                 Direction(caster.angle) * (speed * caster.Facing()), HXExplodeType::WHITEBURST, values);
}

void ThrowIcicles(HXBaseObject& caster, std::string_view faction, Asset<AnimatorController> look,
                  const IceShotValues& values) {
    constexpr float kWallTest = 16;  ///< How far ahead of each icicle a wall turns it back.
    for (int i = 0; i < 4; ++i) {
        // The angles are 25, 40, 55 and 70 degrees, with forward factors of 8, 6, 4 and 2. On the
        // ground the first icicle gets about 7.3 forward and 3.8 up, the last about 0.7 and 11.3.
        // In the air each loses 3 of its upward speed.
        const Vec2 fan = Direction(25.0f + 15 * i);
        const Vec2 toss{(8 - 2 * i) * fan.x * caster.Facing(),
                        (i % 2 == 0 ? 9 : 12) * fan.y - (caster.onGround ? 0 : 3)};
        const Ref<ProjectileBasic> shard =
            SpawnIceShot(caster, faction, look, PointAhead(caster, 40, -12), Rotated(toss, caster.angle),
                         HXExplodeType::ICEWALL, values);
        if (!shard) continue;
        const Vec2 ahead = shard->position + Vec2(kWallTest * caster.Facing(), 0);
        // A wall within reach reverses the icicle at double speed, so 7.3 forward becomes about
        // 14.5 back.
        if (HXCollision::CheckTerrainCircleThroughPlatforms(ahead, shard->velocity, shard->collisionLayer, 8))
            shard->velocity.x *= -2;
        shard->timeBeforeCollisions = 8;
    }
}

Ref<RerirFreeze> CastFrostRing(HXBaseObject& caster, std::string_view faction, float lifetime) {
    const Ref<RerirFreeze> shot = RerirFreeze::Spawn(PointAhead(caster, 32, 8));
    const float facing = caster.Facing();
    // Half of the caster's forward speed is added to 8: running at 10 the way she faces gives 13.
    // Moving backwards adds nothing, so the ring never starts slower for it.
    shot->velocity =
        facing * (Direction(caster.angle) * 8.0f + Vec2(Max(caster.velocity.x * facing, 0) / 2, 0));
    shot->direction = caster.direction;
    shot->angle = caster.angle;
    shot->explodeTimer = lifetime;
    shot->gravityStrength = 0;
    shot->parentObject = &caster;
    shot->faction = faction;
    return shot;
}

void LayIceTrail(const HXBaseObject& runner, bool sprints, float& iceFloorTimer) {
    iceFloorTimer = sprints ? iceFloorTimer + HXStage::deltaTime : 0;
    // The loop leaves less than one tick in the timer, so a frame with a deltaTime of 0 does not
    // enter it and the division below is never by zero.
    while (iceFloorTimer >= 1 - HXResources::SINGLE_EPSILON) {
        // The share of the frame that has passed since this patch was due. With 0.25 carried over
        // and a deltaTime of 2.5 the timer is 2.75: patches fall 0.7 and 0.3 of the frame back,
        // and 0.75 is carried on. The clamp covers a timer just under 1, which the tolerance lets
        // in.
        const float back = Clamp01((iceFloorTimer - 1) / HXStage::deltaTime);
        const float lean = LerpAngle(runner.angle, runner.prevAngle, back);
        const Ref<IceFloor> patch =
            IceFloor::Spawn(Lerp(runner.position, runner.prevPosition, back) + Rotated({0, -32}, lean));
        patch->angle = lean;
        patch->parentSpeed = Abs(runner.groundVel);
        // Clears rounding remnants, also slightly negative ones, so that they do not add up over a
        // long sprint.
        if (--iceFloorTimer <= HXResources::SINGLE_EPSILON) iceFloorTimer = 0;
    }
}

}  // namespace headlong
