/*
 * Moves the pod along a patrol line, `actualY`, and lays a sway and a bob over it to get
 * `position`. State_Default advances the line, counts `shootTimer` down and looks for a player;
 * State_Shooting counts the same timer up through two shots and then hands back a rest. `target`
 * and `direction` are refreshed in State_Default alone, so a volley keeps the facing it began
 * with. A volley also overrides `activationMode`, and `origActivationMode` holds the value to put
 * back.
 */
#include "game/enemies/turrets/spy_turretus.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "game/items/effects/white_burst.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kFaceRange = 10000;
constexpr float kMuzzleReach = 32;        ///< Pixels beyond the barrel's place, the way it faces.
constexpr float kFrontBarrel = 28;        ///< Pixels ahead of its middle.
constexpr float kRearBarrel = -16;        ///< Pixels ahead of its middle: behind it.
constexpr Vec3 kMuzzleFlash{0.5f, 1, 1};  ///< The scale of the narrowed burst at each barrel.

/// Adds `step` degrees to `phase`, which stays in [0, 360) for a step below a whole turn.
void Turn(float& phase, float step) {
    // With a step of 4, a phase of 358 becomes 362 and wraps to 2; one subtraction is enough for
    // such steps.
    phase += step * HXStage::deltaTime;
    if (phase >= 360) phase -= 360;
}

}  // namespace

DESCRIBE_CLASS(SpyTurretus, EnemyBase) {
    FIELDS(targetSensitivity, shootTimer, patrolWidth, patrolHeight, patrolSpeedX, patrolSpeedY,
           patrolOffsetX, patrolOffsetY, projectileAnimator, shotVelocityX, shotVelocityY, sfxShoot,
           sfxProjectileHit);
    EVENTS(Action_PlaySound);
}

void SpyTurretus::Begin() {
    start = Vec2(object->Position());
    actualY = start.y;
    velocity.y = -patrolSpeedY;  // it patrols down first
    shootingActivationModeOn = false;
    // Saved before a volley can replace it with ALWAYS_ACTIVE.
    origActivationMode = activationMode;
    RegularEnemy::Begin();
}

void SpyTurretus::Levitate() {
    Turn(patrolOffsetX, patrolSpeedX);
    // Worked out afresh from `start`, so the sway cannot add up into a drift.
    position.x = start.x + SinDeg(patrolOffsetX) * patrolWidth;
    Turn(patrolOffsetY, kBobSpeed);
    position.y = actualY + kBobHeight * SinDeg(patrolOffsetY);
}

bool SpyTurretus::SeesTarget() const {
    // Height is compared with the patrol line, not `position.y`, so the bob of 8 pixels does not
    // move the band.
    return position.x > target.x - kReach && position.x < target.x + kReach &&
           actualY > target.y - targetSensitivity && actualY < target.y + targetSensitivity;
}

void SpyTurretus::State_Default() {
    actualY += velocity.y * HXStage::deltaTime;
    shootTimer -= HXStage::deltaTime;
    // This must come before the sight test: a volley begun below sets the timer to 0 while "Close"
    // is not playing, and a release after it would at once undo its wakefulness.
    Levitate();
    // Its volley's wakefulness lasts until it has shut and rested.
    if (shootingActivationModeOn && shootTimer <= 0 && !animator->IsPlaying("Close")) {
        activationMode = origActivationMode;
        shootingActivationModeOn = false;
    }
    // `target` was stored at the end of an earlier tick, so this judges the last place a player
    // was seen.
    if (shootTimer <= 0 && SeesTarget()) {
        shootTimer = 0;
        hasShot = false;
        animator->Play("Open");
        state = &SpyTurretus::State_Shooting;
        shootingActivationModeOn = true;
        activationMode = ALWAYS_ACTIVE;
    }
    TurnAtTheEndsOfItsPatrol();
    WatchThePlayer();
    InteractWithObjects();
}

void SpyTurretus::TurnAtTheEndsOfItsPatrol() {
    // The sign of the speed is part of the test: after an overshoot the line may still be outside
    // on the next tick, and without it the pod would turn back outward.
    const bool pastTheTop = velocity.y > 0 && actualY > start.y + patrolHeight;
    const bool pastTheBottom = velocity.y < 0 && actualY < start.y - patrolHeight;
    if (pastTheTop || pastTheBottom) velocity.y = -velocity.y;
}

void SpyTurretus::WatchThePlayer() {
    // With no player found, the old facing and target stand.
    if (const Ref<HXPlayer> player = HXStage::FindNearestPlayer(*this, kFaceRange)) {
        direction = player->position.x < position.x ? FACING_LEFT : FACING_RIGHT;
        target = player->position;
    }
}

// Its line holds still through a volley.
void SpyTurretus::State_Shooting() {
    Levitate();
    shootTimer += HXStage::deltaTime;
    const float facing = SignOf(direction);
    if (shootTimer > kFrontShotAt && !hasShot) {
        Shoot(kFrontBarrel * facing);
        hasShot = true;
    }
    // The jump to 100 closes this branch, so the rear barrel fires once without a flag of its own.
    // Some 20 ticks then remain until 120 is passed.
    if (shootTimer > kRearShotAt && shootTimer < 100) {
        Shoot(kRearBarrel * facing);
        shootTimer = 100;
    } else if (shootTimer > kVolleyEnd) {
        shootTimer = kRest;
        animator->Play("Close");
        state = &SpyTurretus::State_Default;
    }
    InteractWithObjects();
}

void SpyTurretus::Shoot(float xOffset) {
    const float facing = SignOf(direction);
    // `xOffset` comes already mirrored by the caller. The shot starts 32 pixels further on: facing
    // right, the front one at 28 + 32 = 60 and the rear one at -16 + 32 = 16.
    const Vec2 barrel{position.x + xOffset, position.y};
    SpawnShot({.at = barrel + Vec2(kMuzzleReach * facing, 0),
               .velocity = {shotVelocityX * facing, shotVelocityY},
               .direction = direction,
               .look = projectileAnimator,
               .ending = HXExplodeType::WHITEBURST,
               .sfxExplode = sfxProjectileHit,
               .owner = this,
               .faction = faction});
    if (const Ref<WhiteBurst> burst = WhiteBurst::Spawn(barrel)) burst->SetScale(kMuzzleFlash);
    HXAudio::PlaySfx(sfxShoot);
}

void SpyTurretus::Action_PlaySound(Asset<AudioClip> clip) {
    HXAudio::PlaySfx(clip);
}

// Freezing puts the saved mode back, while a kill clears the flag but leaves the current mode as
// it is.
void SpyTurretus::OnHit(DamageResult result) {
    if (result == FROZEN) {
        shootingActivationModeOn = false;
        activationMode = origActivationMode;
    } else if (result == KILLED) {
        shootingActivationModeOn = false;
    }
}

}  // namespace headlong
