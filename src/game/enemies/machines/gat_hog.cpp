/*
 * Runs the enemy as a small state machine: State_Default waits, State_Active drives and fires and
 * hands back at the end of the stretch, and BreakShell moves it on to State_Hopping. Both firing
 * states feed FireBursts, whose shootTimer marks the place in a cycle of fire and pause, while
 * shootProjectileTimer and dustTimer hold time not yet spent on a shot or puff. Action_FireBlaster
 * and BlowExhaust use that remainder to keep the spacing even when frames run long.
 */
#include "game/enemies/machines/gat_hog.hpp"

#include <cmath>

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "game/items/effects/debris.hpp"
#include "game/items/effects/dust.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kLeastIdle = 3;     ///< Ticks; beyond them the "Default" clip's length sets the idle.
constexpr float kDriveGain = 0.2f;  ///< Pixels per tick gained a tick.
constexpr float kGravity = 0.375f;
constexpr float kHopGravity = 0.3f;
constexpr float kReach = 1000;
constexpr float kSideReach = 300;
constexpr float kShotSpeed = 16;
constexpr float kMuzzleAhead = 32;
constexpr float kBurstLength = 40;  ///< Ticks into a burst after which it holds fire.
constexpr Vec2 kExhaust{-36, 20};
constexpr float kHopTicks = 100;  ///< Of ground time between hops.
constexpr Vec2 kHop{6, 4};
constexpr float kLevelling = 6;  ///< Degrees a tick, in the air.
constexpr float kLandShake = 4;
constexpr float kAfterLanding = 50;  ///< Ticks on the burst clock.
constexpr float kShellBreakInvincibility = 10;
constexpr float kShellPieceDrop = 8;  ///< Pixels below its middle.
constexpr float kShellPieceSide = 32;

constexpr float kDriveRestart = 120;
// A player who comes into range finds the clock at 75: past the 40 ticks of firing and 45 short of
// the restart, so there is a pause before the first burst.
constexpr float kDriveUnseen = 75;
constexpr float kDriveMuzzle = 20;
constexpr float kDriveReachAbove = 180;
constexpr float kHopRestart = 100;
constexpr float kHopUnseen = 55;
constexpr float kHopMuzzle = 14;
constexpr float kHopReachAbove = 200;

// A period of 0 or less would never be used up; such a clock fires nothing.
float AfterWholePeriods(float timer, float period) {
    // Drops the periods already used up and keeps the rest: 50 ticks at a period of 8 leave 2.
    return period > 0 ? std::fmod(timer, period) : 0;
}

}  // namespace

DESCRIBE_CLASS(GatHog, EnemyBase) {
    FIELDS(walkRange, moveSpeed, shotPeriodWhenActive, shotPeriodWhenHopping, dustPeriodWhenActive,
           dustPeriodWhenHopping, projectileAnimator, sfxRev, sfxCharge, sfxShoot, sfxJump, sfxLand);
    EVENTS(Action_FireBlaster);
}

void GatHog::CheckContent(const Node& where) const {
    RegularEnemy::CheckContent(where);
    if (debrisSprites.Count() < 4)
        where.ReportAt("debrisSprites", "`debrisSprites` needs 4 pieces: its shell breaks into them");
    // The loops that fire and blow dust take a period off a clock until it runs low, which 0 or
    // less would never do; they refuse such a period as well.
    if (shotPeriodWhenActive <= 0)
        where.ReportAt("shotPeriodWhenActive", "`shotPeriodWhenActive` must be above 0 ticks");
    if (shotPeriodWhenHopping <= 0)
        where.ReportAt("shotPeriodWhenHopping", "`shotPeriodWhenHopping` must be above 0 ticks");
    if (dustPeriodWhenActive <= 0)
        where.ReportAt("dustPeriodWhenActive", "`dustPeriodWhenActive` must be above 0 ticks");
    if (dustPeriodWhenHopping <= 0)
        where.ReportAt("dustPeriodWhenHopping", "`dustPeriodWhenHopping` must be above 0 ticks");
}

void GatHog::Begin() {
    // Both stages measure walkRange from here: with x at 500 and a left of -100, the left end is
    // at 400. BreakShell gives back the health noted below.
    start = position;
    startHealth = health;
    originalActivationMode = activationMode;
    RegularEnemy::Begin();
}

// Its first defeat keeps the activation it was placed with: it still sleeps away from the view.
void GatHog::SetDeath(float x, float y) {
    if (pinchMode) {
        RegularEnemy::SetDeath(x, y);
        return;
    }
    originalActivationMode = activationMode;
    RegularEnemy::SetDeath(x, y);
    activationMode = originalActivationMode;
}

void GatHog::State_Default() {
    animator->Play("Default");
    genericTimer += HXStage::deltaTime;
    if (onGround) groundVel = 0;
    if (genericTimer > kLeastIdle && animator->Finished()) {
        state = &GatHog::State_Active;
        // From 0 a burst begins at once if a player is in range: at one tick a frame and a period
        // of 8, shots fall due at 8, 16, 24 and 32, and the clock reaches 40 before a fifth.
        genericTimer = shootTimer = shootProjectileTimer = dustTimer = 0;
        HXAudio::PlaySfx(sfxCharge);
    }
    if (InteractWithObjects()) return;
    Process360Movement();
    angle = groundAngle;
}

void GatHog::State_Active() {
    if (InteractWithObjects()) return;
    animator->Play("Move");
    if (onGround)
        groundVel = Clamp(groundVel + kDriveGain * Facing() * HXStage::deltaTime, -moveSpeed, moveSpeed);
    Process360Movement();
    angle = groundAngle;
    if (colliderWall) {
        // Speed and facing turn together: a reversed speed with the old facing would be worn down
        // by kDriveGain and sent back at the wall.
        groundVel = -prevGroundVel;
        Flip();
    }
    if (onGround) {
        velocity.y = 0;
    } else {
        position.y += velocity.y * HXStage::deltaTime;
        velocity.y -= kGravity * HXStage::deltaTime;
    }
    FireBursts({.restart = kDriveRestart,
                .unseen = kDriveUnseen,
                .period = shotPeriodWhenActive,
                .height = kDriveMuzzle,
                .reachAbove = kDriveReachAbove},
               false);
    // Counted after FireBursts, which may have just set the clock to 0 for a new burst; the false
    // passed there keeps the tick from being counted twice.
    dustTimer += HXStage::deltaTime;
    BlowExhaust(dustPeriodWhenActive);
    // Facing is part of the test, so on its way back from beyond an end it isn't turned round
    // again.
    const bool pastLeft = direction == FACING_LEFT && position.x <= start.x + walkRange.left;
    const bool pastRight = direction == FACING_RIGHT && position.x >= start.x + walkRange.right;
    if (pastLeft || pastRight) {
        animator->Play("Default");
        state = &GatHog::State_Default;
        genericTimer = 0;
        Flip();
        HXAudio::PlaySfx(sfxRev);
    }
}

bool GatHog::HasPlayerInRange(float reachAbove) const {
    // Only the nearest player is tested. Either side counts, whichever way it faces, and
    // reachAbove limits the height upward only.
    const Ref<HXPlayer> player = HXStage::FindNearestPlayer(*this, kReach);
    return player && !player->IsKOd() && player->position.y < position.y + reachAbove &&
           Abs(player->position.x - position.x) < kSideReach;
}

// Bursts of shots a set time apart while a player is ahead; every shot due within a long frame is fired.
void GatHog::FireBursts(const Burst& burst, bool countDust) {
    if (HasPlayerInRange(burst.reachAbove)) {
        shootTimer += HXStage::deltaTime;
    } else {
        // Losing the player cuts a burst short: the clock jumps past kBurstLength, so that burst
        // isn't taken up again when someone returns.
        shootTimer = burst.unseen;
        if (countDust) dustTimer += HXStage::deltaTime;
        return;
    }
    if (countDust) dustTimer += HXStage::deltaTime;
    // The tick that passes `restart` already counts towards the next shot. At one tick a frame and
    // a period of 8, shots come with the clock at 7, 15, 23, 31 and 39.
    if (shootTimer > burst.restart) {
        shootTimer = shootProjectileTimer = dustTimer = 0;
    } else if (shootTimer >= kBurstLength) {
        return;
    }
    if (burst.period <= 0) return;
    shootProjectileTimer += HXStage::deltaTime;
    // What is left after each subtraction is how long ago that shot fell due: a clock at 9 with a
    // period of 8 fires once and passes on 1. Several shots in one frame go oldest first.
    while (shootProjectileTimer >= burst.period) {
        shootProjectileTimer -= burst.period;
        Action_FireBlaster(burst.height, shootProjectileTimer);
    }
}

// Each shot leaves from where the muzzle was when it fell due, and has flown on since.
void GatHog::Action_FireBlaster(float yOffset, float leftoverTime) {
    float a = angle;
    Vec2 at = position;
    if (leftoverTime > 0) {
        // With a frame of 2 ticks and 1 left over, f is 0.5: angle and place are taken halfway
        // back to the last frame, and `ahead` becomes 32 + 16 = 48.
        const float f = leftoverTime / HXStage::deltaTime;
        a -= (a - prevAngle) * f;
        at -= (at - prevPosition) * f;
    }
    const float s = Facing();
    const float c = CosDeg(a);
    const float n = SinDeg(a);
    const float ahead = kMuzzleAhead + (leftoverTime > 0 ? kShotSpeed * leftoverTime : 0);
    at += Vec2(s * ahead * c + yOffset * n, yOffset * c + s * ahead * n);
    SpawnShot({.at = at,
               .velocity = {kShotSpeed * s * c, kShotSpeed * s * n},
               .direction = direction,
               .angle = a,
               .look = projectileAnimator,
               .ending = HXExplodeType::WHITEBURST,
               .owner = this,
               .faction = faction});
    HXAudio::PlaySfx(sfxShoot);
}

// Each puff is put where it would be had it come on time.
void GatHog::BlowExhaust(float period) {
    if (period <= 0) return;
    const float s = Facing();
    while (dustTimer > period) {
        dustTimer -= period;
        // At 4 ticks with a period of 3, e is 1: the puff starts 1 pixel further back and 3
        // higher, one tick of its own velocity.
        const float e = Max(dustTimer, 0.0f);
        Dust::Blow({.at = position + Vec2(kExhaust.x * s - s * e, kExhaust.y + 3 * e), .velocity = {-s, 3}});
    }
}

void GatHog::OnHit(DamageResult result) {
    if (result == FROZEN) useScaling = false;
    if (result == KILLED && !pinchMode) BreakShell();
}

// The blow that would end it only breaks its shell; it hops on, healed.
void GatHog::BreakShell() {
    animator->Play("KO");
    ThrowPiece(0, {0, -kShellPieceDrop});
    ThrowPiece(1, {kShellPieceSide, -kShellPieceDrop});
    SmokeBlast::Spawn(position + Vec2(0, -kShellPieceDrop));
    ThrowPiece(2, {0, -kShellPieceDrop});
    SmokeBlast::Spawn(position + Vec2(-kShellPieceSide, -kShellPieceDrop));
    ThrowPiece(3, {-kShellPieceSide, -kShellPieceDrop});
    activationMode = originalActivationMode;
    EndTickIn(&GatHog::State_Hopping);
    flashTime = kFlashTicks;
    invincibility = kShellBreakInvincibility;
    health = startHealth;
    // At 50 the burst clock is past kBurstLength, so it holds fire after the break until the clock
    // passes kHopRestart.
    shootTimer = kAfterLanding;
    shootProjectileTimer = AfterWholePeriods(kAfterLanding, shotPeriodWhenHopping);
    dustTimer = 0;
    pinchMode = true;
}

void GatHog::ThrowPiece(int sprite, Vec2 offset) {
    if (sprite >= debrisSprites.Count()) return;
    HXCamera::Shake(10);
    const Vec2 at = position + Vec2(offset.x * Facing(), offset.y);
    Debris::Throw(at, DebrisFanFlight(sprite, debrisSprites.Count()), debrisSprites[sprite]);
}

void GatHog::State_Hopping() {
    animator->Play("KO");
    if (onGround) {
        groundVel = 0;
        Process360Movement();
        angle = groundAngle;
        genericTimer += HXStage::deltaTime;
        // Only ground time counts here. A burst can begin some 50 ticks after a landing and lasts
        // 40, so it is over before the hop.
        if (genericTimer > kHopTicks) Hop();
        FireBursts({.restart = kHopRestart,
                    .unseen = kHopUnseen,
                    .period = shotPeriodWhenHopping,
                    .height = kHopMuzzle,
                    .reachAbove = kHopReachAbove},
                   true);
    } else {
        velocity.y -= kHopGravity * HXStage::deltaTime;
        LevelOut();
        Process360Movement();
        // In the air both clocks run on without firing; Land overwrites them, but BlowExhaust
        // below still puffs during the flight.
        shootTimer += HXStage::deltaTime;
        dustTimer += HXStage::deltaTime;
        if (onGround) Land();
    }
    BlowExhaust(dustPeriodWhenHopping);
    InteractWithObjects();
}

void GatHog::Hop() {
    genericTimer = 0;
    if (position.x > start.x + walkRange.right) {
        direction = FACING_LEFT;
    } else if (position.x < start.x + walkRange.left) {
        direction = FACING_RIGHT;
    }
    onGround = false;
    velocity = {kHop.x * Facing(), kHop.y};
    HXAudio::PlaySfx(sfxJump);
}

void GatHog::LevelOut() {
    const float step = kLevelling * HXStage::deltaTime;
    // Turns the short way to level: 30 degrees come down to 0 in 5 ticks, and 350 goes up through
    // 356 to 360. Max and Min stop it from overshooting.
    if (angle > 0 && angle < 180) {
        angle = Max(angle - step, 0.0f);
    } else if (angle >= 180 && angle < 360) {
        angle = Min(angle + step, 360.0f);
    }
}

void GatHog::Land() {
    HXCamera::Shake(kLandShake);
    for (int i = 0; i < 4; ++i) {
        Dust::Blow({.at = position + Vec2(-45 + 30 * static_cast<float>(i), -24), .velocity = {}});
    }
    HXAudio::PlaySfx(sfxLand);
    shootTimer = kAfterLanding;
    // Only the remainder is kept, 2 at the default period of 8. State_Hopping blows exhaust right
    // after this, and a full 50 would let out six puffs at once.
    dustTimer = AfterWholePeriods(kAfterLanding, dustPeriodWhenHopping);
}

}  // namespace headlong
