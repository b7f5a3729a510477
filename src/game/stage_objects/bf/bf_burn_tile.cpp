/*
 * Lights a floor tile when a matching shot overlaps it, hurts players in its flames and lets it
 * cool. One frame index carries the whole cycle: burning counts it down from the unlit last frame
 * through the cooling ones into the flame loop, and cooling counts it back up. Ignite runs only
 * while `burnTimer` is spent, so shots landing on a burning tile don't prolong the fire.
 */
#include "game/stage_objects/bf/bf_burn_tile.hpp"

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/items/effects/dust.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/player/hazard_hit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kFrameTicks = 2;     ///< Each frame of the flames, and of the cooling.
constexpr float kOffScreenBurn = 2;  ///< Ticks more burnt away a tick out of view.
constexpr float kDustTicks = 2;
constexpr float kGuardThatSaves = 15;  ///< Ticks of guard beyond which a crushed hero is spared.

}  // namespace

DESCRIBE_CLASS(BFBurnTile, HXBaseObject) {
    FIELDS(hbTouch, faction, burnLength, damage, element, damageDelay, disintegratePlayer, frames);
}

void BFBurnTile::CheckContent(const Node& where) const {
    if (frames.Count() <= kFireFrames)
        where.ReportAt("frames",
                       "a burn tile needs its 5 frames of flame, then cooling ones, the last unlit");
    if (faction.empty()) where.ReportAt("faction", "a burn tile with no faction is lit by no shot");
    if (burnLength <= 0) where.ReportAt("burnLength", "a burn tile that burns for no time never hurts");
}

void BFBurnTile::Begin() {
    spriteRenderer = object->Get<SpriteRenderer>();
    currentFrame = frames.Count() - 1;
    StageObject::Begin();
}

void BFBurnTile::Tick() {
    if (HXStage::IsPaused()) return;
    spriteRenderer->sprite = frames[currentFrame];
    if (!IsBurning()) {
        Ignite();
    } else {
        Burn();
    }
}

void BFBurnTile::Ignite() {
    if (ProjectileBasic::IsRegistered()) {
        for (ProjectileBasic& shot : ProjectileBasic::Active()) {
            if (shot.faction != faction || !HXCollision::CheckOOBB(shot, shot.hbTouch, *this, hbTouch))
                continue;
            burnTimer = burnLength;
            return;
        }
    }
    if (currentFrame >= frames.Count() - 1) return;
    // The index is tested on each step, so it stops at the last frame even when one long tick is
    // worth several frames.
    for (frameTimer += HXStage::deltaTime; frameTimer >= kFrameTicks && currentFrame < frames.Count() - 1;
         frameTimer -= kFrameTicks)
        ++currentFrame;
}

void BFBurnTile::Burn() {
    const float dt = HXStage::deltaTime;
    burnTimer -= dt;
    // Out of view 3 ticks burn away per tick: a length of 120 lasts 40.
    if (!OnScreen(0, 0, 0, 0)) burnTimer -= kOffScreenBurn * dt;
    for (frameTimer += dt; frameTimer >= kFrameTicks; frameTimer -= kFrameTicks) {
        // With 8 frames a fresh fire steps from 7 to 4 in 3 frames, or 6 ticks, before it can
        // hurt; from 0 it wraps to 4.
        if (--currentFrame < 0) currentFrame = kFireFrames - 1;
    }
    if (currentFrame < kFireFrames) {
        HurtThoseInIt();
    } else {
        delayTimer = 0;
    }
}

void BFBurnTile::HurtThoseInIt() {
    bool touched = false;
    if (hbTouch.enabled) {
        for (HXPlayer& player : HXPlayer::Active()) {
            if (!HXCollision::CheckAABB(*this, hbTouch, player, player.hbTouch)) continue;
            touched = true;
            if (damageDelay > 0) {
                delayTimer += HXStage::deltaTime;
                ParticleUpdate(player);
                // The test is strict: for one hero, at one tick a time, a delay of 30 hurts on the
                // 31st tick.
                if (delayTimer > damageDelay) {
                    delayTimer = 0;
                    Damage(player);
                }
            } else if (player.invincibilityTime <= 0) {
                Damage(player);
            }
        }
    }
    // Leaving the flames forfeits the time already stood in them.
    if (!touched) delayTimer = 0;
}

void BFBurnTile::Damage(HXPlayer& player) {
    if (damage <= 0) return;
    HazardHit::Touch(hbTouch, {.damage = damage, .rule = PendingHurt::RAISE, .element = element})
        .On(player, *this);
    // A shield of 1 or more, or more than 15 ticks of guard, spares the hero from the crush.
    if (disintegratePlayer && player.shieldHealth < 1 && player.health <= 0 &&
        player.guardTime <= kGuardThatSaves)
        player.Action_Crush();
}

void BFBurnTile::ParticleUpdate(HXPlayer& player) {
    // The remainder carries over: 5 ticks at once give two puffs and leave 1.
    for (particleTimer += HXStage::deltaTime; particleTimer >= kDustTicks; particleTimer -= kDustTicks) {
        const Vec2 offset(Random::Float(-24, 24), Random::Float(-32, 32));
        Dust::Blow({.at = player.position + offset, .velocity = {0, 3}, .offset = offset});
    }
}

}  // namespace headlong
