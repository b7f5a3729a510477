/*
 * Drives a loop of three states that share shootTimer, which goes back to zero at each change of
 * state: State_Default walks and waits, State_Shooting shakes and fires, State_Reload fills the
 * shell again. The flag hasShot picks the branch. The volley sets it and the reload clears it, and
 * it also decides the shell's sprite and whether a beaten hog still fires. Begin has to record
 * startX before any walking, since Walk measures its bounds from it.
 */
#include "game/enemies/beasts/dart_hog.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/items/effects/guard_flash.hpp"
#include "game/items/effects/sparkle.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kEmptyWalk = 90;  ///< Ticks of walking with an empty shell before it reloads.
constexpr float kOutOfViewHold = 135;
constexpr float kShakeAfter = 150;  ///< Ticks of walking in view with a full load.
constexpr float kFireAt = 32.5f;    ///< Ticks into the shake.
constexpr float kShakeLength = 55;
constexpr float kReloadAt = 20;
constexpr float kReloadLength = 40;
constexpr float kReloadShield = 20;  ///< Ticks of invincibility as the load returns.
constexpr int kDarts = 7;
constexpr float kDartSpacing = 30;  ///< Degrees.
constexpr float kDartMuzzle = 20;
constexpr Vec2 kDartSpeed{8, 10};
constexpr Vec2 kWarningBox{64, 64};
constexpr float kWarningTicks = 60;
constexpr float kSparkleSize = 2;

}  // namespace

DESCRIBE_CLASS(DartHog, EnemyBase) {
    FIELDS(shootTimer, hasShot, walkRange, projectileAnimator, shell, shellSprite, sfxShoot, sfxReload,
           sfxProjectileHit);
}

void DartHog::Begin() {
    startX = Vec2(object->Position()).x;
    RegularEnemy::Begin();
}

void DartHog::Tick() {
    RegularEnemy::Tick();
    if (shell) shell->sprite = shellSprite[hasShot ? 0 : 1];
}

void DartHog::State_Default() {
    animator->Play("Walk");
    Walk();
    shootTimer += HXStage::deltaTime;
    // Tested before the view, so an empty shell goes on counting toward its reload off screen for
    // as long as it is ticked.
    if (hasShot) {
        if (shootTimer > kEmptyWalk) {
            shootTimer = 0;
            animator->Play("Default");
            state = &DartHog::State_Reload;
        }
    } else if (!OnScreen(0, 0, 0, 0)) {
        // Pinned rather than left to run, so a loaded hog does not shake the moment it comes into
        // view: from 135 it still needs more than 15 ticks to pass 150.
        shootTimer = kOutOfViewHold;
    } else if (shootTimer > kShakeAfter) {
        ShakeAndWarn();
    }
    InteractWithObjects();
}

void DartHog::Walk() {
    groundVel = kWalkSpeed * Facing();
    Process360Movement();
    angle = groundAngle;
    // The bounds set a facing instead of flipping it, so a hog already past one keeps heading
    // back. With startX 200 and a range of -50 to 50, it turns left beyond 250 and right below
    // 150. groundVel was worked out above, so a turn moves it from the next tick.
    if (position.x > startX + walkRange.right) {
        direction = FACING_LEFT;
    } else if (position.x < startX + walkRange.left) {
        direction = FACING_RIGHT;
    }
    if (colliderWall) direction = Opposite(direction);
    if (onGround) {
        velocity.y = 0;
    } else {
        position.y += velocity.y * HXStage::deltaTime;
        velocity.y -= kGravity * HXStage::deltaTime;
    }
}

void DartHog::ShakeAndWarn() {
    shootTimer = 0;
    animator->Play("Shake");
    state = &DartHog::State_Shooting;
    // Held active through the shake, so that leaving the view does not stall it between warning
    // and volley; State_Shooting puts XY_RANGE back as it ends.
    activationMode = ALWAYS_ACTIVE;
    // The sparkle's art does not follow its `scale`, so its transform is sized itself.
    if (const Ref<Sparkle> sparkle = Sparkle::Spawn(position)) {
        sparkle->object->SetLocalScale({kSparkleSize, kSparkleSize, 1});
    }
    AttackWarning{.parent = object, .size = kWarningBox, .ticks = kWarningTicks, .left = true, .right = true}
        .Show();
}

void DartHog::State_Shooting() {
    shootTimer += HXStage::deltaTime;
    // The timer stays above 32.5 until the state ends, so hasShot is what limits this to one
    // volley.
    if (shootTimer > kFireAt && !hasShot) {
        ShootProjectiles(true);
        animator->Play("Shoot");
        HXAudio::PlaySfx(sfxShoot);
        hasShot = true;
    }
    if (shootTimer > kShakeLength) {
        shootTimer = 0;
        animator->Play("Default");
        state = &DartHog::State_Default;
        activationMode = XY_RANGE;
    }
    InteractWithObjects();
}

void DartHog::State_Reload() {
    shootTimer += HXStage::deltaTime;
    if (hasShot && shootTimer > kReloadAt) {
        animator->Play("Shoot");
        HXAudio::PlaySfx(sfxReload);
        hasShot = false;
        GuardFlash::Spawn(position);
        // Max keeps a longer invincibility that is already running, which a plain assignment would
        // cut to 20.
        invincibility = Max(invincibility, kReloadShield);
    }
    if (shootTimer > kReloadLength) {
        shootTimer = 0;
        animator->Play("Default");
        state = &DartHog::State_Default;
    }
    InteractWithObjects();
}

void DartHog::ShootProjectiles(bool useAngle) {
    for (int i = 0; i < kDarts; ++i) {
        const float a = kDartSpacing * static_cast<float>(i) + (useAngle ? angle : 0);
        // The speed is applied to each axis separately: on level ground the dart at 0 degrees
        // flies 8 sideways, and the one at 90 degrees (i = 3) flies 10 upward.
        const Vec2 way = Direction(a);
        SpawnShot({.at = position + way * kDartMuzzle,
                   .velocity = way * kDartSpeed,
                   .direction = FACING_RIGHT,
                   .angle = a,
                   .look = projectileAnimator,
                   .ending = HXExplodeType::EARTHBURST,
                   .sfxExplode = sfxProjectileHit,
                   .owner = this,
                   .faction = faction,
                   .element = HXResources::ELEMENT_EARTH});
    }
}

// A full load goes off as it bursts, after its pieces and before its core.
void DartHog::DropReward() {
    // Passing false keeps this last fan level on any slope. Between a volley and the reload
    // hasShot is set, so nothing is loosed.
    if (!hasShot) ShootProjectiles(false);
    EnemyBase::DropReward();
}

}  // namespace headlong
