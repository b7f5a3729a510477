/*
 * Hovers a gunner on a sine wave and has it lob two shells in a timed cycle when a player enters a
 * box round it. State_Default bobs, turns to the player and looks for a target; State_Shooting
 * runs the cycle on shootTimer and hands back. The gun's height is kept in turretY, which
 * EaseTurret slides toward turretTargetY and Bob copies to the sprite, so a slide shows on the
 * next Bob.
 */
#include "game/enemies/turrets/blast_cone.hpp"

#include "engine/content/description.hpp"
#include "engine/scene/world.hpp"
#include "game/enemies/turrets/turret_kit.hpp"
#include "game/items/effects/sparkle.hpp"
#include "game/items/pickups/item_core.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kWaitingBob = 10;  ///< Degrees per tick.
constexpr float kShootingBob = 18;
constexpr float kBodyBob = 4;  ///< Pixels.
constexpr float kTurretBob = 6;
constexpr float kTurretRest = 64;    ///< Added to `turretTargetY`.
constexpr float kTurretSlide = 4;    ///< Pixels per tick.
constexpr float kSightRange = 1000;  ///< Pixels to either side.
constexpr float kFaceRange = 10000;
// The box that a player must be in, edges excluded.
constexpr float kSightBelow = 70;
constexpr float kSightAbove = 160;
constexpr float kSightSide = 260;
constexpr float kMuzzleReach = 12;
constexpr float kShotPower = 5;
constexpr float kShotLife = 60;  ///< Ticks before it bursts by itself.
constexpr float kWindowTicks = 10;
constexpr Vec2 kSparkleScale{2, 2};

}  // namespace

DESCRIBE_CLASS(BlastCone, EnemyBase) {
    FIELDS(jetpackSprite, turretSprite, projectileAnimator, shotVelocityX, shotVelocityY, shotGravity,
           sfxShoot, sfxProjectileHit);
}

void BlastCone::Begin() {
    // The fields hold templates until here; the bobbing and the clean-up in DropReward need this
    // cone's own copies.
    jetpackSprite = ChildSpriteOf(jetpackSprite, *this);
    turretSprite = ChildSpriteOf(turretSprite, *this);
    // The middle of the bobbing. Bob sets the height from it outright, so the cone cannot drift.
    startY = Vec2(object->Position()).y;
    RegularEnemy::Begin();
}

void BlastCone::Tick() {
    // The ice holds the body, but the gun still slides to its perch.
    if (HXStage::objectsRegistered && state == &EnemyBase::State_Frozen) EaseTurret();
    RegularEnemy::Tick();
}

void BlastCone::Bob(float rate) {
    floatStep += rate * HXStage::deltaTime;
    // One subtraction is enough as long as a tick adds less than a whole turn.
    if (floatStep >= 360) floatStep -= 360;
    const float wave = SinDeg(floatStep);
    position.y = startY + kBodyBob * wave;
    if (jetpackSprite) jetpackSprite->yOffset = kBodyBob * wave;
    // At the top of the wave the body is 4 pixels up and the gun's offset is turretY + 6.
    if (turretSprite) turretSprite->yOffset = turretY + kTurretBob * wave;
}

float BlastCone::TurretHeight() const {
    // The sprite's real height includes the bobbing, so sparkle and shells start where the gun is
    // seen. Without a sprite the stored height stands in.
    return turretSprite ? Vec2(turretSprite->object->Position()).y : position.y + turretY;
}

void BlastCone::DirCheck() {
    // With no player in range the old direction stays. A player exactly level in x counts as being
    // to the right.
    if (const Ref<HXPlayer> player = HXStage::FindNearestPlayer(*this, kFaceRange)) {
        direction = player->position.x < position.x ? FACING_LEFT : FACING_RIGHT;
    }
}

void BlastCone::State_Default() {
    Bob(kWaitingBob);
    DirCheck();
    shootTimer += HXStage::deltaTime;
    // shootTimer starts at 30, so a new cone looks for a player on its first tick; after a cycle
    // it starts from 0 and waits. While nobody qualifies the timer runs on and the search repeats
    // each tick.
    if (shootTimer > shootOffset) {
        // Just the nearest player is tested: if that one is knocked out or outside the box, no
        // other is considered.
        const Ref<HXPlayer> player = HXStage::FindNearestPlayer(*this, kSightRange);
        if (player && !player->IsKOd(false) && position.y - kSightBelow < player->position.y &&
            player->position.y < position.y + kSightAbove && position.x - kSightSide < player->position.x &&
            player->position.x < position.x + kSightSide) {
            shootTimer = 0;
            state = &BlastCone::State_Shooting;
            if (const Ref<Sparkle> sparkle = Sparkle::Spawn(Vec2(position.x, TurretHeight()))) {
                sparkle->object->SetLocalScale(kSparkleScale.x, kSparkleScale.y);
            }
            // Keeps the cycle running to its end though the player may leave; State_Shooting puts
            // the range mode back.
            activationMode = ALWAYS_ACTIVE;
        }
    }
    EaseTurret();
    InteractWithObjects();
}

void BlastCone::State_Shooting() {
    Bob(kShootingBob);
    const float t = shootTimer + HXStage::deltaTime;
    shootTimer = t;
    // At one tick per step, the first shell goes at 51 and the timer jumps to 61. It reaches 81
    // twenty ticks later, where the gun switches perch and the timer jumps to 91; the second shell
    // goes at 121, and 141 ends the cycle.
    if (t > kCycleTicks) {
        shootTimer = 0;
        state = &BlastCone::State_Default;
        activationMode = XY_RANGE;
    } else if (t > 120 && t < 130) {
        // Adding the width of the window puts the timer past its end, so the step happens once. A
        // tick must advance less than 10, or it could leap over a window.
        shootTimer = t + kWindowTicks;
        Action_Shoot();
    } else if (t > 80 && t < 90) {
        shootTimer = t + kWindowTicks;
        // The perch goes from 32 + 64 = 96 to -32 + 64 = 32, or back. At 4 pixels per tick the
        // slide takes 16 ticks and is over before the second shell. The sign is kept, so the next
        // cycle starts from the other perch.
        turretTargetY = -turretTargetY;
        DirCheck();
    } else if (t > 50 && t < 60) {
        shootTimer = t + kWindowTicks;
        Action_Shoot();
    }
    EaseTurret();
    InteractWithObjects();
}

// The gun slides toward its perch in every state that can be hurt, the frozen one too.
void BlastCone::EaseTurret() {
    turretY = MoveTowards(turretY, turretTargetY + kTurretRest, kTurretSlide * HXStage::deltaTime);
}

void BlastCone::Action_Shoot() {
    const float facing = SignOf(direction);
    // Muzzle and sideways speed are multiplied by the facing sign, so one set of values serves
    // both sides.
    const Ref<ProjectileBasic> shell = SpawnShot({.at = {position.x + kMuzzleReach * facing, TurretHeight()},
                                                  .velocity = {shotVelocityX * facing, shotVelocityY},
                                                  .direction = direction,
                                                  .look = projectileAnimator,
                                                  .ending = HXExplodeType::METALBURST,
                                                  .sfxExplode = sfxProjectileHit,
                                                  .owner = this,
                                                  .faction = faction,
                                                  .element = HXResources::ELEMENT_METAL,
                                                  .attackPower = kShotPower});
    if (shell) {
        shell->explodeTimer = kShotLife;
        // With the default values a shell rises for 12 ticks, 6 / 0.5, and then falls.
        shell->gravityStrength = shotGravity;
    }
    HXAudio::PlaySfx(sfxShoot);
}

void BlastCone::Action_ReleaseCrystals() {
    ReleaseCrystals(position);
}

void BlastCone::DropReward() {
    Action_ReleaseCrystals();
    // The two sprites have objects of their own, which are destroyed here along with the cone's
    // reward.
    if (jetpackSprite) Destroy(jetpackSprite->object);
    if (turretSprite) Destroy(turretSprite->object);
    ItemCore::Drop(position, velocity);
}

}  // namespace headlong
