#include "game/enemies/fliers/hellpo.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "game/items/effects/white_burst.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

// How near the view it must be to count down to a burst: 32 pixels beyond the top and the right, level with
// the bottom, and 32 pixels inside the left.
constexpr float kViewTop = 32;
constexpr float kViewBottom = 0;
constexpr float kViewRight = 32;
constexpr float kViewLeft = 32;
constexpr Vec3 kMuzzleFlash{1, 0.5f, 1};  ///< The scale of the flattened burst at the muzzle.

/// Adds `step` degrees to `phase`, which stays in [0, 360) for a step below a whole turn.
void Turn(float& phase, float step) {
    phase += step * HXStage::deltaTime;
    if (phase >= 360) phase -= 360;
}

}  // namespace

DESCRIBE_CLASS(Hellpo, EnemyBase) {
    FIELDS(patrolWidth, patrolHeight, patrolSpeedX, patrolSpeedY, patrolOffsetX, patrolOffsetY,
           projectileAnimator, shotVelocityY, shotsPerCycle, shotFrequency, sfxShoot, sfxProjectileHit);
}

void Hellpo::CheckContent(const Node& where) const {
    RegularEnemy::CheckContent(where);
    if (patrolSpeedX < 0 || patrolSpeedX >= 360)
        where.ReportAt("patrolSpeedX", "`patrolSpeedX` must be at least 0 and under 360 degrees a tick");
    if (patrolHeight < 0)
        where.ReportAt("patrolHeight", "a negative `patrolHeight` would turn its drift round every tick");
    if (patrolOffsetX < 0 || patrolOffsetX >= 360 || patrolOffsetY < 0 || patrolOffsetY >= 360)
        where.Report("`patrolOffsetX` and `patrolOffsetY` are degrees in [0, 360)");
    if (parts.empty()) where.ReportAt("parts", "it flashes its `parts`, and has none");
}

void Hellpo::Begin() {
    start = Vec2(object->Position());
    actualY = start.y;
    velocity.y = -patrolSpeedY;  // it drifts down first
    RegularEnemy::Begin();
}

void Hellpo::Levitate() {
    Turn(patrolOffsetX, patrolSpeedX);
    position.x = start.x + SinDeg(patrolOffsetX) * patrolWidth;
    Turn(patrolOffsetY, kBobSpeed);
    position.y = actualY + SinDeg(patrolOffsetY) * kBobHeight;
}

void Hellpo::State_Default() {
    actualY += velocity.y * HXStage::deltaTime;
    if (OnScreen(kViewTop, kViewBottom, kViewRight, kViewLeft)) {
        shootTimer -= HXStage::deltaTime;
    } else {
        shootTimer = kBurstRest;
    }
    Levitate();
    if (shootTimer <= 0) {
        shootTimer = 0;
        shotsLeft = shotsPerCycle;
        state = &Hellpo::State_Shooting;
    }
    TurnAtTheEndsOfItsDrift();
    InteractWithObjects();
}

void Hellpo::TurnAtTheEndsOfItsDrift() {
    const bool pastTheTop = velocity.y > 0 && actualY > start.y + patrolHeight;
    const bool pastTheBottom = velocity.y < 0 && actualY < start.y - patrolHeight;
    if (pastTheTop || pastTheBottom) velocity.y = -velocity.y;
}

// It holds its height through the burst, and goes back to its patrol once the last shot's clip has played.
void Hellpo::State_Shooting() {
    Levitate();
    shootTimer += HXStage::deltaTime;
    if (shotsLeft > 0 && shootTimer >= 0) {
        shootTimer = -shotFrequency;
        Shoot();
        animator->Play("Shoot", 0);
        --shotsLeft;
    }
    if (shotsLeft <= 0 && animator->Finished()) {
        shootTimer = kBurstRest;
        animator->Play("Default");
        state = &Hellpo::State_Default;
    }
    InteractWithObjects();
}

void Hellpo::Shoot() {
    const Vec2 muzzle{position.x, position.y - kMuzzleBelow};
    SpawnShot({.at = muzzle,
               .velocity = {0, shotVelocityY},
               .direction = direction,
               .look = projectileAnimator,
               .ending = HXExplodeType::WATERBURST,
               .sfxExplode = sfxProjectileHit,
               .owner = this,
               .faction = faction,
               .element = HXResources::ELEMENT_WATER});
    if (const Ref<WhiteBurst> burst = WhiteBurst::Spawn(muzzle)) burst->SetScale(kMuzzleFlash);
    HXAudio::PlayStaticSfx(sfxShoot);
}

}  // namespace headlong
