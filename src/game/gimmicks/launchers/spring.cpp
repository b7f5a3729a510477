/*
 * Throws players, enemies and the mech off a spring whose facing Begin derives from its scale or
 * angle. Tick plays the bounce frames, launches players, switches the collider back on and
 * launches enemies, in that order, with state and bounceTimer deciding what may happen. A player
 * or mech launch sets STATE_BOUNCE, which holds off launches on later updates until the frames run
 * out, while an enemy launch leaves the spring idle. Upward launches also switch colliderSpring
 * off, and Rearm restores it once no player overlaps. The mech is served by two functions
 * registered with MechContacts, not by Tick.
 */
#include "game/gimmicks/launchers/spring.hpp"

#include <cmath>

#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/casts.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/gimmicks/riders.hpp"
#include "game/items/boxes/container_helpers.hpp"
#include "game/items/effects/debris.hpp"
#include "game/items/effects/spark.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/mech/mech_contacts.hpp"
#include "game/player/mech/player_zev2000.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"
#include "game/runtime/hx_common.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kBounceFrameRate = 0.35f;  ///< Of `frameIDs`, per tick.
constexpr float kSparkSpeed = 20;
constexpr float kSideInputLock = 16;
constexpr float kFeetDepth = 0.95f;  ///< Of the half height, below the middle.
constexpr float kMechLift = 1.5f;

/// A glancing touch along a wall or a ceiling still counts as the top face.
bool OnSteepGround(const HXBaseObject& other) {
    // Handles angles kept as 0 to 360 as well as negative ones: 90, 270 and -90 are steep, while
    // 45, 300 and -60 are not.
    return (other.groundAngle > 80 && other.groundAngle < 280) || other.groundAngle < -80;
}

}  // namespace

DESCRIBE_CLASS(Spring, HXBaseObject) {
    FIELDS(springStrength, diagonal, particles, useOffset, forceBoostBreaker, springFrames, frameIDs,
           sfxLauncher, sfxExplode, debrisSprites);
}

void Spring::Begin() {
    colliderSpring = object->Get<Collider>();
    springRenderer = object->Get<SpriteRenderer>();
    hbSolid = HitBoxFromCollider(object->Get<BoxCollider>().Get(), {});

    if (diagonal) {
        springType = object->LocalScale().y > 0 ? SPRING_UP : SPRING_DOWN;
    } else {
        // Angles run counterclockwise from up, so -90 becomes 270 and faces right, and 90 faces
        // left. The borders 45 and 315 count as up, 135 and 225 as down. The single added turn
        // covers angles down to -360.
        const int a = (static_cast<int>(angle) + 360) % 360;
        springType = a <= 45 || a >= 315 ? SPRING_UP
                     : a < 135           ? SPRING_LEFT
                     : a <= 225          ? SPRING_DOWN
                                         : SPRING_RIGHT;
    }
    StageObject::Begin();
}

void Spring::Tick() {
    // Runs first because it can return the state to idle, which lets the same update launch again.
    // A launch by LaunchPlayers then puts off Rearm until its own bounce has played.
    if (state == STATE_BOUNCE) ShowBounce();
    if (state == STATE_IDLE) LaunchPlayers();
    if (state == STATE_IDLE && !colliderSpring->IsEnabled()) Rearm();
    LaunchEnemies();
}

// Uses bounceTimer as an index into frameIDs, so one entry lasts about three ticks and the
// launching code must zero the timer first. Reaching the last entry makes the spring idle in that
// same update. With five entries that takes a timer of 4, or twelve steps of 0.35. frameIDs needs
// at least one entry, or the index would be -1.
void Spring::ShowBounce() {
    const int last = frameIDs.Count() - 1;
    int i = static_cast<int>(bounceTimer);
    if (i >= last) {
        state = STATE_IDLE;
        i = last;
    }
    springRenderer->sprite = springFrames[frameIDs[i]];
    bounceTimer += kBounceFrameRate * HXStage::deltaTime;
}

// Launches.

void Spring::Bounce(float offset, bool player) {
    if (particles) {
        const bool level = angle == 0 || angle == 180;
        // The offset is where the thrown object stands along the face: its x on a level spring,
        // its y on any other.
        const Vec2 at = !useOffset ? position : level ? Vec2(offset, position.y) : Vec2(position.x, offset);
        for (int i = 0; i < 6; ++i)
            Spark::Launch(at, Direction(45 + 18 * static_cast<float>(i) + angle) * kSparkSpeed);
    }
    // Only players and the mech pass true. Enemies leave the state idle, so they neither play the
    // frames nor hold off the next launch.
    if (player) state = STATE_BOUNCE;
    HXAudio::PlaySfx(sfxLauncher);
}

// A level spring sets only the vertical speed and keeps the sideways one, while a tilted spring
// replaces both: strength 10 at 30 degrees gives (-5, 8.66). A diagonal one applies the full
// strength on each axis. The test for 0 is exact, so an angle of 360 is treated as tilted. The
// multiplier scales the vertical part alone.
void Spring::Hit_Up(HXBaseObject& thrown, float ymultiplier) {
    if (diagonal) {
        thrown.velocity = {SignOf(direction) * springStrength, springStrength * ymultiplier};
    } else if (angle == 0) {
        thrown.velocity.y = springStrength * ymultiplier;
    } else {
        thrown.velocity = {-SinDeg(angle) * springStrength, CosDeg(angle) * springStrength * ymultiplier};
    }
}

// Mirrors Hit_Up, with 180 as the level angle that keeps the sideways speed. At 210 degrees and
// strength 10 the result is (5, -8.66).
void Spring::Hit_Down(HXBaseObject& thrown) {
    if (diagonal) {
        thrown.velocity = {SignOf(direction) * springStrength, -springStrength};
    } else if (angle == 180) {
        thrown.velocity.y = -springStrength;
    } else {
        thrown.velocity = {-SinDeg(angle) * springStrength, CosDeg(angle) * springStrength};
    }
}

void Spring::Hit_Left(HXPlayer& player) {
    HitSide(player, -1);
}

void Spring::Hit_Right(HXPlayer& player) {
    HitSide(player, 1);
}

// The sign is -1 for left and 1 for right. Grounded players get the push in groundVel, airborne
// ones in velocity.x, and only the airborne can be taken off a ladder or out of the dragon boost.
// That boost multiplies the sideways speed by 3 with forceBoostBreaker and by 2 without it.
void Spring::HitSide(HXPlayer& player, float sign) {
    if (player.onGround) {
        player.groundVel = sign * springStrength;
    } else {
        player.velocity.x = sign * springStrength;
        if (player.IsIn(&HXPlayer::State_LadderClimb)) player.ReleaseIntoAir();
        if (player.IsIn(&HXPlayer::State_Zeriv_DragonBoostPt2)) {
            if (forceBoostBreaker) {
                player.Action_BoostBreaker(true);
                player.velocity.y = 0;
                player.velocity.x *= 3;
            } else {
                player.ReleaseIntoAir();
                // A falling player enters the jump animation at its halfway point; a rising one
                // leaves the position unset.
                const std::optional<float> halfWay =
                    player.velocity.y < 0 ? std::optional(0.5f) : std::nullopt;
                player.SetPlayerAnimation("Jumping", {.aniPos = halfWay, .aniChildPos = halfWay});
                player.velocity.x *= 2;
            }
        }
    }
    player.inputLock = kSideInputLock;
    player.direction = sign < 0 ? FACING_LEFT : FACING_RIGHT;
}

void Spring::Hit_Left(HXBaseEnemy& enemy) {
    (enemy.onGround ? enemy.groundVel : enemy.velocity.x) = -springStrength;
    enemy.direction = FACING_LEFT;
}

void Spring::Hit_Right(HXBaseEnemy& enemy) {
    (enemy.onGround ? enemy.groundVel : enemy.velocity.x) = springStrength;
    enemy.direction = FACING_RIGHT;
}

// Throws fourteen pieces, two in each of seven directions spread from 22.5 to 157.5 degrees around
// the object's own turn. The angle field doubles as the loop's working value and is overwritten,
// so the turn is read from the object beforehand and the spring is destroyed at the end.
void Spring::DestroySpring() {
    const float turn = object->Angle();
    for (int i = 1; i <= 7; ++i) {
        angle = 22.5f * static_cast<float>(i);
        const Vec2 way = Direction(turn + angle);
        for (const float reach : {4.0f, 8.0f}) {
            const Vec2 flight{Random::Float(-3, 3) + reach * way.x, Random::Float(-3, 3) + reach * way.y};
            Glass::Throw(position + way * reach, flight, debrisSprites);
        }
    }
    HXAudio::PlayStaticSfx(sfxExplode);
    HXStage::DestroyStageObject(this);
}

// What touches it.

bool Spring::FeetInside(const HXBaseObject& other) {
    const bool wasEnabled = colliderSpring->IsEnabled();
    colliderSpring->SetEnabled(true);
    const Vec2 feet = other.position - Vec2(0, kFeetDepth * other.halfHeight);
    CastHit hits[8];
    const int count = Physics::LineCast(feet, feet, 1u << object->Layer(), hits);
    colliderSpring->SetEnabled(wasEnabled);
    for (int i = 0; i < count; ++i) {
        if (hits[i].collider == colliderSpring) return true;
    }
    return false;
}

// True only when both conditions hold, so someone level with the spring or on its facing side can
// still be launched. Callers use it for diagonal springs, to ignore contact from the back.
bool Spring::IsBehindAndBelow(const HXBaseObject& other) const {
    if (other.position.y >= position.y) return false;
    return direction == FACING_RIGHT ? other.position.x < position.x : other.position.x > position.x;
}

bool Spring::TouchesUpFace(HXBaseObject& other) {
    if (other.colliderGround == colliderSpring) return true;
    if (OnSteepGround(other) && other.colliderWall == colliderSpring) return true;
    return FeetInside(other) || (diagonal && other.colliderWall == colliderSpring);
}

void Spring::LaunchPlayers() {
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.IsKOdUnrecoverably() || player.collisionLayer != collisionLayer ||
            player.IsIn(&HXPlayer::State_Victory))
            continue;
        switch (springType) {
            case SPRING_UP:
                // The break leaves the switch, not the loop, so the remaining players are still
                // checked.
                if (player.IsIn(&HXPlayer::State_Ball_Inert) || !TouchesUpFace(player)) break;
                if (diagonal && IsBehindAndBelow(player)) break;
                LaunchUp(player);
                break;
            case SPRING_LEFT:
            case SPRING_RIGHT: {
                const bool left = springType == SPRING_LEFT;
                // The player's middle must be on the side the spring pushes towards; touching the
                // back does nothing.
                const bool onItsSide = left ? player.position.x < position.x : player.position.x > position.x;
                if (!onItsSide || !(FeetInside(player) || player.colliderWall == colliderSpring)) break;
                left ? Hit_Left(player) : Hit_Right(player);
                bounceTimer = 0;
                Bounce(player.position.y, true);
                break;
            }
            case SPRING_DOWN: {
                const Ref<Collider>& face = diagonal ? player.colliderWall : player.colliderRoof;
                if (face == colliderSpring) LaunchDown(player);
                break;
            }
        }
    }
}

void Spring::LaunchUp(HXPlayer& player) {
    // A knocked-out or recovering player is still thrown, but keeps its state and animation.
    if (!player.IsKOdOrRecovering()) {
        if (player.IsIn(&HXPlayer::State_Zeriv_Blink)) player.Action_StopBlink();
        player.ReleaseIntoAir();
        player.SetPlayerAnimation("Spring");
    }
    Riders::RefreshAirMoves(player);
    if (player.onGround) {
        player.angle = 0;
        // Ground speed is turned into sideways speed before the throw, because a level Hit_Up
        // writes only the vertical part. A groundVel of 10 on a 60 degree slope carries over about
        // 5.
        player.velocity.x = player.groundVel * HXCommon::GetCleanCos(player.groundAngle * kDegToRad);
        player.onGround = false;
    }
    bounceTimer = 0;
    Bounce(player.position.x, true);
    // So that the block does not stop the player on its way out.
    colliderSpring->SetEnabled(false);
    Hit_Up(player, 1);
}

// Unlike LaunchUp, this leaves the collider on, so Rearm has nothing to do afterwards.
void Spring::LaunchDown(HXPlayer& player) {
    if (!player.IsKOdOrRecovering()) {
        if (player.IsIn(&HXPlayer::State_Zeriv_Blink)) player.Action_StopBlink();
        player.ReleaseIntoAir();
    }
    player.onGround = false;
    player.angle = 0;
    bounceTimer = 0;
    Bounce(player.position.x, true);
    Hit_Down(player);
}

// Called only while the spring is idle and its collider is off. Any player overlapping hbSolid
// keeps it off, moving or not, unless knocked out for good. Enemies are not considered.
void Spring::Rearm() {
    bool anyInside = false;
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.IsKOdUnrecoverably() || !HXCollision::CheckOOBB(*this, hbSolid, player, player.hbTouch))
            continue;
        anyInside = true;
        if (player.groundVel != 0) continue;
        // One standing still inside is thrown again, with no show.
        switch (springType) {
            case SPRING_UP: Hit_Up(player, 1); break;
            case SPRING_LEFT: Hit_Left(player); break;
            case SPRING_DOWN: Hit_Down(player); break;
            case SPRING_RIGHT: Hit_Right(player); break;
        }
    }
    if (!anyInside) colliderSpring->SetEnabled(true);
}

void Spring::LaunchEnemies() {
    useableEnemies.clear();
    for (const Ref<HXBaseEnemy>& enemy : HXStage::GetActiveEnemies()) {
        if (enemy->position.x > 0 && enemy->enablePhysics && enemy->health > 0 && !enemy->noSpring)
            useableEnemies.push_back(enemy);
    }
    for (const Ref<HXBaseEnemy>& listed : useableEnemies) {
        // Stops the pass while a bounce is playing, including one that a player started earlier in
        // this update.
        if (state != STATE_IDLE) return;
        HXBaseEnemy& enemy = *listed;
        switch (springType) {
            case SPRING_UP: {
                if (enemy.collisionLayer != collisionLayer || !TouchesUpFace(enemy)) break;
                if (diagonal && IsBehindAndBelow(enemy)) return;
                if (enemy.onGround) {
                    enemy.angle = 0;
                    enemy.velocity.x = enemy.groundVel * HXCommon::GetCleanCos(enemy.groundAngle * kDegToRad);
                    enemy.onGround = false;
                }
                const bool wasEnabled = colliderSpring->IsEnabled();
                colliderSpring->SetEnabled(true);
                // Sets the enemy one pixel clear of the top: a top at 100 and a half height of 20
                // give 121. That also takes its feet out of FeetInside's reach. The collider is on
                // while its bounds are read, since an enemy launched earlier in the pass may have
                // switched it off.
                enemy.position.y = colliderSpring->Bounds().max.y + enemy.halfHeight + 1;
                colliderSpring->SetEnabled(wasEnabled);
                bounceTimer = 0;
                Bounce(enemy.position.x, false);
                colliderSpring->SetEnabled(false);
                Hit_Up(enemy, 1);
                break;
            }
            case SPRING_LEFT:
            case SPRING_RIGHT: {
                const bool left = springType == SPRING_LEFT;
                const bool onItsSide = left ? enemy.position.x < position.x : enemy.position.x > position.x;
                if (!onItsSide || enemy.colliderWall != colliderSpring ||
                    enemy.collisionLayer != collisionLayer)
                    break;
                left ? Hit_Left(enemy) : Hit_Right(enemy);
                bounceTimer = 0;
                Bounce(enemy.position.y, false);
                break;
            }
            case SPRING_DOWN: {
                const Ref<Collider>& face = diagonal ? enemy.colliderWall : enemy.colliderRoof;
                if (enemy.collisionLayer != collisionLayer || face != colliderSpring) break;
                enemy.onGround = false;
                enemy.angle = 0;
                bounceTimer = 0;
                Bounce(enemy.position.x, false);
                Hit_Down(enemy);
                break;
            }
        }
    }
}

namespace {

/// The mech bounces off an idle spring that its feet stand on, higher than a player does, and breaks a
/// breakable one that it walks into.
void BounceMech(PlayerZEV2000& mech) {
    if (!mech.bottomProxy) return;
    for (Spring& spring : Spring::Active()) {
        if (spring.state != Spring::STATE_IDLE || spring.collisionLayer != mech.collisionLayer) continue;
        // Ground contact is read from the bottom proxy, so a mech without one never bounces.
        if (mech.bottomProxy->colliderGround != spring.colliderSpring) continue;
        if (spring.diagonal && spring.IsBehindAndBelow(mech)) continue;
        if (mech.onGround) {
            mech.angle = 0;
            mech.onGround = false;
            // The whole ground speed carries over, with no slope factor as in LaunchUp.
            mech.velocity.x = mech.groundVel;
        }
        spring.bounceTimer = 0;
        spring.Bounce(mech.position.x, true);
        // Tick's Rearm switches it on again after the bounce frames have played.
        spring.colliderSpring->SetEnabled(false);
        spring.Hit_Up(mech, kMechLift);
    }
}

void TrampleSprings(PlayerZEV2000& mech) {
    for (Spring& spring : Spring::Active()) {
        // Only springs that have debris sprites can be broken; the others stay in place.
        if (spring.debrisSprites && HXCollision::CheckOOBB(spring, spring.hbSolid, mech, mech.collisionBox))
            spring.DestroySpring();
    }
}

// Initialising this constant runs the lambda, which is what registers both functions; the value
// itself is never read.
const bool meetsMech = [] {
    MechContacts::All().bouncing.push_back(BounceMech);
    MechContacts::All().trampling.push_back(TrampleSprings);
    return true;
}();

}  // namespace

}  // namespace headlong
