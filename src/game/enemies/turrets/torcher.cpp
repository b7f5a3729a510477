/*
 * Throws puffs and flames from the cannon along one axis, to alternate ends. State_Default counts
 * while the torcher is in view and gives warning puffs late in the wait; State_Shooting then adds
 * flames and returns when its time is up. Both share `shootTimer` and `shotAngle`, which are reset
 * at the changeover, so an attack starts at the placed end of the axis. A kill ends in a third
 * state that shows the wreck and does nothing else.
 */
#include "game/enemies/turrets/torcher.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/collider.hpp"
#include "game/items/effects/dust.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kPuffReach = 45;    ///< Pixels out from the nozzle.
constexpr float kFlameReach = 50;   ///< Pixels out from the nozzle.
constexpr float kPuffSpeed = 0.5f;  ///< Of the flames' speed.
constexpr int kBlastSounds = 2;

}  // namespace

DESCRIBE_CLASS(Torcher, EnemyBase) {
    FIELDS(cannon, projectileAnimator, shotVelocityX, sfxBlasts, sfxShoot, shootTimer);
}

void Torcher::CheckContent(const Node& where) const {
    RegularEnemy::CheckContent(where);
    if (sfxBlasts.Count() < kBlastSounds) {
        // Points at the list itself if the content has one, and otherwise at the whole enemy.
        const Node* at = where.Find("sfxBlasts");
        (at ? *at : where).Report("`sfxBlasts` needs two sounds, one of which each blast plays");
    }
    // Nozzle reads the cannon's position without testing for it.
    if (!cannon) where.Report("it throws its fire from its `cannon`, and has none");
}

// Its axis is the way it was placed, turned.
void Torcher::Begin() {
    angle = object->Angle();
    shotAngle = angle;
    RegularEnemy::Begin();
}

// Read afresh for each puff or flame, so the fire follows the cannon if it moves.
Vec2 Torcher::Nozzle() const {
    return Vec2(cannon->Position());
}

void Torcher::Puff() {
    const Vec2 way = Direction(shotAngle);
    Dust::Blow({.at = Nozzle() + way * kPuffReach, .velocity = way * (kPuffSpeed * shotVelocityX)});
}

void Torcher::Flame() {
    const Vec2 way = Direction(shotAngle);
    SpawnShot({.at = Nozzle() + way * kFlameReach,
               .velocity = way * shotVelocityX,
               .direction = direction,
               .angle = shotAngle,
               .look = projectileAnimator,
               .ending = HXExplodeType::FIREBURST,
               .owner = this,
               .faction = faction,
               .element = HXResources::ELEMENT_FIRE});
}

void Torcher::State_Default() {
    animator->Play("Default");
    const HXCamera& view = *HXCamera::stageCamera;
    const bool inView = position.x > view.left && position.x < view.right && position.y > view.bottom &&
                        position.y < view.top;
    if (inView) {
        shootTimer += HXStage::deltaTime;
        // The remainder is below 1 once in each `kPuffEvery` ticks when the timer moves in whole
        // ticks, which spaces the puffs without a second timer.
        if (shootTimer > kWarnAt && Remainder(shootTimer, kPuffEvery) < 1) {
            Puff();
            // Turns to the other end of the axis: placed at 90 degrees, the puffs go to 90, 270,
            // 450 and so on. The sum is not wrapped, but it returns to `angle` at each change of
            // state.
            shotAngle += 180;
        }
        if (shootTimer > kFireAt) {
            hasShot = false;
            shootTimer = 0;
            shotAngle = angle;
            state = &Torcher::State_Shooting;
            animator->Play("Shoot");
        }
    } else {
        // Out of view the wait does not run on, so coming into view begins from this fixed count
        // and not in the middle of a warning.
        shootTimer = kHeldCount;
        shotAngle = angle;
    }
    InteractWithObjects();
}

// The view is not tested here, so an attack once begun runs its full length.
void Torcher::State_Shooting() {
    shootTimer += HXStage::deltaTime;
    // `hasShot` guards the sound alone, so it plays once although flames follow one after another.
    if (shootTimer >= kFlameAt && !hasShot) {
        hasShot = true;
        HXAudio::PlaySfx(sfxShoot);
    }
    if (Remainder(shootTimer, kPuffEvery) < 1) {
        // Puff and flame go out before the turn, so both leave by the same end.
        Puff();
        if (shootTimer > kFlameAt) Flame();
        shotAngle += 180;
    }
    if (shootTimer > kThrowTicks) {
        shootTimer = 0;
        shotAngle = angle;
        state = &Torcher::State_Default;
    }
    InteractWithObjects();
}

void Torcher::State_Inactive() {
    animator->Play("Inactive");
}

void Torcher::OnHit(DamageResult result) {
    if (result != KILLED) return;
    shootTimer = 0;
    // The body stays in the stage as a wreck, so its collider is switched off at the kill and not
    // at the end of the blasts.
    if (const Ref<Collider> body = object->Get<Collider>()) body->SetEnabled(false);
}

Asset<AudioClip> Torcher::BlastSound() {
    return sfxBlasts[Random::Int(0, kBlastSounds)];
}

// The wreck stays where it stood.
void Torcher::EndDeath() {
    // Unlike the other two states, this one does not call InteractWithObjects.
    state = &Torcher::State_Inactive;
    activationMode = XY_RANGE;
}

}  // namespace headlong
