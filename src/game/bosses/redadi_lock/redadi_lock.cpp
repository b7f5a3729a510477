/*
 * Runs a boss that sits in a shielded bubble: it waits hidden, falls in, laughs, then hops about
 * its arena changing shields and blowing shots, until it is beaten and burrows away. Tick sets the
 * facing first, hands over to Boss::Tick, and then dresses the bubble and moves the weak point to
 * match. The states share bounceOffset, an angle that drives the squash, the weak point's bob and
 * the moment of the next hop. They also share genericTimer, which EnterFight, the first hop and a
 * flinch put back to 0. CheckContent reports content that these states could not work with.
 */
#include "game/bosses/redadi_lock/redadi_lock.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/gimmicks/hazards/spike_terrain.hpp"
#include "game/gimmicks/rotating/rotating_sprite.hpp"
#include "game/gimmicks/rotating/rotating_terrain.hpp"
#include "game/gimmicks/zones/hx_conveyor.hpp"
#include "game/hud/boss/hx_boss_hud.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/effects/big_explosion.hpp"
#include "game/items/effects/debris.hpp"
#include "game/items/effects/dust.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/effects/small_shockwave.hpp"
#include "game/items/effects/sparkle.hpp"
#include "game/items/endings/item_star_card.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/items/projectiles/stinger_bomb.hpp"
#include "game/lighting/water/splashes.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/audio_check.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

// Used for both the weak point's guard and the flash time as the fight starts, so the two run for
// the same number of ticks.
constexpr float kWeakpointStartInvincibility = 140;
constexpr float kSquashPace = 4;  ///< Degrees of the bubble's squash, a tick.
constexpr float kSquash = 0.2f;   ///< Of its size, at the deepest.
// Of the bubble's size, how far it moves down at the deepest squash.
constexpr float kSquashSink = 0.1f;
constexpr float kBob = 0.2f;         ///< Of the bubble's size, the weak point's bob.
constexpr float kSettleTicks = 100;  ///< On the ground after its laugh, before the first hop.
constexpr float kFirstHopUp = 6;
// Land sets the squash to -360, so at 4 degrees a tick the hop comes on the 23rd tick after it, at
// -268, just past the deepest squash.
constexpr float kHopAt = -270;        ///< Squash degrees after a landing at which it hops again.
constexpr float kTurnToHero = 24;     ///< Pixels past the hero before it turns.
constexpr float kTurnToWall = 16;     ///< Pixels past the middle, with a hero inside.
constexpr float kTurnHalfWay = 0.5f;  ///< Of its turn's clip: before it, a blow turns it at once.
constexpr float kBlowAt = 4;          ///< Vertical speed below which a prepared shot is blown.
constexpr float kSpikeShake = 15;
constexpr float kFireGuard = 20;
constexpr float kFireBounceUp = 3;
constexpr float kBlinkAbove = 5;
constexpr float kHeroGuardAtKO = 70;
constexpr Vec2 kKOThrow{3, 5};
constexpr float kKOSensorOffset = 96, kKOHalfHeight = 32;
// The death, besides its marks: it waits while it lies out of view until 110, burrows at 130, skipping to
// the burrowing mark, and sinks into the floor from 5 ticks after it.
constexpr float kDeathWaitsBelowViewUntil = 110;
// Must stay above the 110 of the wait: the timer passes 110 only by running on, and from there it
// no longer needs to be in view.
constexpr float kDeathBurrowFrom = 130;
constexpr float kDeathSinkingAfter = 5;
constexpr float kSinkOnKOSpeed = 4;
constexpr float kDeathFall = 0.5f;
constexpr float kLightShrink = 0.07f;
constexpr float kBurstFade = 0.05f;
constexpr Vec2 kBurstSquash{1.7f, 0.7f};
// What is left of the stretch after one tick: from 1.7 the width goes to 1.14, then to 1.028.
constexpr float kKOSpriteSettle = 0.2f;
constexpr float kDustBelow = 72, kDustBelowRolling = 68, kDustScatter = 48;
constexpr float kSparkleEvery = 2, kSparkleScatter = 6;

}  // namespace

// Content fills the fields by these names, and clips call the methods under EVENTS by theirs, so
// renaming one here means changing the content that uses it.
DESCRIBE_CLASS(RedadiLock, BossBase) {
    FIELDS(introDelay, introVelocity, introFallHeight, walkRange, bubbleSize, startingShieldType,
           projectileAnimator, projectileExplodeType, projectileDamageElementType, trappedLayer, escapeLayer,
           retreatAtHealth, activateOnRetreat, deactivateOnRetreat, freefallArena, spawnStarCard);
    FIELDS(bubble, bubbleFlash, bubbleSprites, bubbleColors, bubbleDecoration, myLight, rockDebrisSprite,
           lightning, KOSprite, KOFallSprite, rotatingSprite, spikeTerrain, sinkOnKO, rotatingTerrain,
           pushers, freefallHeight, freefallWidth);
    FIELDS(vaLaugh, vaHit, vaKO, sfxShield, sfxShieldBreak, sfxShoot, sfxProjectileHit, sfxBounceWater,
           sfxBounceIce, sfxBounceRock, sfxSplash, sfxMoveRock, sfxLightning, sfxOilExplode, sfxBurrow);
    EVENTS(ShootProjectile, Turn, MakeBurrowSound);
}

// Reports as many problems as it can in one pass. It returns early only when there is no animator
// or no controller, because the clip checks after that read the controller.
void RedadiLock::CheckContent(const Node& where) const {
    BossBase::CheckContent(where);
    const auto need = [&](const auto& present, std::string_view what) {
        if (!static_cast<bool>(present)) where.Report(what);
    };
    need(childWeakpoint, "it is hurt only through `childWeakpoint`");
    need(bubble, "it sits in a `bubble`, which it needs");
    need(bubbleFlash, "its shield changes and its burst light `bubbleFlash`, which it needs");
    // Asks for at least the wanted number of entries; extra ones pass.
    const auto perShield = [&](std::size_t count, std::string_view field, int wanted) {
        if (static_cast<int>(count) < wanted)
            where.Report(
                fmt::format("`{}` needs an entry for each of its {} looks, not {}", field, wanted, count));
    };
    perShield(bubbleSprites.size(), "bubbleSprites", kShields);
    perShield(bubbleColors.size(), "bubbleColors", kShields);
    perShield(bubbleDecoration.size(), "bubbleDecoration", kShields);
    perShield(sfxShield.size(), "sfxShield", kShields);
    perShield(projectileAnimator.size(), "projectileAnimator", kShotLooks);
    perShield(projectileExplodeType.size(), "projectileExplodeType", kShotLooks);
    perShield(sfxShoot.size(), "sfxShoot", kShotLooks);
    perShield(sfxProjectileHit.size(), "sfxProjectileHit", kShotLooks);
    if (startingShieldType < SHIELD_NONE || startingShieldType > SHIELD_METAL)
        where.Report(fmt::format("`startingShieldType` {} is no shield: -1 to 4", startingShieldType));
    if (bubbleSize <= 0) where.Report("`bubbleSize` must be above 0: its spin divides by it");
    if (freefallHeight.empty())
        where.Report("`freefallHeight` needs its first entry: its rise out of the floor comes up from it");
    // Walls are looked up only for one placed in a scene; a template is let through without them.
    if (!object->IsTemplate()) {
        for (int i = 0; i < spikeTerrain.Count(); ++i) {
            if (spikeTerrain[i] && !spikeTerrain[i]->Get<Collider>())
                where.Report(fmt::format("spike wall {} (`spikeTerrain`) has no collider to bounce off", i));
        }
    }
    if (freefallArena) {
        // A drop comes every second flinch of 50, so the levels reached are half the flinches, and the next
        // floor of the last one is read too.
        const int flinches = static_cast<int>(health / kBoss.flinchStep);
        // With 300 health and a step of 50 there are 6 flinches: 7 / 2 gives 3, plus 1 makes 4
        // levels, numbered 0 to 3. Heights and terrains need all 4, but pushers one fewer, as the
        // last level is only the next floor.
        const int levels = (flinches + 1) / 2 + 1;
        if (rotatingTerrain.Count() < levels)
            where.Report(
                fmt::format("in the shaft its {} health reaches level {}: `rotatingTerrain` needs {}", health,
                            levels - 1, levels));
        if (freefallHeight.Count() < levels)
            where.Report(fmt::format("in the shaft its {} health reaches level {}: `freefallHeight` needs {}",
                                     health, levels - 1, levels));
        if (pushers.Count() < levels - 1)
            where.Report("in the shaft every level needs its pusher (`pushers`)");
        for (int i = 0; i < pushers.Count(); ++i) {
            if (!pushers[i] && !object->IsTemplate())
                where.Report(fmt::format("level {} has no pusher: its lightning waits for one", i));
        }
        if (freefallWidth <= 0) where.Report("`freefallWidth` must be above 0: the sweep crosses it");
        need(lightning, "in the shaft it sweeps with its `lightning`, which it needs");
    }
    // Pools belong to a scene, so a template is not asked for them.
    if (!object->IsTemplate()) CheckPools(where);
    const Ref<Animator> clips = object->Get<Animator>();
    if (!clips || !clips->Controller()) return where.Report("it needs its clips");
    const auto clip = [&](std::string_view name) -> const AnimatorState* {
        for (const AnimatorState& state : clips->Controller()->states) {
            if (state.name == name) return &state;
        }
        return nullptr;
    };
    // Judges the first event of that method alone: in range it passes, out of range it is reported
    // at the event's own line if it has one. Times are shares of the clip's length, so 10 into a
    // clip of 40 is 0.25, and a clip of no length counts as 0.
    const auto calls = [&](std::string_view name, std::string_view method, float from, float to) {
        const AnimatorState* state = clip(name);
        if (!state) return where.Report(fmt::format("it needs its clip \"{}\"", name));
        const float length = state->length;
        for (const ClipEvent& event : state->events) {
            if (event.method != method) continue;
            const float at = length > 0 ? event.time / length : 0;
            if (at >= from && at <= to) return;
            const Node& line = event.source ? *event.source : where;
            return line.Report(
                fmt::format("\"{}\" calls `{}` at {:.2f} of its length: it belongs between {} "
                            "and {}",
                            name, method, at, from, to));
        }
        where.Report(fmt::format("\"{}\" must call `{}`", name, method));
    };
    // FaceWhileHopping merely plays this clip; the flip itself comes from the clip's event.
    // Without the event it would go on facing the wrong way and ask for the turn again.
    calls("Turn", "Turn", 0.25f, 0.75f);
    if (const AnimatorState* turn = clip("Turn");
        turn && std::ranges::count(turn->events, std::string("Turn"), &ClipEvent::method) > 1)
        where.Report("\"Turn\" calls `Turn` more than once: each turn flips it once");
    calls("Blow", "ShootProjectile", 0, 1);
    calls("BlowAlt", "ShootProjectile", 0, 1);
    calls("Burrow", "MakeBurrowSound", 0, 1);
    // WhileDying moves it down by the clip's normalized time and stops the animator at 1, which
    // suits a clip that runs through once.
    if (const AnimatorState* burrow = clip("Burrow"); burrow && burrow->loops)
        where.Report("\"Burrow\" must play to its end once: its sink follows the clip and stops at its end");
    for (std::string_view name : {"Default", "Laugh", "Hit", "Blow_Prep"}) {
        if (!clip(name)) where.Report(fmt::format("it needs its clip \"{}\"", name));
    }
}

// What it throws and scatters comes from the scene's pools: a scene without one would see nothing of it.
void RedadiLock::CheckPools(const Node& where) const {
    // Inactive objects are included in the search, because a parked one is what fills the pool.
    const auto pool = [&]<class Pooled>(std::string_view what, std::string_view className) {
        if (!FindFirst<Pooled>(Inactive::Include))
            where.Report(
                fmt::format("the scene needs a parked `{}` for the pool of its {}", className, what));
    };
    pool.template operator()<StingerBomb>("icicles", "StingerBomb");
    pool.template operator()<ProjectileBasic>("shots and rubble", "ProjectileBasic");
    pool.template operator()<Warning>("warnings", "Warning");
    pool.template operator()<Splash>("splashes", "Splash");
    pool.template operator()<Glass>("shards", "Glass");
    pool.template operator()<Dust>("puffs of dust", "Dust");
    pool.template operator()<Sparkle>("sparkles", "Sparkle");
    pool.template operator()<SmallShockwave>("shockwaves", "SmallShockwave");
    pool.template operator()<BigExplosion>("blasts", "BigExplosion");
    pool.template operator()<SmokeBlast>("puffs of smoke", "SmokeBlast");
    if (spawnStarCard) pool.template operator()<ItemStarCard>("card", "ItemStarCard");
}

// Takes the starting values that later steps measure from: the health for the flinches, the weak
// point's height for its bob and the half width for hopping. It reads childWeakpoint without a
// check, so CheckContent's demand for one must hold.
void RedadiLock::SetUp() {
    flinch.From(health);
    childWeakpointStartY = childWeakpoint->object->LocalPosition().y;
    startWidth = halfWidth;
    currentShield = startingShieldType;
    audioChannel = AudioCheck::CreateSource("RedadiLockAudioSource", object);
    audioChannel->clip = sfxMoveRock;
    audioChannel->loop = true;
    spikeColliders.clear();
    // A missing wall leaves a null entry, which keeps the list in step with spikeTerrain; OnSpikes
    // skips such entries.
    for (const Ref<Object>& wall : spikeTerrain)
        spikeColliders.push_back(wall ? wall->Get<Collider>() : nullptr);
    // A blow on its eye lights the whole of it.
    childWeakpoint->damageActions.push_back({this, &RedadiLock::LightUp});
}

void RedadiLock::Tick() {
    if (HXStage::objectsRegistered) {
        if (trapCooldown > 0) trapCooldown -= HXStage::deltaTime;
        // While it waits it is scaled to nothing in width and height, which hides it without
        // switching the object off, so it can go on ticking. Setting the scale before Boss::Tick
        // lets BubbleStretch use this tick's facing.
        const bool hidden = state == &BossBase::State_Default;
        scale = hidden ? Vec3(0, 0, 1) : Vec3(direction == FACING_RIGHT ? 1 : -1, 1, 1);
    }
    Boss::Tick();
    if (!HXStage::objectsRegistered) return;
    // Dressing would give the bubble its sprite back in death, and DyingOnTheGround takes a bubble
    // with a sprite as one that has yet to burst.
    if (state != &BossBase::State_Death) DressTheBubble();
    PlaceTheWeakpoint();
    // With retreatAtHealth at 0 this cannot hold, as health would have to be above 0 and at most
    // 0, so the bar then stays.
    if (bossActivated && health > 0 && health <= retreatAtHealth) {
        if (const Ref<HXBossHud> hud = object->Get<HXBossHud>()) hud->MoveOut();
    }
    audioChannel->volume = HXSaveManager::volumeSfx;
}

void RedadiLock::DressTheBubble() {
    // No shield is -1 and shares entry 0 of the looks, which keeps the index from going negative.
    const int look = Max(currentShield, 0);
    for (int i = 0; i < bubbleDecoration.Count(); ++i) {
        if (bubbleDecoration[i]) bubbleDecoration[i]->SetActive(i == look);
    }
    if (!bubble) return;
    if (bubbleSprites.HasIndex(look)) bubble->sprite = bubbleSprites[look];
    if (bubbleColors.HasIndex(look)) bubble->color = bubbleColors[look];
}

void RedadiLock::PlaceTheWeakpoint() {
    // The sine is 1 at the deepest squash, so with a bubbleSize of 100 the weak point then sits 20
    // pixels lower, and 20 higher at the tallest stretch.
    const float bob = childWeakpointStartY - kBob * bubbleSize * SinDeg(bounceOffset);
    childWeakpoint->position = {position.x, position.y + bob};
}

// Waiting, hidden, and the fall-in.

bool RedadiLock::ReadyToFight() const {
    // With a delay, the timer alone decides once it has started, even if the hero has gone away
    // again. With a delay of 0 the timer never leaves 0, so the hero must be in reach at that
    // moment.
    return genericTimer >= introDelay && (genericTimer > 0 || HeroInReach());
}

// The hero must be below the lower edge of the walk range as well as near enough sideways. One
// that never retreats, with retreatAtHealth at 0, uses the far distance.
bool RedadiLock::HeroInReach() const {
    if (!targetPlayer) return false;
    const float range = retreatAtHealth == 0 ? kWakeFar : kWakeNear;
    const bool below = targetPlayer->position.y < position.y + walkRange.bottom;
    return below && Abs(targetPlayer->position.x - position.x) < range;
}

void RedadiLock::WhileWaiting() {
    childWeakpoint->hbWeakpoint.enabled = false;
    // Only the start of the count needs the hero in reach; after that it runs on to introDelay by
    // itself.
    if (!HeroInReach() && genericTimer <= 0) return;
    if (genericTimer < introDelay) genericTimer += HXStage::deltaTime;
}

void RedadiLock::EnterFight() {
    // A delayed entrance comes down over the hero, kept inside the walk range: with start.x 1000
    // and a range of -200 to 200, a hero at 1300 brings it down at 1200. Without a delay it falls
    // where it was placed.
    if (introDelay > 0 && targetPlayer)
        position.x = Clamp(targetPlayer->position.x, start.x + walkRange.left, start.x + walkRange.right);
    // The wait has used this timer, and State_Intro2 counts its settling time from 0.
    genericTimer = 0;
    childWeakpoint->hbWeakpoint.enabled = true;
    velocity.y = introVelocity;
    onGround = false;
    state = &RedadiLock::State_Intro;
    childWeakpoint->invincibility = kWeakpointStartInvincibility;
    flash.time = kWeakpointStartInvincibility;
}

void RedadiLock::State_Intro() {
    if (!onGround) {
        // It falls through terrain until it is below this height, so ceilings above its arena do
        // not stop it; with start.y 0 and a height of 300 it begins to collide under 300.
        terrainCollision = position.y < start.y + introFallHeight;
        Move();
        if (onGround) {
            if (currentShield == SHIELD_WATER) {
                DropIcicle();
                HXAudio::PlaySfx(sfxBounceIce);
            } else {
                HXAudio::PlaySfx(sfxBounceWater);
            }
        }
    } else {
        // Squashes down from 0 to 90 degrees, the deepest point, in 23 ticks, and then the laugh
        // starts with the squash back at 0.
        bounceOffset += kSquashPace * HXStage::deltaTime;
        if (bounceOffset >= 90) {
            bounceOffset = 0;
            state = &RedadiLock::State_Intro2;
            animator->Play("Laugh");
            Action_PlayVoice(vaLaugh);
        }
    }
    UpdatePlayerTrap();
    BubbleStretch();
    ShaderUpdate();
}

void RedadiLock::State_Intro2() {
    genericTimer += HXStage::deltaTime;
    // After the settling time it squashes once more, as a crouch for the first hop.
    if (genericTimer > kSettleTicks) {
        animator->Play("Default");
        bounceOffset += kSquashPace * HXStage::deltaTime;
        if (bounceOffset >= 90) {
            halfWidth = startWidth - 2;
            genericTimer = 0;
            onGround = false;
            velocity = {bounceDirection * kHopSpeed, kFirstHopUp};
            // A full turn back leaves the shape as it was: 92 becomes -268, which has the same
            // sine. State_InAir then brings it up to 0 over 67 ticks, so the bubble stretches and
            // comes to rest without a jump.
            bounceOffset -= 360;
            state = &RedadiLock::State_InAir;
        }
    }
    UpdatePlayerTrap();
    BubbleStretch();
    Fight();
}

void RedadiLock::Fight() {
    InteractWithObjects();
    ShaderUpdate();
}

void RedadiLock::Move() {
    // A boulder falls under its own gravity; the other shields share the bubble's.
    UpdatePhysics(currentShield == SHIELD_EARTH ? kBoulderGravity : bubbleGrav);
}

void RedadiLock::BubbleStretch() {
    if (!bubble) return;
    const float s = SinDeg(bounceOffset);
    // What it gains in width it loses in height: a sine of 1 gives 1.2 by 0.8, a sine of -1 gives
    // 0.8 by 1.2. The shift below moves it down by half the lost height, so a picture bubbleSize
    // high and pivoted at its middle keeps its underside on the floor.
    bubble->object->SetLocalScale(Vec3(scale.x * (1 + kSquash * s), 1 - kSquash * s, 1));
    const Vec3 at = bubble->object->LocalPosition();
    bubble->object->SetLocalPosition(Vec3(at.x, -kSquashSink * bubbleSize * s, at.z));
}

void RedadiLock::BubbleReset() {
    if (!bubble) return;
    bubble->object->SetLocalScale(Vec3(scale.x, 1, 1));
    const Vec3 at = bubble->object->LocalPosition();
    bubble->object->SetLocalPosition(Vec3(at.x, 0, at.z));
}

// The bubble's turn is read and written as its angle about the view axis, in degrees, so that it rolls.
float RedadiLock::BubbleTurn() const {
    return bubble ? bubble->object->LocalAngle() : 0;
}

void RedadiLock::TurnTheBubble(float degrees) {
    if (bubble) bubble->object->SetLocalAngle(degrees);
}

// Hopping.

void RedadiLock::State_InAir() {
    BubbleStretch();
    genericTimer += HXStage::deltaTime;
    shootDelay = Max(shootDelay - HXStage::deltaTime, -1.0f);
    if (bounceOffset < 0) bounceOffset = Min(bounceOffset + kSquashPace * HXStage::deltaTime, 0.0f);
    if (onGround) {
        HopOnTheGround();
    } else {
        // While a hit holds it, it neither bounces off walls nor falls by Move.
        const bool held = HeldByAHit();
        if (!held && colliderWall) BounceOffAWall();
        FaceWhileHopping();
        Blow();
        // The shield's time may run out at any point of a hop, but the change waits for the top of
        // the arc, where the vertical speed is between -1 and 1. A trapped hero is let go first,
        // so nobody is inside the bubble as it changes.
        if (genericTimer >= kCycleTicks && velocity.y > -1 && velocity.y <= 1) {
            Action_EjectPlayer(false, -4);
            Action_Transform();
        }
        if (held) {
            Process360Movement();
        } else {
            Move();
        }
        if (onGround) Land();
    }
    UpdatePlayerTrap();
    Fight();
}

void RedadiLock::HopOnTheGround() {
    groundVel = 0;
    // With a hero inside it heads outward, to the side it is already on, where the walls are;
    // within 16 pixels of the middle it keeps its direction. Empty, it turns back once it is past
    // either end of its walk range.
    if (trappedPlayer) {
        if (position.x > start.x + kTurnToWall) bounceDirection = 1;
        if (position.x < start.x - kTurnToWall) bounceDirection = -1;
    } else {
        if (position.x > start.x + walkRange.right) bounceDirection = -1;
        if (position.x < start.x + walkRange.left) bounceDirection = 1;
    }
    if (bounceOffset >= kHopAt) {
        onGround = false;
        velocity.y = jumpSpeed;
        // A trapped hero or the water shield scales the hop's sideways speed by kLoadedHop, while
        // its height stays the same.
        const bool loaded = trappedPlayer || currentShield == SHIELD_WATER;
        velocity.x = bounceDirection * kHopSpeed * (loaded ? kLoadedHop : 1);
        halfWidth = startWidth - 2;
        ++bounces;
    }
    Process360Movement();
}

bool RedadiLock::OnSpikes(const Ref<Collider>& wall) const {
    // A missing collider is no spike wall, so callers may pass on a contact that is null.
    if (!wall) return false;
    for (const Ref<Collider>& spikes : spikeColliders) {
        if (spikes && spikes == wall) return true;
    }
    return false;
}

void RedadiLock::BounceOffAWall() {
    // Uses the speed from before the contact, so the bounce does not depend on what the collision
    // left in velocity. Running right at 5 it comes off at -5, and off spikes with the fire shield
    // at -10.
    velocity.x = -prevVelocity.x;
    bounceDirection = -bounceDirection;
    if (!OnSpikes(colliderWall)) return;
    Action_EjectPlayer(true, -4);
    if (currentShield != SHIELD_FIRE) return;
    velocity.x *= 2;
    // Max only ever raises: a climb faster than 3 is kept, and so is a guard already longer than
    // 20 ticks.
    velocity.y = Max(velocity.y, kFireBounceUp);
    invincibility = Max(invincibility, kFireGuard);
    BigExplosion::Spawn(position);
    ScreenShake(kSpikeShake);
    HXAudio::PlaySfx(sfxOilExplode);
}

void RedadiLock::FaceWhileHopping() {
    const bool right = direction == FACING_RIGHT;
    // With a hero inside it faces the wall it is heading for; otherwise it faces the hero once its
    // shot delay is over. The margins keep it from turning to and fro when it is right above its
    // mark: facing right with the hero at 100, it turns past 124, and facing left, below 76.
    bool turn = false;
    if (trappedPlayer) {
        turn =
            (!right && position.x > start.x + kTurnToWall) || (right && position.x < start.x - kTurnToWall);
    } else if (targetPlayer && shootDelay <= 0) {
        const float hero = targetPlayer->position.x;
        turn = (right && position.x > hero + kTurnToHero) || (!right && position.x < hero - kTurnToHero);
    }
    if (turn) animator->Play("Turn");
}

// A turn asked for this tick counts, at its start: the animator shows it only from its pass on.
bool RedadiLock::TurnsBeforeHalfWay() const {
    const std::string_view asked = animator->RequestedStateName();
    // A clip already asked for replaces the one still showing, so it decides alone: if it is not
    // the turn, the turn on screen no longer counts.
    if (!asked.empty()) return asked == "Turn";
    return animator->IsPlaying("Turn") && animator->NormalizedTime() < kTurnHalfWay;
}

void RedadiLock::Blow() {
    // It blows when a landing has prepared a shot, and no sooner than the climb has slowed to 4.
    // The water shield and a trapped hero both rule it out.
    if (currentShield == SHIELD_WATER || trappedPlayer || velocity.y > kBlowAt || !shook) return;
    // The blow's clip takes the place of the turn's, so a turn in its first half is flipped here
    // rather than left to the event of a clip that is being cut off.
    if (TurnsBeforeHalfWay() && shootDelay <= 0) Turn();
    // One preparation gives one blow; the shot itself leaves at the clip's ShootProjectile event.
    shook = false;
    animator->Play(currentShield == SHIELD_FIRE ? "BlowAlt" : "Blow");
}

void RedadiLock::Land() {
    // The same shape as 0, but with a whole hop ahead: squash down to -270, back to normal at
    // -180, tallest at -90, and rest at 0.
    bounceOffset = -360;
    if (currentShield == SHIELD_WATER) {
        DropIcicle();
        HXAudio::PlaySfx(sfxBounceIce);
    } else {
        HXAudio::PlaySfx(sfxBounceWater);
        if (!trappedPlayer && genericTimer < kShootWindow && shootDelay <= 0 && !shook) PrepareShot();
    }
    // Comes after the shot check, so a landing on spikes that frees the hero prepares no shot in
    // that same landing.
    if (trappedPlayer && OnSpikes(colliderGround)) Action_EjectPlayer(false, -4);
}

// Called by the turn clip's event, and directly by Blow. An odd hop count drops to the even number
// below it, 5 to 4, and the bubble's angle changes sign together with the facing, 30 to -30.
void RedadiLock::Turn() {
    if (bounces % 2 == 1) --bounces;
    direction = direction == FACING_RIGHT ? FACING_LEFT : FACING_RIGHT;
    TurnTheBubble(-BubbleTurn());
}

void RedadiLock::LightUp() {
    flash.Hit();
}

void RedadiLock::MakeBurrowSound() {
    HXAudio::PlaySfx(sfxBurrow);
}

// Hurt.

void RedadiLock::OnFlinch() {
    if (health > 0) {
        Action_PlayVoice(vaHit);
        genericTimer = 0;
        bounceOffset = 0;
        state = &RedadiLock::State_RetreatA;
        Action_EjectPlayer(false, -4);
        animator->Play("Hit");
        if (LeavesForGood()) HXAudio::FadeMusic();
    }
    // In the shaft flinches work in pairs. The first changes the shield and starts the freefall
    // mode; the next one finds that mode on, puts out the lightning and replaces the retreat set
    // above with the end of the fall.
    if (!freefallArena) return;
    if (freefallMode) {
        velocity.y = 0;
        if (lightning) lightning->SetActive(false);
        state = &RedadiLock::State_EndFreefall;
    } else {
        Action_Transform();
        freefallMode = true;
    }
}

void RedadiLock::OnKnockOut() {
    // Moves the floor sensors for the death, and LeaveReward later uses the same offset to find
    // the card's height.
    sensorOffsetY = kKOSensorOffset;
    halfHeight = kKOHalfHeight;
    if (rotatingSprite) rotatingSprite->rotationSpeed = 0;
    for (const Ref<HXBaseObject>& helper : activateOnRetreat) {
        // Of what its retreat had switched on, only enemies go up in smoke; other objects stay as
        // they are.
        if (!helper || !dynamic_cast<HXBaseEnemy*>(helper.Get())) continue;
        SmokeBlast::Spawn(helper->position);
        HXStage::DestroyStageObject(helper);
    }
    Action_PlayVoice(vaKO);
    HXAudio::PlaySfx(sfxBossExplode);
    bounceOffset = 0;
    Action_EjectPlayer(false, -4);
    // Raises the hero's guard to at least 70 ticks, and leaves a longer one alone.
    if (targetPlayer) targetPlayer->invincibilityTime = Max(targetPlayer->invincibilityTime, kHeroGuardAtKO);
    if (lightning) lightning->SetActive(false);
    // Thrown the way the hero faces, or to the left if there is no hero. Upward it gets at least
    // 5, and keeps a faster climb.
    velocity.x = targetPlayer && targetPlayer->direction == FACING_RIGHT ? kKOThrow.x : -kKOThrow.x;
    velocity.y = Max(kKOThrow.y, velocity.y);
    onGround = false;
    animator->Play("Hit");
    if (bubble) bubble->object->SetParent(nullptr);
    // The list of active shots is read only if that class has been registered in this stage.
    if (ProjectileBasic::IsRegistered()) {
        for (ProjectileBasic& shot : ProjectileBasic::Active()) HXStage::DestroyStageObject(&shot);
    }
}

// Its death: it lands, bursts its bubble, lies dazed, and burrows away.

void RedadiLock::WhileDying() {
    float& t = genericTimer;
    const float dt = HXStage::deltaTime;
    const DeathMarks& marks = kBoss.marks;
    if (t < marks.bigBlasts) {
        childWeakpoint->object->SetActive(false);
        t += dt;
        Sink();
    } else if (t < marks.climax) {
        childWeakpoint->object->SetActive(false);
        // Until 110 the timer stands still while it lies below the view, so the hero does not miss
        // the landing.
        const bool inView = position.y > HXCamera::stageCamera->View().min.y;
        if (inView || t > kDeathWaitsBelowViewUntil) t += dt;
        slowMotion.End();
        if (pushers.HasIndex(currentTerrain) && pushers[currentTerrain])
            pushers[currentTerrain]->StopScrollingAndDeactivate(true);
        if (t < kDeathWaitsBelowViewUntil) Sink();
        if (t > kDeathBurrowFrom) {
            // Entered once, as the timer now stands at the climax mark and the next tick takes the
            // last branch. The place is noted now because the burrowing takes position down
            // through the floor.
            t = marks.climax;
            childWeakpoint->object->SetActive(true);
            animator->Play("Burrow");
            burrowedAt = position;
        }
    } else {
        Burrow();
        t += dt;
        // Returns at once, since LeaveReward destroys it and nothing more should be done with it.
        if (t >= marks.reward) return LeaveReward();
    }
    // For the first 5 ticks of the burrowing it still follows the ground; after that the floor no
    // longer holds it and the clip sets the pace.
    if (t <= marks.climax + kDeathSinkingAfter) {
        Process360Movement();
    } else {
        const float n = animator->NormalizedTime();
        // The steps add up: 0.3 pixels a tick from a fifth of the clip, 1.9 from 0.35 and 4.9 from
        // 0.55, until the clip ends and is held on its last frame.
        if (n > 0.2f) position.y -= 0.3f * dt;
        if (n > 0.35f) position.y -= 1.6f * dt;
        if (n > 0.55f) position.y -= 3 * dt;
        if (n >= 1) animator->speed = 0;
    }
    if (onGround) {
        DyingOnTheGround();
    } else {
        if (KOFallSprite) KOFallSprite->SetActive(true);
        if (KOSprite) KOSprite->SetActive(false);
        position += velocity * dt;
        velocity.y -= kDeathFall * dt;
    }
}

void RedadiLock::Sink() {
    if (!sinkOnKO) return;
    // Switched off before it moves; it then goes down 4 pixels a tick for as long as WhileDying
    // calls this.
    sinkOnKO->SetEnabled(false);
    sinkOnKO->object->Translate(Vec3(0, -kSinkOnKOSpeed * HXStage::deltaTime, 0));
}

void RedadiLock::Burrow() {
    Dust::Blow({.at = position + Vec2(Random::Float(-kDustScatter, kDustScatter), kDustBelow),
                .velocity = {0, 0.2f}});
    if (!myLight) return;
    const Vec3 size = myLight->object->LocalScale();
    // A light of size 1 is gone after 15 ticks, and the floor of 0 keeps it from growing again
    // mirrored.
    const float shrunk = Max(size.x - kLightShrink * HXStage::deltaTime, 0.0f);
    myLight->object->SetLocalScale(Vec3(shrunk, shrunk, size.z));
}

void RedadiLock::DyingOnTheGround() {
    const float dt = HXStage::deltaTime;
    if (KOFallSprite) KOFallSprite->SetActive(false);
    if (KOSprite) {
        KOSprite->SetActive(genericTimer <= kDeathBurrowFrom);
        const Vec3 size = KOSprite->LocalScale();
        // The same share of the way each tick, at any frame rate.
        const float keep = std::pow(kKOSpriteSettle, dt);
        KOSprite->SetLocalScale(Vec3(1 + (size.x - 1) * keep, 1 + (size.y - 1) * keep, size.z));
    }
    // A sprite still on the bubble means it has not burst yet. It is cleared further down in the
    // same call, so the burst happens once.
    if (bubble && bubble->sprite) Burst();
    flashTimer += 0.1f * dt;
    if (bubbleFlash) {
        bubbleFlash->material = HXResources::material[HXResources::MATERIAL_DEFAULT];
        bubbleFlash->color.a -= kBurstFade * dt;
        // From a flashTimer of 0 the flash shrinks to nothing in 33 ticks, but it has faded out
        // after 20, when its size is still about 0.43.
        const float s = Max(1.1f - flashTimer / 3, 0.0f);
        bubbleFlash->object->SetLocalScale(Vec3(s, s, 1));
    }
    groundVel = MoveTowards(groundVel, 0, 0.1f * dt);
    if (Abs(velocity.x) > 0.1f) {
        Dust::Blow({.at = position + Vec2(Random::Float(-kDustScatter, kDustScatter), kDustBelowRolling),
                    .velocity = {0, 0.2f}});
    }
    velocity.y = 0;
    if (bubbleFlash && bubbleFlash->color.a > 0) {
        sparkleTimer += dt;
        if (sparkleTimer >= kSparkleEvery) {
            const Vec2 at = Vec2(bubbleFlash->object->Position()) +
                            Vec2(Random::Float(-kSparkleScatter, kSparkleScatter),
                                 Random::Float(-kSparkleScatter, kSparkleScatter));
            if (const Ref<Sparkle> sparkle = Sparkle::Spawn(at))
                sparkle->velocity =
                    Vec2(static_cast<float>(Random::Int(-6, 6)), static_cast<float>(Random::Int(-6, 6)));
            sparkleTimer = 0;
        }
    }
    if (bubble) bubble->sprite = {};
    childWeakpoint->hbWeakpoint.enabled = false;
    for (const Ref<Object>& decoration : bubbleDecoration) {
        if (decoration) decoration->SetActive(false);
    }
}

// The first grounded tick of its death, while the bubble still shows.
void RedadiLock::Burst() {
    HXAudio::PlaySfx(sfxShieldBreak);
    if (bubbleFlash) {
        bubbleFlash->color = kWhite;
        bubbleFlash->object->SetActive(true);
    }
    // Starts the timer full, so the first sparkle comes in the same tick as the burst.
    sparkleTimer = kSparkleEvery;
    if (KOSprite) KOSprite->SetLocalScale(Vec3(kBurstSquash, 1));
}

// Its card floats at a hero's height over the floor where it burrowed (its sensors reach that far below it),
// under where it stood: it fell in from high above its floor, where no hero could reach the card.
void RedadiLock::LeaveReward() {
    // Without a card to give, or without its pool in the stage, it goes away all the same.
    if (spawnStarCard && HXStage::ConfirmClassWithPoolTypeID(typeid(ItemStarCard), ItemStarCard::classID)) {
        if (const Ref<ItemStarCard> card = ItemStarCard::Spawn(position))
            card->targetPosition = {start.x, burrowedAt.y + sensorOffsetY};
    }
    HXStage::DestroyStageObject(this);
}

}  // namespace headlong
