/*
 * Carries out the march, the lance throw, the charge and the fire spin, and hands back to
 * State_Appear with `genericTimer` at 0. A throw runs through State_Shooting, State_Hold and
 * State_Retract, where that timer is first the length of the lance, then a countdown, then the
 * length again. PrepareLance must have swapped the held sprites for flying heads before it starts,
 * and StowLances undoes that at the end. The flames of the march, the chains and the spin all go
 * through Flame.
 */
#include "engine/animation/animator.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/bosses/ruvude/ruvude.hpp"
#include "game/items/effects/hit_sparks.hpp"
#include "game/items/effects/scatter.hpp"
#include "game/items/effects/small_shockwave.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/pending_hurt.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kWalkGravity = 0.5f;
constexpr float kShortestMarch = 40;  ///< Ticks.
// A `walkDuration` of 40 or less therefore keeps the wings shut for the whole march, and no flame
// is sprayed.
constexpr float kWingsShutBeforeTheEnd = 40;
constexpr float kWingSpread = -24;  ///< Pixels, of each tip, open.
constexpr float kWingSpeed = 4;
constexpr float kFlameSpacing = 3;  ///< Ticks.
constexpr float kFlameSpeed = 4;
constexpr float kFlameAbove = 32;  ///< Of the first tip, where its flame leaves.
constexpr float kFlameBeside = 12;

constexpr float kFirePower = 5;  ///< Of each flame; a hero takes a tenth.
constexpr int kFireElement = 3;
// Just under one tick, so at a `deltaTime` of 1 the fire moves on every tick.
constexpr float kChainFireSpacing = 0.9f;  ///< Ticks.
constexpr float kLanceDamage = 0.5f;
constexpr float kSparkScatter = 20;
constexpr float kSparkToward = 0.75f;  ///< Of the way from the lance head to the hero.

constexpr float kDashSpeed = 12;
constexpr float kLongestDash = 120;  ///< Ticks.
constexpr float kShockwaveSpacing = 4;
constexpr Vec2 kWarningSize{64, 200};
constexpr float kWarningTicks = 120;

constexpr float kSpinStep = 20;  ///< Degrees between the flames of a fire spin.
constexpr int kSpinPairs = 3;
constexpr float kSpinRadius = 20;
constexpr float kSpinGravity = 0.25f;
constexpr float kSpinShake = 10;

}  // namespace

// Wings spread, it marches, spraying flames from its tips, then shuts them and somersaults.
void Ruvude::State_Walking() {
    if (animator) animator->Play("Walking");
    UpdatePhysics(kWalkGravity);
    WalkPhysics();
    FollowTheHitStop();
    genericTimer += HXStage::deltaTime;
    SpreadWings();
    // The loop below then puts the tips back at rest in this same tick, as no later state of the
    // retreat moves them.
    if (BeginRetreatIfDue()) wingOpen = 0;
    for (int i = 0; i < wingTip.Count() && i < wingTipOffset.Count(); ++i) {
        if (!wingTip[i]) continue;
        const Vec3 at = wingTip[i]->LocalPosition();
        // Worked out from the recorded rest height, not from the last position, so the tips cannot
        // drift: a tip at rest at 10 goes to -14 when spread.
        wingTip[i]->SetLocalPosition(Vec3(at.x, wingTipOffset[i] + wingOpen, at.z));
    }
    // A retreat begun above has already changed `state`, and the end of the march must not take it
    // back. A `walkDuration` of 30 still gives a march of 40 ticks.
    if (state == &Ruvude::State_Walking && genericTimer > Max(walkDuration, kShortestMarch)) {
        genericTimer = 0;
        Somersault();
        state = &Ruvude::State_Appear;
    }
    InteractWithObjects();
    ShaderUpdate();
}

// It turns back from a wall once, as it first meets it.
void Ruvude::WalkPhysics() {
    // Without `wallCollision` it would turn again on each tick that it touches the wall; the flag
    // clears once it is free of it.
    if (colliderWall && !wallCollision) {
        walkDirection = -walkDirection;
        wallCollision = true;
    } else if (!colliderWall) {
        wallCollision = false;
    }
}

// On the deck it goes no further than the bounds of its walk.
void Ruvude::StepAlongTheDeck() {
    UpdatePhysics(kWalkGravity);
    // Stops outward motion alone. With `rightBoundary` at 300 and the body at 305, a speed of 4
    // becomes 0, while -4 is kept and brings it back inside.
    if ((groundVel > 0 && position.x >= rightBoundary) || (groundVel < 0 && position.x <= leftBoundary))
        groundVel = 0;
}

// At 4 pixels a tick the wings take 6 ticks to open or shut. For a `walkDuration` of 120 they are
// open from tick 6, start to shut at tick 80 and are shut well before the march ends.
void Ruvude::SpreadWings() {
    if (genericTimer >= walkDuration - kWingsShutBeforeTheEnd) {
        shootTimer = 0;
        wingOpen = Min(wingOpen + kWingSpeed * HXStage::deltaTime, 0.0f);
        return;
    }
    wingOpen = Max(wingOpen - kWingSpeed * HXStage::deltaTime, kWingSpread);
    // The clamp above stops at exactly -24, so this lets the flames start when the wings are fully
    // spread and not before.
    if (wingOpen > kWingSpread) return;
    shootTimer += HXStage::deltaTime;
    if (shootTimer < kFlameSpacing) return;
    shootTimer = 0;
    if (wingTip.Count() < 3 || !wingTip[0] || !wingTip[2]) return;
    const float s = Facing();
    const Vec2 upper = Vec2(wingTip[0]->Position());
    const Vec2 lower = Vec2(wingTip[2]->Position());
    // The two flames leave in opposite directions: facing right, the first tip sends one forward
    // and down at (4, -4), the third sends one back and up at (-4, 4).
    Flame(upper - Vec2(0, kFlameAbove), {kFlameSpeed * s, -kFlameSpeed}, flameGravityA, flameAnimator);
    Flame(lower - Vec2(kFlameBeside * s, 0), {-kFlameSpeed * s, kFlameSpeed}, flameGravityB, flameAnimator);
}

// Every flame of it is a fresh shot of fire: a pooled copy keeps what its last shooter gave it.
void Ruvude::Flame(Vec2 at, Vec2 flight, float gravity, const Asset<AnimatorController>& look) {
    const Ref<ProjectileBasic> shot = SpawnShot({.at = at,
                                                 .velocity = flight,
                                                 .direction = direction,
                                                 .look = look,
                                                 .owner = this,
                                                 .faction = faction,
                                                 .element = kFireElement,
                                                 .attackPower = kFirePower,
                                                 .destroyOnHit = true,
                                                 .ignoreTerrain = false});
    if (!shot) return;
    // Written even when it is 0, as for the chain fire, or the shot could keep the gravity of an
    // earlier use.
    shot->gravityStrength = gravity;
    shot->onExplodeAction = {};
}

void Ruvude::PrepareLance(int i) {
    RuvudeBlade& blade = lance[i];
    const float s = Facing();
    if (i < lanceSprites.Count() && lanceSprites[i]) {
        // Must run once per throw: a second call before StowLances would save the blank sprite
        // over the real one, and the lance would not reappear in its hand.
        savedSprites[i] = lanceSprites[i]->sprite;
        lanceSprites[i]->sprite = {};
    }
    if (!blade.parent) return;
    if (blade.parent->childSprite) blade.parent->childSprite->SetEnabled(true);
    blade.parent->xOffset = s * blade.origin.x;
    blade.parent->yOffset = blade.origin.y;
    // The aim is stored as if facing right, so the angle and the x offset are mirrored here while
    // the height is not.
    blade.parent->angle = s * lanceAnglesOriginal[i];
}

// Can be called at any time, since lances that are not out are skipped. That skip matters: a lance
// never thrown has no saved sprite, and restoring it would blank the one it holds.
void Ruvude::StowLances() {
    for (int i = 0; i < lance.Count(); ++i) {
        RuvudeBlade& blade = lance[i];
        if (!blade.loaded) continue;
        if (i < lanceSprites.Count() && lanceSprites[i]) lanceSprites[i]->sprite = savedSprites[i];
        if (blade.parent && blade.parent->childSprite) blade.parent->childSprite->SetEnabled(false);
        blade.loaded = false;
        hbAttack[i].enabled = false;
    }
    HideChains();
}

// The heads go with three quarters of the bob of the arms that hold them.
float Ruvude::BodyBob(int i) const {
    const float arm = i < lanceSprites.Count() && lanceSprites[i]
                          ? lanceSprites[i]->object->Position().y - position.y
                          : lance[i].origin.y;
    // With the head's own offset at 20 and the arm now at 28, the result is 26, six of the eight
    // pixels. Without a held sprite the arm counts as the offset itself, and the head does not
    // bob.
    return (3 * arm + lance[i].origin.y) / 4;
}

// Each link lies one link further back from the head, all bunched at the head while the lance is short.
void Ruvude::Action_SetChain() {
    const float s = Facing();
    const float t = genericTimer;
    for (int i = 0; i < lance.Count(); ++i) {
        RuvudeBlade& blade = lance[i];
        if (!blade.loaded || !blade.parent) continue;
        const float a = lanceAnglesOriginal[i];
        HXChildSprite& tip = *blade.parent;
        tip.xOffset = s * (blade.origin.x + t * CosDeg(a));
        tip.yOffset = BodyBob(i) + t * SinDeg(a);
        for (int j = 0; j < blade.chain.Count(); ++j) {
            HXChildSprite* link = blade.chain[j].Get();
            if (!link) continue;
            if (link->childSprite) link->childSprite->SetEnabled(true);
            // Keeps a link from lying behind the point the lance leaves from. At a length of 40,
            // four links sit 16, 32, 40 and 40 pixels back from the head.
            const float d = Min(t, kChainLink * static_cast<float>(j + 1));
            link->yOffset = tip.yOffset - d * SinDeg(a);
            link->xOffset = tip.xOffset - s * d * CosDeg(a);
            link->angle = tip.angle;
        }
    }
}

// `genericTimer` is a countdown during the hold, so the full `lanceDistance` stands in for the
// length here. Just the heights are renewed; the x offsets stay as the last tick of State_Shooting
// laid them at full length.
void Ruvude::FollowTheBodyWhileHolding() {
    for (int i = 0; i < lance.Count(); ++i) {
        RuvudeBlade& blade = lance[i];
        if (!blade.loaded || !blade.parent) continue;
        const float a = lanceAnglesOriginal[i];
        blade.parent->yOffset = BodyBob(i) + lanceDistance * SinDeg(a);
        for (int j = 0; j < blade.chain.Count(); ++j) {
            if (!blade.chain[j]) continue;
            blade.chain[j]->yOffset = blade.parent->yOffset -
                                      Min(lanceDistance, kChainLink * static_cast<float>(j + 1)) * SinDeg(a);
        }
    }
}

// A lance hurts along its head, turned with it, whichever way the boss faces.
void Ruvude::LanceCollision() {
    const float s = Facing();
    for (int i = 0; i < lance.Count(); ++i) {
        const RuvudeBlade& blade = lance[i];
        if (!blade.loaded || !blade.parent) continue;
        const float nearEdge = s * blade.hitboxLeftEdge;
        const float farEdge = s * blade.hitboxRightEdge;
        // Mirroring swaps the edges, so they are sorted again: facing left, 32 and 136 become -32
        // and -136, and the box must run from -136 to -32.
        hbAttack[i] = {.left = Min(nearEdge, farEdge),
                       .top = blade.hitboxTopEdge,
                       .right = Max(nearEdge, farEdge),
                       .bottom = blade.hitboxBottomEdge,
                       .enabled = true};
        // The boxes above are filled in even when there is no hero to test against.
        if (!HXPlayer::IsRegistered()) continue;
        const Vec2 tip = position + Vec2(blade.parent->xOffset, blade.parent->yOffset);
        const BoxPose pose{.position = tip,
                           .angle = blade.parent->angle,
                           .useRotation = true,
                           .scale = scale,
                           .collisionLayer = collisionLayer};
        for (HXPlayer& player : HXPlayer::Active()) {
            if (player.invincibilityTime > 0) continue;
            if (!HXCollision::CheckOOBB(pose, hbAttack[i], BoxPose::Of(player), player.hbTouch,
                                        {.ignoreScaleA = true}))
                continue;
            PendingHurt{.damage = kLanceDamage, .rule = PendingHurt::ADD}.On(
                player, HurtSource::Beam(*this, pose, hbAttack[i], {.ignoreScaleA = true}));
            // With the head at x 100 and the hero at 140, the spark appears around 130, before the
            // scatter.
            HitSpark::Spawn(tip + (player.position - tip) * kSparkToward + Scatter(kSparkScatter));
        }
    }
}

// The lances fly out along their aim.
void Ruvude::State_Shooting() {
    genericTimer += lanceSpeed * HXStage::deltaTime;
    if (genericTimer >= lanceDistance) {
        // Cut back to the exact length before Action_SetChain runs below, because State_Hold
        // relies on the layout made in this tick. At a speed of 8, a distance of 64 takes 8 ticks.
        genericTimer = lanceDistance;
        state = &Ruvude::State_Hold;
        shootTimer = 0;
        currentChain = Links() - kLinksBehindTheFire;
        HXAudio::PlaySfx(sfxFlame);
    }
    Action_SetChain();
    LanceCollision();
    if (animator) animator->speed = 1;
    InteractWithObjects();
    ShaderUpdate();
}

// Out at full length, while fire runs down the chains toward it.
void Ruvude::State_Hold() {
    shootTimer += HXStage::deltaTime;
    if (shootTimer >= kChainFireSpacing) {
        shootTimer = 0;
        Action_ChainFire();
        // Two calls make the fire run two links at a time.
        Action_ChainFire();
    }
    genericTimer -= HXStage::deltaTime;
    // From here the timer falls by one a tick, and may go below zero: with a distance of 64 and a
    // duration of 90, the hold ends once it is under -26. It is then set back to the full length,
    // from which State_Retract reels in.
    if (genericTimer < lanceDistance - lanceDuration) {
        shootTimer = 0;
        genericTimer = lanceDistance;
        if (animator) animator->Play("Default");
        state = &Ruvude::State_Retract;
        return;
    }
    FollowTheBodyWhileHolding();
    if (walkWhileLancing) {
        if (animator) animator->Play("Walking");
        UpdatePhysics(kWalkGravity);
        WalkPhysics();
    } else if (animator) {
        animator->Play("Default");
    }
    if (animator) animator->speed = 1;
    LanceCollision();
    InteractWithObjects();
    ShaderUpdate();
}

void Ruvude::Action_ChainFire() {
    for (const RuvudeBlade& blade : lance) {
        if (!blade.loaded || blade.chain.Count() == 0) continue;
        const Ref<HXChildSprite>& link = blade.chain[currentChain];
        // The flame gets no flight and no gravity of its own, so it burns where the link was when
        // it was lit.
        if (link) Flame(position + Vec2(link->xOffset, link->yOffset), {}, 0, chainFireAnimator);
    }
    // One counter serves all the lances, so their fires run in step. Link 0 is the one nearest the
    // head: a chain of 7 lights 4, 3, 2, 1 and then 4 again, and a chain of 3 stays at 0.
    if (--currentChain <= 0) currentChain = Links() - kLinksBehindTheFire;
}

// It hauls them back in, and puts them up again as it takes its stance.
void Ruvude::State_Retract() {
    genericTimer -= lanceSpeed * HXStage::deltaTime;
    if (genericTimer > 0) {
        Action_SetChain();
        LanceCollision();
        if (animator) animator->speed = 1;
        InteractWithObjects();
        ShaderUpdate();
        return;
    }
    genericTimer = 0;
    // At length 0 this draws the heads back to their own offsets before they are hidden.
    // State_Appear then waits for the clip started below before the next move.
    Action_SetChain();
    StowLances();
    if (animator) animator->Play("Shoot");
    state = &Ruvude::State_Appear;
}

// A wind-up facing the middle of its arena, then a charge to its far side, raising waves as it goes.
void Ruvude::State_Dash() {
    if (animator) animator->Play("Dash");
    genericTimer += HXStage::deltaTime;
    if (genericTimer <= kMinimumTicks || (animator && animator->NormalizedTime() < 1)) {
        // Chosen anew on each tick of the wind-up and then left alone, so the charge keeps one
        // direction even as it crosses the middle.
        direction = position.x <= start.x ? FACING_RIGHT : FACING_LEFT;
        InteractWithObjects();
        ShaderUpdate();
        return;
    }
    const bool right = FacingRight();
    groundVel = right ? kDashSpeed : -kDashSpeed;
    // Measured from `start`, not from the bounds of the walk: with `start.x` at 0 and a right
    // range of 300, a charge to the right ends past 300.
    const bool beyond =
        right ? position.x > start.x + walkRange.right : position.x < start.x + walkRange.left;
    shootTimer += HXStage::deltaTime;
    // At 12 pixels a tick, a wave every 4 ticks leaves them about 48 pixels apart.
    if (shootTimer >= kShockwaveSpacing) {
        shootTimer = 0;
        if (const Ref<SmallShockwave> wave = SmallShockwave::Spawn(position - Vec2(0, halfHeight))) {
            wave->angle = angle;
            wave->SetScale(scale);
            wave->faction = faction;
        }
    }
    // A blow holds the body and its clip, but the timers above run on, so a charge that is hit
    // covers less ground.
    if (HeldByAHit()) {
        if (animator) animator->speed = 0;
    } else {
        if (animator) animator->speed = 1;
        UpdatePhysics(kWalkGravity);
    }
    // The time limit includes the wind-up: after 30 ticks of it, about 90 remain for the run. The
    // speed is cleared because State_Appear goes on applying physics.
    if (beyond || genericTimer > kLongestDash) {
        if (animator) animator->Play("Dash_End");
        genericTimer = 0;
        groundVel = 0;
        state = &Ruvude::State_Appear;
    }
    InteractWithObjects();
    ShaderUpdate();
}

// A sign on the edge of the view that it will charge in from.
void Ruvude::CreateWarning() {
    AttackWarning{.parent = object,
                  .size = kWarningSize,
                  .ticks = kWarningTicks,
                  .snap = true,
                  .left = FacingRight(),
                  .right = !FacingRight()}
        .Show();
}

// Three pairs of flames, thrown out both ways round it from its head.
void Ruvude::Action_FireSpin(float offset) {
    const float s = Facing();
    const float headY = head ? head->object->Position().y : position.y;
    for (int k = 0; k < kSpinPairs; ++k) {
        // `offset` turns the whole fan: at 10, the pairs leave at 10 and 190, 30 and 210, 50 and
        // 230 degrees.
        const float b = kSpinStep * static_cast<float>(k) + offset;
        for (const auto& [angleOf, look] :
             {std::pair{b, flameAnimator}, std::pair{b + 180, chainFireAnimator}}) {
            const Vec2 at(position.x + kSpinRadius * CosDeg(angleOf), headY + kSpinRadius * SinDeg(angleOf));
            Flame(at, {kFlameSpeed * s * CosDeg(angleOf), kFlameSpeed * SinDeg(angleOf)}, kSpinGravity, look);
        }
    }
    ScreenShake(kSpinShake);
    // A clip may call this several times in one somersault; the sound plays on the first call, and
    // Somersault clears the flag for the next.
    if (!playAudio) HXAudio::PlaySfx(sfxFireSpin);
    playAudio = true;
}

}  // namespace headlong
