/*
 * Runs the fight of a burrowing drill worm and its swarm as a chain of state methods, each of
 * which picks the next by assigning `state`. The intro leads into a flight across the crater;
 * `EndFlight` then sends the worm either to bore out for another flight or into one of two
 * underground attacks, and `EndUndergroundAttack` starts the round again. The states share
 * `drillTimer`, `genericTimer`, `burrowTimer` and `genericFlag`, so whoever changes state must
 * reset what the next one counts from. They also share one audio channel between the big drill and
 * the swarm's hum, which has to be stopped before its clip changes. `Tick` draws the drill and
 * tail after the base class has had its turn, and the last methods handle the death and what it
 * leaves behind.
 */
#include "game/bosses/hundred_drillion/hundred_drillion.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/audio/audio_source.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/math/scalar.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/enemies/crawlers/burro_swarmer.hpp"
#include "game/gimmicks/platforms/descending_platform.hpp"
#include "game/items/boxes/container_helpers.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/effects/hx_explode_type.hpp"
#include "game/items/effects/shade.hpp"
#include "game/items/endings/item_star_card.hpp"
#include "game/items/pickups/item_petal.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/player/hazard_hit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/camera/hx_camera_hotspot.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/runtime/terrain/placed_terrain.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

constexpr float kStretch = 0.2f;          ///< Of its size, as it winds up and lands its leap.
constexpr float kWindUpFull = 45;         ///< Ticks.
constexpr float kSquashEnd = 30;          ///< Ticks after the leap begins.
constexpr float kLavaShotEvery = 4;       ///< Ticks.
constexpr float kLavaShotSpeed = 9;       ///< Pixels per tick.
constexpr float kLavaShotLead = 20;       ///< Ticks of its flight that a shot starts along.
constexpr float kFrameTicks = 2;          ///< Of the big drill's turning.
constexpr float kTailSwing = 30;          ///< Degrees, at most.
constexpr float kTailBeat = 8;            ///< Degrees of the swing per tick of `burrowTimer`.
constexpr float kDiveTurn = 16;           ///< Degrees toward the floor, as it dives.
constexpr float kRecoil = -7.5f;          ///< Pixels per tick, backward, as it turns to dive.
constexpr float kBurrowProbe = 8;         ///< Pixels, of the circle that finds the rock ahead.
constexpr float kBurrowLook = 120;        ///< Pixels ahead, in flight.
constexpr float kBoreLook = 40;           ///< Pixels ahead, boring out.
constexpr float kFlightsStartAfter = 30;  ///< Ticks of a flight before it may burrow.
constexpr float kDeathDrift = 2;          ///< Pixels per tick toward the middle.
constexpr float kDeathHeight = 40;        ///< Pixels above its start, at least, as it dies.
constexpr float kKnockOutLift = 5;
constexpr float kPetalSpeed = 4;
constexpr Vec2 kPetalMagnet{2000, 2000};
constexpr float kWarningTicks = 90;
constexpr float kFountainTail = 20;  ///< Ticks that the fountains' signs outlast the intro.
constexpr float kRiseSpeed = 1;      ///< Pixels per tick, out of the hollow.

}  // namespace

DESCRIBE_CLASS(HundredDrillion, BossBase) {
    FIELDS(skipDrillIntro, drillCount, radialSpacing, drillPivot, drillRadius, fireAnimator, spawnStarCard,
           deactivateOnKO, releasePetalsOnDestroy, drill, bigDrillFrames, cameraHotspot, lava,
           lavaDescendDistance, lavaActivateAtEnd, sfxBurrow, sfxBigDrill, sfxBigDrillStop, sfxLavaEmerge,
           sfxSwarm);
    EVENTS(Action_ReleasePetals);
}

void HundredDrillion::CheckContent(const Node& where) const {
    BossBase::CheckContent(where);
    if (parts.Count() < kPartsNeeded)
        where.ReportAt("parts",
                       "the drill worm needs 16 parts: the big drill at 5 and its tail from 6 to 15");
    if (bigDrillFrames.Count() == 0) where.ReportAt("bigDrillFrames", "the big drill needs frames to turn");
    if (drillPivot.Count() < kCircles)
        where.ReportAt("drillPivot", "the swarm needs the centres of four circles");
    if (drillRadius.Count() < kCircles)
        where.ReportAt("drillRadius", "the swarm needs the radii of four circles");
    // Bounded by the shorter of the list and the four circles, so a list already reported as too
    // short is not read past its end.
    for (int i = 0; i < std::min(drillRadius.Count(), kCircles); ++i) {
        if (drillRadius[i] <= 0)
            where.ReportAt("drillRadius", "each of the swarm's circles needs a radius above 0");
    }
    if (drillCount < 1) where.ReportAt("drillCount", "the swarm needs at least one drill");
    if (!drill) where.ReportAt("drill", "the swarm needs a drill to copy");
    if (sfxBurrow.Count() == 0) where.ReportAt("sfxBurrow", "the drill worm needs a sound for burrowing");
    if (!childWeakpoint)
        where.ReportAt("childWeakpoint", "the drill worm takes its blows through a weak point");
    // The ends of the swarm's paths are worked out from the object's position, which means
    // something only for a worm placed in a stage, not for a template.
    if (!object->IsTemplate()) CheckSwarmGround(where);
}

// Its drills come out of the ground and dig back in at each end of their paths: an end in the open leaves
// them vanishing in mid-air. A lava floor is read where it comes to rest for the fight.
void HundredDrillion::CheckSwarmGround(const Node& where) const {
    constexpr float kGroundReach = 64;  ///< Pixels from the ground, within which a drill still digs in.
    // With a lava floor, its terrain is measured as if already shifted by `descendDistance`;
    // without one, the null object and zero offset shift nothing.
    const PlacedTerrain::Moved floor{lava ? lava->object : nullptr,
                                     lava ? Vec2(0, lava->descendDistance) : Vec2(0, 0)};
    for (const Vec2 end : SwarmPathEnds(Vec2(object->Position()))) {
        const float off = PlacedTerrain::DistanceTo(end, floor);
        if (off <= kGroundReach) continue;
        // Returning here leaves at most one such report per worm, for the first end that is too
        // far out: 64 px off still passes, 65 does not.
        return where.Report(
            fmt::format("its swarm's path ends at {:.0f}, {:.0f}, {:.0f} px from any ground: "
                        "move the worm or its `drillPivot`, or give that end ground",
                        end.x, end.y, off));
    }
}

void HundredDrillion::Create() {
    BossBase::Create();
    // A negative count, which `CheckContent` only reports, becomes an empty swarm here.
    swarm.Make(drill, std::max(drillCount, 0));
}

void HundredDrillion::SetUp() {
    flinch.From(health);
    // It waits below its start at zero scale, so nothing shows until `EnterFight` or the end of
    // `State_Intro` sets the scale to 1. The rise in `State_Intro2` begins from this depth.
    position = start - Vec2(0, kHiddenDepth);
    UpdateTransform();
    object->SetLocalScale(Vec3(0, 0, 1));
    drillRainTargetX.assign(kRainColumns, 0);
    swarm.radialSpacing = radialSpacing;
    swarm.MakeHum("TrainAudioSource", object, sfxSwarm, false);
    // Both boxes stay off through the fountains, the rise and the wind-up; `State_Intro2` turns
    // them on as the worm leaps.
    if (childWeakpoint) childWeakpoint->hbWeakpoint.enabled = childWeakpoint->hbBlock.enabled = false;
}

void HundredDrillion::Tick() {
    BossBase::Tick();
    if (!HXStage::objectsRegistered) return;
    // Must come before the drawing: a knock-out here changes the state that `ShowBigDrill` tests
    // and the speed that `Tail` reads.
    GoDownOnceBeaten();
    ShowBigDrill();
    Tail();
}

// Its core stays open while it rests in the rock, rains its drills and bores back out, where it looks for
// no blows of its own; beaten there, it goes down at once rather than fighting on with an empty bar until
// its next flight.
void HundredDrillion::GoDownOnceBeaten() {
    // Asked every tick without a look at the health, so whether the bar is empty is decided inside
    // `KnockOut`. The test on the state keeps it from being asked again during the death.
    if (state != &BossBase::State_Death) KnockOut();
}

bool HundredDrillion::ReadyToFight() const {
    // With a lava floor the fight waits for the floor to finish moving, and the base class's own
    // condition is not consulted.
    if (lava) return lava->finished;
    return BossBase::ReadyToFight();
}

// Both ways in lead to `State_Intro2`; the short one skips the fountains, so it must itself do
// what the end of `State_Intro` does: show the worm, zero the timer and sign the rise.
void HundredDrillion::EnterFight() {
    if (skipDrillIntro) {
        if (swarm.audioChannel) swarm.audioChannel->volume = HXSaveManager::volumeSfx;
        object->SetLocalScale(Vec3(1));
        drillTimer = 0;
        state = &HundredDrillion::State_Intro2;
        SignTheRise();
        return;
    }
    StartBurrow();
    state = &HundredDrillion::State_Intro;
    SpawnWarning(start + Vec2(0, 50), {200, 100});
    SignTheFountains(kIntroEnd + kFountainTail);
}

// The swarm fountains out of the tops of the first two circles, half curving each way, before the worm
// itself shows.
void HundredDrillion::State_Intro() {
    // With an odd count the second circle gets the extra drill: 7 drills split into 0 to 2 and 3
    // to 6. The two calls mirror each other, one from 90 to -5 and the other from 90 to 185, 95
    // degrees each way.
    const int n = swarm.drills.Count();
    UpdateDrillAudio_First();
    drillTimer += HXStage::deltaTime;
    MoveDrillSwarm(0, 0, n / 2, -1.8f, 90, -5, {1, 1}, 0);
    MoveDrillSwarm(1, n / 2, n, 1.8f, 90, 185, {1, 1}, 0);
    if (drillTimer > kIntroEnd) {
        // `State_Intro2` counts its wind-up on the same timer and relies on starting from 0.
        drillTimer = 0;
        StopBurrow();
        StopChannel();
        object->SetLocalScale(Vec3(1));
        state = &HundredDrillion::State_Intro2;
        SignTheRise();
    }
    UpdateDrillAudio_Last();
}

void HundredDrillion::SignTheRise() {
    // The worm climbs from `kHiddenDepth` below its start to `kSurfaceHeight` above it, so the
    // distance over the speed keeps the sign up for just as long as the climb, however those
    // constants are tuned.
    const float rise = (kHiddenDepth + kSurfaceHeight) / kRiseSpeed;
    AttackWarning{
        .parent = object, .size = {200, 100}, .ticks = rise, .snap = false, .at = start + Vec2(0, 50)}
        .Show();
}

// Three stages in turn: the rise, ended by height; the wind-up, until `kWindUpEnd`; and the leap,
// until `kLeapEnd`. The timer stands still during the rise, so the later stages are timed from the
// surface whatever the depth.
void HundredDrillion::State_Intro2() {
    const float dt = HXStage::deltaTime;
    const float surface = start.y + kSurfaceHeight;
    if (drillTimer < 40 && position.y < surface) {
        UpdateBigDrill();
        LavaShoot();
        HXCamera::Shake(kShake);
        PlayBigDrill();
        swarm.targetVolume = HXSaveManager::volumeSfx;
        // Capped at the surface so that the worm stops exactly there; the next tick then fails the
        // height test, and the stopping sound plays once.
        position.y = std::min(position.y + kRiseSpeed * dt, surface);
        if (position.y >= surface) {
            StopChannel();
            HXAudio::PlaySfx(sfxBigDrillStop);
        }
        return;
    }
    if (drillTimer < kWindUpEnd) {
        drillTimer += dt;
        // Held at 45, where the sine of 2 * 45 degrees is 1: the worm ends its wind-up at 0.8 of
        // its width and 1.2 of its height and stays so until it leaps.
        const float a = std::min(drillTimer, kWindUpFull);
        object->SetLocalScale({1 - kStretch * SinDeg(2 * a), 1 + kStretch * SinDeg(2 * a), 1});
        // The tick that crosses `kWindUpEnd` falls through to launch the leap, and later ticks
        // skip this block, so the launch happens once.
        if (drillTimer < kWindUpEnd) return;
        velocity.y = kLeapSpeed;
        HXAudio::PlaySfx(sfxLavaEmerge);
        if (cameraHotspot) cameraHotspot->cameraTarget = object;
        if (childWeakpoint) childWeakpoint->hbBlock.enabled = childWeakpoint->hbWeakpoint.enabled = true;
        return;
    }
    drillTimer += dt;
    // Held at 30, where the sine of 6 * 30 degrees is 0, so the squash returns to normal size. It
    // is widest 15 ticks in, at 1.2 by 0.8.
    const float a = std::min(drillTimer - kWindUpEnd, kSquashEnd);
    object->SetLocalScale({1 + kStretch * SinDeg(6 * a), 1 - kStretch * SinDeg(6 * a), 1});
    // Stopped at 0, so the worm hangs at the top of its leap instead of falling back while the
    // timer runs out.
    velocity.y = std::max(velocity.y - kAcceleration * dt, 0.0f);
    position.y += velocity.y * dt;
    if (drillTimer > kLeapEnd) {
        if (bgmBoss) HXAudio::PlayMusic(bgmBoss, 0);
        if (targetPlayer) direction = targetPlayer->position.x > position.x ? FACING_RIGHT : FACING_LEFT;
        // These are headings, as `Move` reads them: 270 flies right and 90 flies left.
        targetAngle = direction == FACING_RIGHT ? 270 : 90;
        drillTimer = 0;
        state = &HundredDrillion::State_Fly;
        // The rise left the big drill's clip on the shared channel; the swarm's hum goes back on
        // it for the attacks to come.
        if (swarm.audioChannel) swarm.audioChannel->clip = sfxSwarm;
    }
    InteractWithObjects();
    ShaderUpdate();
}

void HundredDrillion::State_Fly() {
    const float dt = HXStage::deltaTime;
    // `genericFlag` is false in open flight and true once the worm has met rock. After
    // `burrowTimer` reaches `kBurrowEnd` neither branch runs, and the worm rests until the flight
    // is ended.
    if (!genericFlag) {
        velocity.y = std::min(velocity.y + kAcceleration * dt, kTopSpeed);
        TurnToward(targetAngle, kTurnRate);
        // The look ahead is scaled by the tick's length, as the worm's step is: 120 px at a
        // `deltaTime` of 1, 60 px at 0.5.
        if (genericTimer > kFlightsStartAfter && TerrainAhead(kBurrowLook * dt)) {
            genericFlag = true;
            HXAudio::PlaySfx(Random::Pick(sfxBurrow));
        }
        InteractWithObjects();
        ShaderUpdate();
    } else if (burrowTimer < kBurrowEnd) {
        velocity.y = kBurrowSpeed;
        burrowTimer += kBurrowRate * dt;
        HXCamera::Shake(kShake);
        // Overrides the speed set above, so the worm comes to rest inside the wall while the timer
        // runs on to `kBurrowEnd`.
        if (burrowTimer >= kBurrowRest) velocity.y = 0;
        InteractWithObjects();
        ShaderUpdate();
    }
    // `InteractWithObjects` can end the flight with a knock-out, and moving on would then steer a
    // worm that already belongs to another state.
    if (state != &HundredDrillion::State_Fly) return;
    Move();
    if (attackPhase == 2) {
        // Crossing the middle it recoils as it turns toward the floor, then dives.
        if (targetAngle == 270 && position.x >= start.x) {
            // 270 - 16 gives 254, which points mostly right and a little down. The target no
            // longer equals 270, so the recoil happens once per flight. The exact comparison holds
            // because the target is copied from an angle that `WaitInTheWall` set to exactly 270
            // or 90.
            targetAngle = 270 - kDiveTurn;
            velocity.y = kRecoil;
        } else if (targetAngle == 90 && position.x <= start.x) {
            targetAngle = 90 + kDiveTurn;
            velocity.y = kRecoil;
        }
    }
    FlightWave();
    // Tested again because `FlightWave` may also have moved the worm on to another state.
    if (state == &HundredDrillion::State_Fly) {
        UpdateBigDrill();
        PlayerCollision();
    }
}

// Counts the flight and chooses what follows. From an `attackPhase` of 0, the first two flights
// lead to another flight, the third is the diving one, and its end brings the count to 3 and
// starts an underground attack. `phaseSkip` goes there at once. `pinchPhase` decides which of the
// two attacks it is.
void HundredDrillion::EndFlight() {
    StopChannel();
    drillTimer = 0;
    StopBurrow();
    genericTimer = burrowTimer = 0;
    genericFlag = false;
    ++attackPhase;
    if (phaseSkip) attackPhase = 3;
    if (!phaseSkip && attackPhase <= 2) state = &HundredDrillion::State_SelectAttack;
    if (phaseSkip || attackPhase > 2) {
        state = pinchPhase == 0 ? &HundredDrillion::State_DrillRain : &HundredDrillion::State_DrillSwarmOnly;
        StartBurrow();
        if (pinchPhase != 0) SignTheFountains(kLoopsEnd);
    }
    FaceTheCrater();
    WaitInTheWall();
}

// In the side wall that it bored into, pointing back into the crater.
void HundredDrillion::WaitInTheWall() {
    // Brings it back to flight height, since a dive ends lower. Left of the start it points right,
    // at 270; on or right of the start it points left, at 90.
    position.y = start.y + kFlightHeight;
    angle = position.x < start.x ? 270 : 90;
}

void HundredDrillion::FaceTheCrater() {
    direction = position.x < start.x ? FACING_RIGHT : FACING_LEFT;
}

void HundredDrillion::State_SelectAttack() {
    UpdateBigDrill();
    HXCamera::Shake(kShake);
    PlayBigDrill();
    velocity.y = kBoreSpeed;
    swarm.targetVolume = HXSaveManager::volumeSfx;
    Move();
    // Probed after the move, from the new place; the worm goes on boring until the rock ahead of
    // it ends.
    if (TerrainAhead(kBoreLook * HXStage::deltaTime)) return;
    StopChannel();
    swarm.targetVolume = 0;
    if (swarm.audioChannel) swarm.audioChannel->clip = sfxSwarm;
    // The target is the present heading, so the flight starts straight instead of turning back to
    // the previous flight's dive angle.
    targetAngle = angle;
    // Heading 270 means that it comes out of the left wall, so the sign is marked left, and the
    // reverse for 90.
    AttackWarning{.parent = object,
                  .size = {100, 100},
                  .ticks = kWarningTicks,
                  .left = targetAngle == 270,
                  .right = targetAngle == 90,
                  .at = Vec2(-600, 600)}
        .Show();
    drillTimer = 0;
    state = &HundredDrillion::State_Fly;
}

void HundredDrillion::EndUndergroundAttack() {
    StopChannel();
    drillTimer = 0;
    StopBurrow();
    genericTimer = burrowTimer = 0;
    genericFlag = false;
    attackPhase = 0;
    phaseSkip = false;
    // Flipped each time, so the drill rain and the swarm take turns at the end of each round of
    // flights.
    pinchPhase = pinchPhase == 0 ? 1 : 0;
    state = &HundredDrillion::State_SelectAttack;
}

void HundredDrillion::Move() {
    const float dt = HXStage::deltaTime;
    // Angle 0 points up and grows counter-clockwise: 90 is left, 180 down, 270 right. `velocity.y`
    // is the speed along that heading, not a vertical speed, and a negative one backs the worm up.
    position += Vec2(-SinDeg(angle), CosDeg(angle)) * (velocity.y * dt);
}

void HundredDrillion::TurnToward(float target, float rate) {
    // The shorter way round, from -180 up to 180: from 350 to 10 it is -340 + 540 = 200, less 180,
    // so 20 degrees forward rather than 340 back. Clamping to the rate then keeps a full tick from
    // overshooting the target.
    const float gap = Wrap(target - angle + 540, 360) - 180;
    angle = WrapAngle(angle + Clamp(gap, -rate, rate) * HXStage::deltaTime);
}

bool HundredDrillion::TerrainAhead(float distance) const {
    const Vec2 ahead = position + Vec2(-SinDeg(angle), CosDeg(angle)) * distance;
    return HXCollision::CheckTerrainCircle(ahead, collisionLayer, kBurrowProbe);
}

void HundredDrillion::PlayBigDrill() {
    // Called every tick by the states that bore, so it leaves a playing channel alone. It won't
    // replace another clip that is still sounding; `StopChannel` has to come first.
    if (!swarm.audioChannel || swarm.audioChannel->IsPlaying()) return;
    swarm.audioChannel->clip = sfxBigDrill;
    swarm.audioChannel->Play();
}

void HundredDrillion::StopChannel() {
    if (swarm.audioChannel) swarm.audioChannel->Stop();
}

void HundredDrillion::UpdateBigDrill() {
    frameTimer += HXStage::deltaTime;
    if (frameTimer <= kFrameTicks) return;
    // The remainder is kept, so the turning holds its pace when ticks are of uneven length: 2.5
    // leaves 0.5 towards the next frame.
    frameTimer -= kFrameTicks;
    if (++currentFrame >= bigDrillFrames.Count()) currentFrame = 0;
}

void HundredDrillion::ShowBigDrill() {
    const int frames = bigDrillFrames.Count();
    if (frames > 0 && currentFrame >= frames) currentFrame -= frames;
    // In its death the sprite is left alone, and a worm without frames or without that part keeps
    // the look it has.
    if (state == &BossBase::State_Death || frames == 0 || !parts.HasIndex(PARTS_BIGDRILL)) return;
    if (const Ref<SpriteRenderer> big = parts[PARTS_BIGDRILL]->object->Get<SpriteRenderer>())
        big->sprite = bigDrillFrames[currentFrame];
}

// Straight at full speed; slower, it swings by up to 30 degrees.
void HundredDrillion::Tail() {
    // At a speed of 15 or more the first factor is 0 and the tail hangs straight; at 5 it swings
    // by 10 - 30 = 20 degrees either way. The beat repeats every 45 ticks of `burrowTimer`, so the
    // tail swings only while that timer runs.
    const float swing = (std::min(2 * velocity.y, kTailSwing) - kTailSwing) * CosDeg(kTailBeat * burrowTimer);
    for (int i = PARTS_TAIL_LEFT1; i <= PARTS_TAIL_RIGHT5 && i < parts.Count(); ++i)
        parts[i]->object->SetLocalAngle(swing);
}

void HundredDrillion::SpawnWarning(Vec2 at, Vec2 size) {
    AttackWarning{.parent = object, .size = size, .ticks = kWarningTicks, .snap = false, .at = at}.Show();
}

void HundredDrillion::LavaShoot() {
    lavaTimer += HXStage::deltaTime;
    if (lavaTimer < kLavaShotEvery) return;
    lavaTimer -= kLavaShotEvery;
    const float s = 90 + 10 * SinDeg(Random::Float(0, 360));
    // Only the sign of the random sine matters: the launch is either 100 or 80 degrees, about 1.6
    // px per tick to the right or left and 8.9 up.
    const float launch = s >= 90 ? 100 : 80;
    const Vec2 velocityOf{-kLavaShotSpeed * CosDeg(launch), kLavaShotSpeed * SinDeg(launch)};
    // Only the sideways part of the lead is applied, about 31 px to the side that the shot flies
    // to, so it leaves beside the worm; its height is always that of the start.
    const Ref<ProjectileBasic> shot = SpawnShot({.at = {position.x + kLavaShotLead * velocityOf.x, start.y},
                                                 .velocity = velocityOf,
                                                 .direction = direction,
                                                 .angle = Random::Float(0, 360),
                                                 .look = fireAnimator,
                                                 .ending = HXExplodeType::FIREBURST,
                                                 .owner = this,
                                                 .faction = "Fire",
                                                 .element = HXResources::ELEMENT_FIRE});
    (void)shot;
    HXCamera::Shake(kShake);
}

// Its body grinds whoever it flies through, and knocks them along its way; a hero still reeling is spared.
void HundredDrillion::PlayerCollision() {
    if (!childWeakpoint || !HXPlayer::IsRegistered()) return;
    // The same step that `Move` takes, so a hero is knocked as far as the worm travels in a tick,
    // and backward while it recoils.
    const Vec2 moved = Vec2(-SinDeg(angle), CosDeg(angle)) * (velocity.y * HXStage::deltaTime);
    HazardHit{.box = childWeakpoint->hbBlock,
              .hurt = {.damage = kTouchDamage,
                       .rule = PendingHurt::ADD,
                       .knockbackX = moved.x,
                       .knockbackY = moved.y},
              .rehitWindow = std::nullopt,
              .velocityShare = std::nullopt}
        .Strike(*this);
}

void HundredDrillion::Action_ReleasePetals(int amount) {
    if (amount < 1 || !ItemPetal::IsRegistered()) return;
    const float turn = object->Angle();
    ReleaseFan<ItemPetal>({.count = amount, .turn = turn},
                          {.at = position, .speed = Vec2(kPetalSpeed), .layer = object->Layer()});
    // Takes in every active petal in the released state, so petals already loose from elsewhere
    // are drawn to the hero too.
    for (ItemPetal& petal : ItemPetal::Active()) {
        if (petal.state != &ItemPetal::State_Released) continue;
        petal.activationMode = ALWAYS_ACTIVE;
        petal.isMagnetic = true;
        petal.magnetRange = kPetalMagnet;
    }
}

void HundredDrillion::OnKnockOut() {
    velocity.y = kKnockOutLift;
    // The smoke has to spawn before the position is overwritten, or it would appear where the
    // drills are put away. Drills that were not flying go without a puff.
    for (const Ref<BurroSwarmer>& each : swarm.drills) {
        if (each->state == &BurroSwarmer::State_Fly && SmokeBlast::IsRegistered())
            SmokeBlast::Spawn(each->position);
        each->position = BurroSwarm::kDugIn;
        each->state = &BurroSwarmer::State_Default;
    }
    if (swarm.audioChannel) {
        swarm.audioChannel->Stop();
        swarm.audioChannel->volume = 0;
        swarm.audioChannel->clip = {};
    }
    // A hero whose powerup rules out petals gets none, and so does a fight without a target.
    if (releasePetalsOnDestroy && targetPlayer && !targetPlayer->IsPowerupActive(HXPowerup::NO_PETALS))
        Action_ReleasePetals(3);
}

void HundredDrillion::WhileDying() {
    // `Tail` swings on this timer, so counting it here keeps the tail thrashing during the death.
    burrowTimer += HXStage::deltaTime;
    if (genericTimer < Options().marks.climax) {
        position.x = MoveTowards(position.x, start.x, kDeathDrift * HXStage::deltaTime);
        // Lifted at once if lower, so a worm beaten inside the rock or at the floor dies in view
        // above its start.
        position.y = std::max(position.y, start.y + kDeathHeight);
        targetAngle = 180;
        TurnToward(targetAngle, kDeathTurnRate);
    }
    if (genericFlag && !deactivated) {
        // The flag makes this happen once; empty entries in the list are skipped.
        deactivated = true;
        for (const Ref<HXBaseObject>& each : deactivateOnKO) {
            if (each) each->activationMode = NEVER_ACTIVE;
        }
    }
}

void HundredDrillion::LeaveReward() {
    if (spawnStarCard && HXStage::ConfirmClassWithPoolTypeID(typeid(ItemStarCard), ItemStarCard::classID)) {
        // The card appears where the worm died but heads for a spot measured from its start, so it
        // ends up in the same place wherever the worm fell.
        if (const Ref<ItemStarCard> card = ItemStarCard::Spawn(position))
            card->targetPosition = start + Options().starCardOffset;
    }
    // The camera is given back before the hotspot may be destroyed below, which happens only when
    // there is a lava floor.
    if (cameraHotspot) {
        cameraHotspot->RestoreCamera();
        HXCamera::stageCamera->ResetRequestCameraHotspot(cameraHotspot);
    }
    if (lava) {
        // It moves on the other way from its descent, so its speed turns with the distance; and only once a
        // hero stands on it, so that it never rises through one in the air.
        if (lavaDescendDistance != 0)
            lava->descendSpeed = Abs(lava->descendSpeed) * Sign(lavaDescendDistance);
        lava->hbActivate.enabled = false;
        lava->Restart(lavaDescendDistance);
        lava->activateAtEnd = lavaActivateAtEnd;
        if (cameraHotspot) Destroy(cameraHotspot->object);
    }
    Shade::Spawn(position);
    // Comes last, since the steps above still read the worm's position and fields.
    HXStage::DestroyStageObject(this);
}

}  // namespace headlong
