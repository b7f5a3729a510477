/*
 * Runs a drilling enemy through a chain of states: it waits and drills from its buried place,
 * launches, and on landing either burrows or skids and then charges. Each state moves the body by
 * velocity or by Process360Movement, and Tick then tests hbAttack against the players. start,
 * startDirection and startAngle are the fixed reference for burying, for breaking out and for the
 * reset in RespawnCheck. genericTimer is shared by all the states, so the code that changes state
 * has to leave it at a fitting value.
 */
#include "game/enemies/crawlers/burro.hpp"

#include "engine/animation/animator.hpp"
#include "engine/base/log.hpp"
#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "game/items/effects/debris.hpp"
#include "game/items/effects/dust.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/effects/hit_sparks.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/pending_hurt.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kTouchDamage = 1;
constexpr float kKnockbackShare = 0.8f;  ///< Of its sideways speed.
constexpr float kKnockbackUp = 6;
constexpr float kSparkScatter = 20;
constexpr float kDirtSpacing = 4;   ///< Ticks past its wait between clods while drilling.
constexpr float kDirtScatter = 20;  ///< Degrees each way.
constexpr float kDirtReach = 50;    ///< Pixels ahead that the dirt flies up.
constexpr float kDirtLift = 2;
constexpr float kBurrowDirtSpacing = 8;
constexpr float kLaunchPuff = 10;
constexpr float kMovingAtAll = 1;  ///< Slower than this, it cannot hurt.
constexpr float kSkidBraking = 0.3f;
constexpr float kSkidStop = 0.5f;
constexpr float kLevelish = 30;  ///< Degrees from level beyond which it slides under gravity.
constexpr float kDustEvery = 3;
constexpr Vec2 kDustBehind{50, -16};
constexpr Vec2 kDustFlight{5, 2};

// Brings the angle into 0 to 360 first, so -170 becomes 190 and counts as backwards. Exactly 90 or
// 270 does not.
bool FacesBackwards(float degrees) {
    while (degrees < 0) degrees += 360;
    while (degrees > 360) degrees -= 360;
    return degrees > 90 && degrees < 270;
}

}  // namespace

DESCRIBE_CLASS(Burro, EnemyBase) {
    FIELDS(hbAttack, timeUntilDrilling, launchSpeed, chargeSpeed, respawnEnabled, digSprite, gravity,
           returnToGround, sfxLaunch, sfxBurrow);
}

void Burro::Begin() {
    start = Vec2(object->Position());
    startDirection = direction;
    startAngle = angle;
    hbAttack.enabled = false;
    groundChecker = {-45, 20, 45, -20};
    RegularEnemy::Begin();
    // Comes after start is recorded, so start stays the placed point and State_Drill can measure
    // its distance from it.
    BuryAtStart();
}

void Burro::BuryAtStart() {
    // At angle 90 this puts it 115 pixels straight below the placed point.
    position += Direction(angle + 180) * kBuriedDepth;
}

void Burro::Tick() {
    RegularEnemy::Tick();
    // Runs after the base tick, so the box is tested where this tick's movement left it.
    HurtTouchingPlayers();
}

Vec2 Burro::Along(float speed) const {
    return Direction(angle) * (speed * scale.x);
}

float Burro::FlightAngle() const {
    // Mirrors the velocity, takes the angle and mirrors it back, to match Along. With velocity
    // (-3, 3) and scale.x -1 it gives -45, and Along at -45 points up and to the left again.
    return Atan2Deg(velocity.y, velocity.x * scale.x) * scale.x;
}

// Straight through invincibility of its own: it rams, and the hero's shield of metal turns it.
void Burro::HurtTouchingPlayers() {
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.invincibilityTime > 0 || !HXCollision::CheckOOBB(*this, hbAttack, player, player.hbTouch))
            continue;
        PendingHurt{.damage = kTouchDamage,
                    .rule = PendingHurt::ADD,
                    .element = HXResources::ELEMENT_METAL,
                    .knockbackX = velocity.x * kKnockbackShare,
                    .knockbackY = kKnockbackUp}
            .On(player, HurtSource::Box(*this, hbAttack));
        // Three quarters of the way to the player: with it at x 60 and the player at 100, the
        // spark centres on 90 before the scatter.
        const Vec2 between = (player.position * 3.0f + position) / 4.0f;
        const float dx = Random::Float(-kSparkScatter, kSparkScatter);
        const float dy = Random::Float(-kSparkScatter, kSparkScatter);
        HitSpark::Spawn(between + Vec2(dx, dy));
    }
}

void Burro::State_Default() {
    state = &Burro::State_Drill;
    groundChecker.enabled = true;
    if (InteractWithObjects()) return;
    // Along multiplies by scale.x, so with scale.x -1 this half turn cancels the sign and it
    // drills along startAngle whichever way it faces. RespawnCheck restores startAngle before
    // coming back here, or the half turns would add up.
    if (direction == FACING_LEFT) angle += 180;
    Process360Movement();
}

void Burro::State_Drill() {
    if (InteractWithObjects()) return;
    position += velocity * HXStage::deltaTime;
    genericTimer += HXStage::deltaTime;
    if (genericTimer >= timeUntilDrilling) {
        if (genericTimer > timeUntilDrilling + kDirtSpacing) {
            // Back to the end of the wait, not to zero, which would start the wait again. With
            // deltaTime 1 a clod flies every fifth tick.
            genericTimer = timeUntilDrilling;
            const float scatter = Random::Float(-kDirtScatter, kDirtScatter);
            // Takes the half turn from State_Default back out, so the dirt flies ahead.
            ThrowDirt(angle + scatter + (direction == FACING_LEFT ? 180 : 0), 8, 14);
        }
        // From 115 pixels down to under 80 at 0.4 a tick is about 88 ticks of drilling with
        // deltaTime 1.
        if (Length(position - start) < kBreakOut) {
            Launch();
        } else {
            velocity = Along(kDrillSpeed);
        }
    }
    RespawnCheck();
}

void Burro::ThrowDirt(float degrees, float leastSpeed, float mostSpeed) {
    const Vec2 way = Direction(degrees);
    const float across = Random::Float(leastSpeed, mostSpeed);
    const float up = Random::Float(leastSpeed, mostSpeed);
    // The two speeds are drawn separately and scaled by the direction. Straight up with 8 to 14, a
    // clod gets no sideways speed and 10 to 16 upwards.
    Glass::Throw(position + way * kDirtReach, {way.x * across, way.y * up + kDirtLift}, digSprite,
                 2 * gravity);
}

void Burro::Launch() {
    genericTimer = 0;
    velocity = Along(launchSpeed);
    SmokeBlast::Spawn(position + Direction(angle) * kLaunchPuff);
    hbAttack.enabled = true;
    state = &Burro::State_Launch;
    HXAudio::PlaySfx(sfxLaunch);
}

void Burro::KeepBoxWhileMoving() {
    hbAttack.enabled = (onGround ? Abs(groundVel) : Length(position - start)) > kMovingAtAll;
}

void Burro::State_Launch() {
    const float s = HXStage::deltaTime;
    if (InteractWithObjects()) return;
    KeepBoxWhileMoving();
    if (!outOfTheGround) {
        // Still breaking out: it passes through the terrain, under gravity, until its box is clear.
        if (!onGround) {
            if (landBuffer > 0) {
                landBuffer -= s;
                if (landBuffer <= 0) log::Info("landBuffer ran out");
            } else {
                landBuffer = 0;
                angle = groundAngle = FlightAngle();
            }
        }
        onGround = false;
        // The box decides when ordinary terrain movement may begin; until then the position is
        // moved directly. State_Default switches the checker on again for the next launch.
        if (!HXCollision::CheckTerrainOOBB(*this, groundChecker)) {
            outOfTheGround = true;
            groundChecker.enabled = false;
        } else {
            position += velocity * s;
        }
        // gravity is negative by default, so adding it pulls down.
        velocity.y += gravity * s;
        RespawnCheck();
        return;
    }
    if (onGround) {
        Slide();
    } else if (landBuffer > 0) {
        landBuffer -= s;
        if (landBuffer <= 0) log::Info("landBuffer ran out");
    } else {
        // Set to exactly 0 because Slide compares with 0 to recognise a fresh touch-down.
        landBuffer = 0;
        angle = groundAngle = FlightAngle();
    }
    // Kept from before the movement pass: burrowing goes on along this nose angle, and LandingTurn
    // judges the landing by it.
    prevAngleB = angle;
    Process360Movement();
    if (onGround) {
        if (returnToGround) {
            genericTimer2 = 0;
            angle = prevAngleB;
            HXAudio::PlaySfx(sfxBurrow);
            state = &Burro::State_Burrow;
            return;
        }
        angle = groundAngle;
        velocity.y = 0;
    } else {
        if (!returnToGround) angle = groundAngle;
        velocity.y += gravity * s;
    }
    RespawnCheck();
}

// On the ground after the flight: it skids to a stop and, a moment later, charges.
void Burro::Slide() {
    const float s = HXStage::deltaTime;
    // Only on the first grounded tick; the buffer set next keeps later ticks of the skid from
    // turning it again.
    if (landBuffer == 0) LandingTurn();
    landBuffer = kLandBuffer;
    if (angle >= kLevelish && angle <= 360 - kLevelish) {
        velocity.y += gravity * s;
    } else {
        // On near-level ground a speed of 6 is gone in 19 ticks with deltaTime 1: 18 bring it to
        // 0.6, and the next falls below 0.5 and is cut to zero.
        groundVel = MoveTowards(groundVel, 0, kSkidBraking * s);
        if (Abs(groundVel) < kSkidStop) groundVel = 0;
    }
    if (groundVel != 0) {
        // Any movement restarts the count, so the rest before the charge has to be unbroken.
        genericTimer = 0;
        return;
    }
    animator->speed = 0;
    genericTimer += s;
    if (genericTimer < kStopTicks) return;
    genericTimer = 0;
    landBuffer = 0;
    hbAttack.enabled = false;
    state = &Burro::State_Charge;
    animator->speed = 1;
    FacePlayer();
}

void Burro::LandingTurn() {
    // Falling down and to the left with scale.x 1, say at velocity (-2, -3), the nose is at about
    // 236 degrees, so it lands facing the other way.
    if (FacesBackwards(prevAngleB)) direction = Opposite(direction);
}

void Burro::FacePlayer() {
    // With no player in range it keeps its facing.
    if (const Ref<HXPlayer> player = HXStage::FindNearestPlayer(*this, activationRange.x))
        direction = player->position.x >= position.x ? FACING_RIGHT : FACING_LEFT;
}

void Burro::State_Burrow() {
    const float s = HXStage::deltaTime;
    if (InteractWithObjects()) return;
    hbAttack.enabled = false;
    position += velocity * s;
    velocity = Along(kBurrowSpeed);
    genericTimer += s;
    genericTimer2 += s;
    if (genericTimer > kBurrowDirtSpacing) {
        // Subtracts the spacing instead of clearing the timer, so time over the mark counts
        // towards the next clod.
        genericTimer -= kBurrowDirtSpacing;
        ThrowDirt(angle + 180, 4, 7);
    }
    // Acts only through RespawnCheck, which ignores it unless respawnEnabled is set; otherwise the
    // burrowing goes on.
    if (genericTimer2 > kBurrowTicks) readyToReset = true;
    RespawnCheck();
}

void Burro::State_Charge() {
    const float s = HXStage::deltaTime;
    if (InteractWithObjects()) return;
    if (onGround) {
        LandingTurn();
        Charge();
    } else {
        angle = groundAngle = FlightAngle();
    }
    KeepBoxWhileMoving();
    prevAngleB = angle;
    Process360Movement();
    angle = groundAngle;
    if (onGround) {
        velocity.y = 0;
        ReactToBlocking();
    } else {
        position.y += velocity.y * s;
        velocity.y += gravity * s;
        animator->speed = 1;
        turnAroundTimer = 0;
    }
    genericTimer += s;
    if (onGround) KickUpDust();
    RespawnCheck();
}

void Burro::Charge() {
    const float push = kChargeAcceleration * HXStage::deltaTime;
    groundVel =
        direction == FACING_RIGHT ? Min(groundVel + push, chargeSpeed) : Max(groundVel - push, -chargeSpeed);
}

void Burro::ReactToBlocking() {
    // Charge has just pushed it, so a speed of zero after the movement pass means something
    // stopped it. Moving again, or leaving the ground, restarts the count.
    if (groundVel != 0) {
        animator->speed = 1;
        turnAroundTimer = 0;
        return;
    }
    turnAroundTimer += HXStage::deltaTime;
    if (turnAroundTimer >= kBlockedPause) animator->speed = 0;
    if (turnAroundTimer >= kBlockedTurn) {
        turnAroundTimer = 0;
        animator->speed = 1;
        direction = Opposite(direction);
    }
}

void Burro::KickUpDust() {
    // With deltaTime 1 this lets through one tick in three, when the timer stands at 3, 6, 9 and
    // so on.
    if (Remainder(genericTimer, kDustEvery) >= 1) return;
    const float behind = -Facing();
    Dust::Blow({.at = position + Vec2(kDustBehind.x * behind, kDustBehind.y),
                .velocity = {kDustFlight.x * behind, kDustFlight.y}});
}

void Burro::RespawnCheck() {
    if (!respawnEnabled) return;
    // The state functions call this last, so nothing later in them overwrites the restored values.
    if (FarOutOfView(position, ReturnMargin(*this))) readyToReset = true;
    if (!readyToReset) return;
    readyToReset = false;
    genericTimer = 0;
    velocity = {};
    direction = startDirection;
    position = start;
    groundVel = 0;
    outOfTheGround = false;
    landBuffer = 0;
    angle = startAngle;
    state = &Burro::State_Default;
    hbAttack.enabled = false;
    // Needs position and angle already restored, as it moves back from one along the other.
    BuryAtStart();
}

// Frozen or falling, it rams nobody.
void Burro::OnHit(DamageResult result) {
    // State_Launch and State_Charge set the box again through KeepBoxWhileMoving when they next
    // run.
    if (result == FROZEN || result == KILLED) hbAttack.enabled = false;
}

void Burro::ShapeDebris(Debris& piece, int /*sprite*/) {
    piece.gravityStrength = 2 * gravity;
}

}  // namespace headlong
