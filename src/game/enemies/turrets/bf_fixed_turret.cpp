/*
 * Runs a gun emplacement as a state machine: it waits shut, opens when a player is near, charges
 * while its head turns, fires a burst and charges again. Idle picks the player, Tracking aims and
 * fires the first shot, and Shooting fires the rest before handing back. The two firing states
 * share shotTimer, as the charge in one and the gap between shots in the other, and both stand
 * still while canTrack is false. The head aims at the stored targetPosition, not at the live
 * player, so it lags behind one who moves.
 */
#include "game/enemies/turrets/bf_fixed_turret.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/enemies/turrets/turret_kit.hpp"
#include "game/items/effects/debris.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/effects/line_effects.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kPulseRadius = 200;
constexpr float kPulseWidth = 2;
constexpr float kTrackingSpin = 10;  ///< Degrees per tick about the cluster's upright axis.
constexpr float kShootingSpin = 30;
constexpr float kChargedBar = 0.3f;  ///< The warning's height with the burst a whole charge away.
constexpr Color kFiringBar{1, 0.2f, 0.2f, 0.5f};
constexpr Color kBackBarrel{0.5f, 0.5f, 0.5f, 1};
constexpr float kBarrelDepth = 7;    ///< Of the cluster, in front of and behind its middle.
constexpr float kDebrisColumn = 16;  ///< Pixels between the pieces, one above the other.

// deltaTime counts ticks; the division turns it into the seconds in which the burst delays are
// measured.
float Seconds() {
    return HXStage::deltaTime / HXStage::kTicksPerSecond;
}

}  // namespace

DESCRIBE_CLASS(BFFixedTurret, EnemyBase) {
    FIELDS(turret, barrels, shootPoint, resetPoint, barrelSprites, warning, activateRange, attackRange,
           projectileAnimator, rotationSpeed, cannonOffset, canTrack, burstSize, burstDelayShort,
           burstDelayLong, sfxShoot, sfxSpinUp, sfxActivate);
    EVENTS(SetTarget);
}

void BFFixedTurret::Begin() {
    warning->color = kWhite;
    // The authored scale has to be read before the bar is flattened, or its full height would be
    // lost.
    warningScale = warning->object->LocalScale();
    warning->object->SetLocalScale(warningScale.x, 0);
    RegularEnemy::Begin();
    state = &BFFixedTurret::State_Idle;
}

void BFFixedTurret::Tick() {
    RegularEnemy::Tick();
    SetBarrelColours();
}

void BFFixedTurret::SetBarrelColours() {
    const float z0 = barrels->Position().z;
    for (const Ref<SpriteRenderer>& sprite : barrelSprites) {
        const float z = sprite->object->Position().z;
        const float t = (z - (z0 + kBarrelDepth)) / (z0 - kBarrelDepth);
        sprite->color = Lerp(kBackBarrel, kWhite, t);
    }
}

// Reads targetPlayer unchecked, so callers test it first. Depth is dropped: the distance is in the
// plane.
float BFFixedTurret::DistanceToTarget() const {
    return Distance(Vec2(targetPlayer->object->Position()), Vec2(object->Position()));
}

void BFFixedTurret::State_Idle() {
    // A player once found is kept; the search runs again only when the reference is empty.
    if (!targetPlayer) targetPlayer = HXStage::FindNearestPlayer(*this, 100000);
    if (!targetPlayer || DistanceToTarget() >= activateRange) return;
    state = &BFFixedTurret::State_Tracking;
    shotTimer = burstDelayLong;
    HXAudio::PlaySfx(sfxActivate);
    animator->Play("BFTurretActive");
    Pulse();
    warning->object->SetLocalScale(warningScale.x, 0);
    warning->color = kWhite;
    HXAudio::PlaySfx(sfxSpinUp);
}

void BFFixedTurret::Pulse() {
    const Ref<LinePulse> pulse = LinePulse::Spawn(Vec2(turret->Position()));
    if (!pulse) return;
    pulse->spawnCrystals = false;
    pulse->maxRadius = kPulseRadius;
    pulse->line->SetWidth(kPulseWidth);
}

void BFFixedTurret::State_Tracking() {
    if (!canTrack) return;
    SpinBarrels(kTrackingSpin);
    if (targetPlayer && DistanceToTarget() < attackRange) {
        shotTimer -= Seconds();
        // The turn is capped at rotationSpeed degrees per tick, so a far target takes several
        // ticks to reach.
        AimHead(*turret, Vec2(targetPosition), cannonOffset, rotationSpeed * HXStage::deltaTime);
    } else {
        AimHead(*turret, Vec2(resetPoint->Position()), cannonOffset, rotationSpeed * HXStage::deltaTime);
        // Out of range the charge runs backward and stops at the full delay. With a delay of 0.5,
        // a player who leaves at 0.2 and returns 0.1 seconds later finds 0.3 left.
        shotTimer = Min(shotTimer + Seconds(), burstDelayLong);
    }
    angle = object->LocalAngle();
    // With half the charge left, 0.25 of 0.5 seconds, the height is 0.3 * 0.5 = 0.15; it reaches
    // zero as the burst starts.
    warning->object->SetLocalScale(warningScale.x, kChargedBar * Clamp01(shotTimer / burstDelayLong));
    if (shotTimer <= 0) {
        Shoot();
        // This shot counts toward the burst, so State_Shooting adds seven more to reach
        // kBurstLength.
        shotCount += 1;
        shotTimer = burstDelayShort;
        state = &BFFixedTurret::State_Shooting;
        Pulse();
        warning->color = kFiringBar;
        HXAudio::PlaySfx(sfxSpinUp);
    }
    InteractWithObjects();
}

void BFFixedTurret::State_Shooting() {
    if (!canTrack) return;
    // Nothing aims in this state: the head holds the angle at which the burst began.
    SpinBarrels(kShootingSpin);
    shotTimer -= Seconds();
    if (shotTimer <= 0) {
        Shoot();
        shotCount += 1;
        shotTimer = burstDelayShort;
        if (shotCount >= kBurstLength) {
            shotCount = 0;
            shotTimer = burstDelayLong;
            // The next burst aims at where the player stands now, unless SetTarget samples the
            // position again.
            if (targetPlayer) targetPosition = targetPlayer->object->Position();
            state = &BFFixedTurret::State_Tracking;
            warning->object->SetLocalScale(warningScale.x, warningScale.y);
            warning->color = kWhite;
        }
    }
    InteractWithObjects();
}

void BFFixedTurret::SpinBarrels(float degreesPerTick) {
    // Wrapping keeps the angle bounded however long it spins: 355 + 10 becomes 5.
    barrelSpin = Wrap(barrelSpin + degreesPerTick * HXStage::deltaTime, 360);
    barrels->SetLocalEulerAngles({0, barrelSpin, 0});
}

void BFFixedTurret::State_Respawn() {
    genericTimer += HXStage::deltaTime;
    // EndDeath zeroes this timer, so the wait is counted from the first tick in this state after a
    // death.
    if (genericTimer <= kRespawnTicks) return;
    animator->Play("BFTurretIdle");
    health = kRespawnHealth;
    warning->color = kWhite;
    const Vec2 from(object->Position());
    // The head snaps to its resting aim here instead of turning there. Subtracting cannonOffset
    // converts the firing direction to the head's own rotation.
    turret->SetAngle(AimAngle(from, Vec2(resetPoint->Position())) - cannonOffset);
    angle = turret->LocalAngle();
    state = &BFFixedTurret::State_Idle;
}

void BFFixedTurret::SetTarget() {
    if (targetPlayer) targetPosition = targetPlayer->object->Position();
}

void BFFixedTurret::Shoot() {
    FireFromHead(*this, *turret, *shootPoint, cannonOffset, projectileAnimator);
    HXAudio::PlaySfx(sfxShoot);
}

void BFFixedTurret::OnHit(DamageResult result) {
    if (result == FROZEN) useScaling = false;
}

// In their authored order, not shuffled.
void BFFixedTurret::BreakApart() {
    for (int i = 0; i < debrisSprites.Count(); ++i) Action_Debris(i);
}

// The pieces start one above the other, in a column.
void BFFixedTurret::ShapeDebris(Debris& piece, int sprite) {
    // Piece 0 stays where it was and piece 3 starts 48 pixels higher.
    piece.position.y += kDebrisColumn * static_cast<float>(sprite);
}

void BFFixedTurret::EndDeath() {
    genericTimer = 0;
    animator->Play("BFTurretClose");
    state = &BFFixedTurret::State_Off;
    activationMode = XY_RANGE;
    // The blast options stop the animator, so its speed is restored for the closing clip to play.
    animator->speed = 1;
}

}  // namespace headlong
