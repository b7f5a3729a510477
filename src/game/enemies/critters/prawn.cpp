#include "game/enemies/critters/prawn.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/render/renderer.hpp"
#include "game/items/projectiles/projectile_rocket.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/lighting/water/hx_water_surface.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kPause = 30;          ///< Ticks between leaps and shots.
constexpr float kStayPutPause = 90;   ///< Ticks between the shots of one that stays put.
constexpr int kPausesPerShot = 1;     ///< Leaps between its shots.
constexpr float kAttackAtLeast = 10;  ///< Ticks of an attack, however short its clip.
constexpr float kLeapHeight = 10;     ///< Pixels per tick up, at the start of a leap.
constexpr float kBlindLeap = 4;       ///< Pixels per tick ahead, of a leap with no hero in sight.
constexpr float kLeapTicks = 50;      ///< Ticks in which a leap at a hero would cover the way to it.
constexpr float kLeapSight = 1000;
constexpr float kAimSight = 2000;
constexpr float kRocketSight = 10000;
constexpr float kClawAhead = 16;  ///< Pixels in front of the claw, where a rocket leaves.
constexpr Vec2 kWarningBox{64, 64};
constexpr float kWarningTicks = 90;
constexpr float kLandingShake = 10;

}  // namespace

DESCRIBE_CLASS(Prawn, EnemyBase) {
    FIELDS(stayPut, minJumpSpeed, projectileAnimator, targetWaterSurface, sfxJump, sfxLand, sfxShoot,
           sfxProjectileHit, sfxBlasts);
    EVENTS(Action_Jump, Action_Shoot);
}

void Prawn::CheckContent(const Node& where) const {
    EnemyBase::CheckContent(where);
    if (parts.empty() || !parts[0]) where.Report("it needs its claw as the first of `parts`, to fire from");
    if (sfxBlasts.Count() < 2) where.Report("it needs two `sfxBlasts` to burst with");
}

void Prawn::Tick() {
    RegularEnemy::Tick();
    if (!HXStage::objectsRegistered || state == &Prawn::State_Default) return;
    if (CrossWater(*this, targetWaterSurface.Get(), inWater) == WaterCrossing::Entered) velocity.y = 0;
}

void Prawn::Face(float x) {
    direction = position.x > x ? FACING_LEFT : FACING_RIGHT;
}

// A free prawn leaps and shoots in turn, starting with a leap.
void Prawn::State_Default() {
    velocity.x = 0;
    groundVel = 0;
    genericTimer += HXStage::deltaTime;
    if (genericTimer >= (stayPut ? kStayPutPause : kPause)) {
        genericTimer = 0;
        ++jumps;
        if (jumps > kPausesPerShot || stayPut) {
            StartAttack();
        } else {
            state = &Prawn::State_JumpingPt1;
        }
    }
    if (InteractWithObjects()) return;
    Process360Movement();
}

void Prawn::StartAttack() {
    if (const Ref<HXPlayer> hero = HXStage::FindNearestPlayer(*this, kAimSight)) Face(hero->position.x);
    jumps = 0;
    shootSound = false;
    animator->Play("Attack");
    state = &Prawn::State_Shoot;
    AttackWarning{.parent = object, .size = kWarningBox, .ticks = kWarningTicks, .everyEdge = true}.Show();
}

void Prawn::State_Shoot() {
    genericTimer += HXStage::deltaTime;
    if (genericTimer > kAttackAtLeast && animator->NormalizedTime() >= 1) {
        genericTimer = 0;
        animator->Play("Default");
        state = &Prawn::State_Default;
    }
    if (InteractWithObjects()) return;
    Process360Movement();
}

// It crouches until its clip leaps.
void Prawn::State_JumpingPt1() {
    animator->Play("Jump");
    if (InteractWithObjects()) return;
    Process360Movement();
}

void Prawn::Action_Jump() {
    genericTimer = 0;
    velocity = {kBlindLeap * Facing(), kLeapHeight};
    if (const Ref<HXPlayer> hero = HXStage::FindNearestPlayer(*this, kLeapSight)) {
        Face(hero->position.x);
        velocity.x = (hero->position.x - position.x) / kLeapTicks;
        if (velocity.x > 0) velocity.x = Max(velocity.x, minJumpSpeed);
        if (velocity.x < 0) velocity.x = Min(velocity.x, -minJumpSpeed);
    }
    if (inWater) velocity.x /= 2;
    onGround = false;
    state = &Prawn::State_JumpingPt2;
    HXAudio::PlaySfx(sfxJump);
}

void Prawn::State_JumpingPt2() {
    if (onGround) {
        genericTimer = 0;
        animator->Play("Default");
        state = &Prawn::State_Default;
        HXAudio::PlaySfx(sfxLand);
        HXCamera::Shake(kLandingShake);
    }
    if (InteractWithObjects()) return;
    if (onGround) {
        Process360Movement();
    } else {
        Fly();
    }
}

// A leap rises as high, and reaches as far, at every frame rate as it does at sixty frames a second, where
// each tick's pull comes off before that tick's move: over a longer frame the ticks within it would have felt
// less of it, on average by half a tick's pull for each tick after the first.
void Prawn::Fly() {
    const float t = HXStage::deltaTime;
    const float gravity = inWater ? kWaterGravity : kGravity;
    velocity.y -= gravity * t;
    const float lag = gravity * (t - 1) / 2;
    velocity.y += lag;
    Process360Movement();
    if (!onGround) velocity.y -= lag;
}

void Prawn::Action_Shoot() {
    if (parts.empty() || !parts[0]) return;
    const Vec2 claw = Vec2(parts[0]->object->Position()) + Vec2(kClawAhead * Facing(), 0);
    if (const Ref<ProjectileRocket> rocket = ProjectileRocket::Spawn(claw.x, claw.y)) {
        rocket->startOffset = position;
        rocket->SetLook(projectileAnimator);
        rocket->direction = FACING_RIGHT;
        rocket->rocketType = HXRocketType::NORMAL;
        rocket->explodeType = HXExplodeType::SPLASHBOMB;
        rocket->dropGravity = 0;
        rocket->sfxLaunch = {};
        rocket->angle = direction == FACING_RIGHT ? 0 : 180;
        rocket->parentObject = this;
        rocket->sfxExplode = sfxProjectileHit;
        rocket->faction = faction;
        const Ref<HXPlayer> target = HXStage::FindNearestPlayer(*this, kRocketSight);
        rocket->targetObject = target ? target->object : nullptr;
        rocket->launchAnimationName.clear();
    }
    if (shootSound) return;
    HXAudio::PlaySfx(sfxShoot);
    shootSound = true;
}

Asset<AudioClip> Prawn::BlastSound() {
    return sfxBlasts.empty() ? Asset<AudioClip>() : sfxBlasts[Random::Int(0, Min(2, sfxBlasts.Count()))];
}

}  // namespace headlong
