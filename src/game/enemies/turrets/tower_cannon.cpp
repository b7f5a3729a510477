#include "game/enemies/turrets/tower_cannon.hpp"

#include <string>

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kSpoutHeight = 16;  ///< Pixels up its upright axis to the spout.
constexpr float kSpoutReach = 40;   ///< Pixels out along the spout to its mouth.

}  // namespace

DESCRIBE_CLASS(TowerCannon, EnemyBase) {
    FIELDS(shotsToFire, noCameraCheck, projectileAnimator, shotVelocityX, shotVelocityY, sfxShoot,
           sfxProjectileHit);
}

// Its tilt is the way it was placed, turned.
void TowerCannon::Begin() {
    angle = object->Angle();
    RegularEnemy::Begin();
    if (direction == FACING_LEFT) animator->Play("Left");
}

/// Plays `clip` on the side it faces: "Right" and "Right_Shoot", or their left-hand pair.
void TowerCannon::PlayFacing(std::string_view clip) {
    const std::string side = direction == FACING_RIGHT ? "Right" : "Left";
    animator->Play(clip.empty() ? side : side + std::string(clip));
}

void TowerCannon::State_Default() {
    if (OnScreen(0, 0, 0, 0) || noCameraCheck) {
        shootTimer += HXStage::deltaTime;
        if (shootTimer > kCycleTicks) {
            shootTimer = 0;
            shootProjectileTimer = 0;
            shotsFired = 0;
            // The clip is named for the side it turns from.
            animator->Play(direction == FACING_RIGHT ? "Right_Turn" : "Left_Turn");
            direction = Opposite(direction);
            state = &TowerCannon::State_Shooting;
        } else {
            PlayFacing("");
        }
    } else {
        shootTimer = kHeldCycle;
        PlayFacing("");
    }
    if (InteractWithObjects()) return;
    Fall();
}

void TowerCannon::State_Shooting() {
    shootTimer += HXStage::deltaTime;
    if (shotsFired >= shotsToFire) {
        shootTimer = 0;
        shootProjectileTimer = 0;
        shotsFired = 0;
        state = &TowerCannon::State_Default;
    } else if (shootTimer > kBurstDelay) {
        // A long frame can fire more than one.
        while (shootProjectileTimer <= 0 && shotsFired < shotsToFire) {
            Shoot();
            shootProjectileTimer += kShotGap;
        }
        shootProjectileTimer -= HXStage::deltaTime;
    }
    if (InteractWithObjects()) return;
    Fall();
}

void TowerCannon::Fall() {
    if (!enablePhysics) return;
    if (onGround) {
        velocity.y = 0;
    } else {
        velocity.y -= kGravity * HXStage::deltaTime;
        position.y += velocity.y * HXStage::deltaTime;
    }
    groundVel = 0;
    Process360Movement();
}

// The spout's axis is tilted with the tower by `angle`.
void TowerCannon::Shoot() {
    animator->Play(direction == FACING_RIGHT ? "Right_Shoot" : "Left_Shoot", 0);
    const float s = SinDeg(angle);
    const float c = CosDeg(angle);
    const float facing = SignOf(direction);
    SpawnShot({.at = {position.x - kSpoutHeight * s + kSpoutReach * c * facing,
                      position.y + kSpoutHeight * c + kSpoutReach * s * facing},
               .velocity = {facing * c * shotVelocityX + s * shotVelocityY,
                            facing * s * shotVelocityX + c * shotVelocityY},
               .direction = direction,
               .angle = angle,
               .look = projectileAnimator,
               .ending = HXExplodeType::WATERBURST,
               .sfxExplode = sfxProjectileHit,
               .owner = this,
               .faction = faction,
               .element = HXResources::ELEMENT_WATER});
    HXAudio::PlaySfx(sfxShoot);
    shotsFired += 1;
}

}  // namespace headlong
