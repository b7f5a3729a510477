/*
 * Drives the gun box from one live state, in which two timers overlap: `shootTimer` counts the
 * whole cycle, and `genericTimer` counts down the window in which the barrel swings and fires.
 * Both feed `turretDir`, from which the probe, the muzzle, the shell's vertical speed and the
 * barrel's sprite are all worked out. `hasShot` limits a cycle to one attempt at firing. Death
 * swaps in the wreck's sprite and an empty state, which ends the aiming and the eye movement.
 */
#include "game/enemies/turrets/rail_turretus.hpp"

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/effects/white_burst.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kEyeShift = 3;  ///< Pixels toward the player.
constexpr float kEyeRange = 10000;
constexpr float kMuzzle = 32;       ///< Pixels along the barrel from its middle.
constexpr float kMuzzleProbe = 48;  ///< Pixels along the barrel to the point that must be clear to fire.
constexpr float kMuzzleClearance = 24;
constexpr Vec2 kWarningBox{64, 64};
constexpr float kWarningTicks = 90;
constexpr Vec3 kMuzzleFlash{1, 0.5f, 1};
constexpr int kBlastSounds = 2;

}  // namespace

DESCRIBE_CLASS(RailTurretus, EnemyBase) {
    FIELDS(eyes, spriteRenderer, turretSpriteRenderer, turret, turretFrames, bodyFrames, projectileAnimator,
           shotVelocityX, shotVelocityY, sfxBlasts, sfxShoot, sfxProjectileHit, targetDir);
}

// Later code leans on these checks: ShowTheBarrel needs a frame to clamp to, EndDeath reads
// `bodyFrames[1]`, BlastSound picks among the first two sounds, and both renderers are used
// without a test.
void RailTurretus::CheckContent(const Node& where) const {
    RegularEnemy::CheckContent(where);
    if (turretFrames.empty())
        where.ReportAt("turretFrames", "its barrel needs at least one of `turretFrames`");
    if (bodyFrames.Count() < 2)
        where.ReportAt("bodyFrames", "`bodyFrames` needs the body whole and its wreck");
    if (sfxBlasts.Count() < kBlastSounds)
        where.ReportAt("sfxBlasts", "`sfxBlasts` needs two sounds, one of which each blast plays");
    if (!spriteRenderer || !turretSpriteRenderer)
        where.Report("it needs its `spriteRenderer` and `turretSpriteRenderer`");
}

void RailTurretus::Begin() {
    // Filled in the order of `eyes`, since FollowWithTheEyes pairs the two arrays by index.
    for (const Ref<Object>& eye : eyes) eyeOffset.push_back(Vec2(eye->LocalPosition()));
    RegularEnemy::Begin();
}

void RailTurretus::FollowWithTheEyes() {
    const HXPlayer* nearest = nullptr;
    float nearestDx = kEyeRange;
    for (const HXPlayer& player : HXPlayer::Active()) {
        // Nearness is judged by x alone, so a player far overhead can win over one closer in a
        // straight line.
        const float dx = Abs(player.position.x - position.x);
        if (dx < nearestDx) {
            nearestDx = dx;
            nearest = &player;
        }
    }
    Vec2 shift;
    if (nearest) {
        const Vec2 to = nearest->position - position;
        const float d = Length(to);
        // Scales the offset to a length of 3: a player at (30, 40) is 50 away and gives (1.8,
        // 2.4). At zero distance there is no direction to divide out, and the eyes rest.
        if (d > 0) shift = to * (kEyeShift / d);
    }
    for (int i = 0; i < eyes.Count(); ++i) {
        const Vec3 was = eyes[i]->LocalPosition();
        const Vec2 at = eyeOffset[i] + shift;
        eyes[i]->SetLocalPosition({at.x, at.y, was.z});
    }
}

void RailTurretus::State_Default() {
    FollowWithTheEyes();
    shootTimer += HXStage::deltaTime;
    if (shootTimer > kCycleTicks) {
        shootTimer = 0;
        hasShot = false;
        genericTimer = kWindowTicks;
        // Flipped before aiming, so the starting value of -1 makes the first swing go up.
        targetDir = -targetDir;
        AimAndFire();
    } else if (genericTimer > 0) {
        AimAndFire();
    } else {
        // A full swing is 1 and the step 0.05, so the barrel is level again after about 20 ticks,
        // well within the 60 left of the cycle.
        turretDir = MoveTowards(turretDir, 0, kSwing * HXStage::deltaTime);
    }
    ShowTheBarrel();
    InteractWithObjects();
}

void RailTurretus::AimAndFire() {
    genericTimer -= HXStage::deltaTime;
    // Above the view, down would be out of sight.
    if (position.y > HXCamera::stageCamera->top) targetDir = 1;
    turretDir = Clamp(MoveTowards(turretDir, Sign(targetDir), kSwing * HXStage::deltaTime), -1.0f, 1.0f);
    if (!OnScreen(600, -32, 600, -600)) {
        // A window of 45 is above the firing mark, so no shot can leave while it is held. Once
        // released, the barrel has some 33 ticks to swing before it fires.
        genericTimer = kHeldWindow;
        turretDir = 0;
    }
    // From a window of 40 the mark of 12 comes after about 28 ticks, while a swing from level to
    // the end takes 20, so the barrel has arrived by then.
    if (hasShot || genericTimer > kFireAt) return;
    const Vec2 probe{position.x, position.y + turretDir * kMuzzleProbe};
    if (!HXCollision::CheckTerrainCircle(probe, collisionLayer, kMuzzleClearance)) Fire();
    // Set even when terrain blocked the shot: the attempt is spent, and the next comes with the
    // next cycle.
    hasShot = true;
}

void RailTurretus::Fire() {
    const Vec2 muzzle{position.x, position.y + turretDir * kMuzzle};
    const Ref<ProjectileBasic> shot = SpawnShot({.at = muzzle,
                                                 .velocity = {shotVelocityX, shotVelocityY * turretDir},
                                                 .direction = direction,
                                                 .look = projectileAnimator,
                                                 .ending = HXExplodeType::EXPLOSION,
                                                 .sfxExplode = sfxProjectileHit,
                                                 .owner = this,
                                                 .faction = faction});
    // The warning hangs on the shell's own object, so it needs a shell that was really spawned;
    // the sound and flash below do not.
    if (shot)
        AttackWarning{.parent = shot->object, .size = kWarningBox, .ticks = kWarningTicks, .top = true}
            .Show();
    HXAudio::PlayStaticSfx(sfxShoot);
    if (const Ref<WhiteBurst> burst = WhiteBurst::Spawn(muzzle)) burst->SetScale(kMuzzleFlash);
}

void RailTurretus::ShowTheBarrel() {
    const int n = turretFrames.Count();
    const float half = static_cast<float>(n) / 2;
    // With 5 frames, half is 2.5: -1 gives frame 0, level gives 2, and 1 gives 5, which the clamp
    // brings back to 4.
    const int frame = Clamp(static_cast<int>(half + turretDir * half), 0, n - 1);
    turretSpriteRenderer->sprite = turretFrames[frame];
}

Asset<AudioClip> RailTurretus::BlastSound() {
    return sfxBlasts[Random::Int(0, kBlastSounds)];
}

// The wreck stays where it stood; the last blast has sounded.
void RailTurretus::EndDeath() {
    state = &RailTurretus::State_Destroyed;
    spriteRenderer->sprite = bodyFrames[1];
    turretSpriteRenderer->sprite = {};
    activationMode = XY_RANGE;
}

}  // namespace headlong
