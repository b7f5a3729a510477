/*
 * Carries the shared life of a trooper, from its recorded start through blows, pursuit and water
 * to hiding and coming back. Begin records the starting values, and RespawnCheck restores them
 * after death has led to State_Hide. Derived classes supply the behaviour between through their
 * own states, and steer this code through the virtual hooks.
 */
#include "game/enemies/troopers/trooper_base.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/lighting/water/hx_water_surface.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

DESCRIBE_CLASS(TrooperBase, EnemyBase) {
    FIELDS(detectRange, targetWaterSurface, hbAttack, walkSpeed, jumpVelocity, respawnEnabled, targetEnemies);
    EVENTS(Action_PlaySound, Action_Jump);
}

// The snapshot is taken before the base Begin runs, so nothing that call changes can end up in the
// values a respawn restores.
void TrooperBase::Begin() {
    startHealth = health;
    start = Vec2(object->Position());
    startDirection = direction;
    startActivationMode = activationMode;
    startAngle = angle;
    EnemyBase::Begin();
}

bool TrooperBase::RunsWhileReeling() const {
    return state == &EnemyBase::State_Death || state == &EnemyBase::State_Frozen ||
           state == &TrooperBase::State_Hide;
}

void TrooperBase::Tick() {
    // A blow stops it in its tracks for a moment, unless what it is doing goes on through blows.
    if (HXStage::objectsRegistered && state && invincibility - HXStage::deltaTime > kHitPause &&
        flashTime <= kHitPause && !RunsWhileReeling()) {
        // EnemyBase::Tick is skipped here, so the countdown must happen in this branch or the
        // pause would never end. At one tick per step, an invincibility of 10 reels for five steps
        // and resumes normally at 5.
        invincibility -= HXStage::deltaTime;
        if (animator) animator->speed = 0;
        scale.x = Facing();
    } else {
        EnemyBase::Tick();
    }
    if (CrossesWater() && CrossWater(*this, targetWaterSurface.Get(), inWater) == WaterCrossing::Entered)
        velocity.y = 0;
}

bool TrooperBase::CanBeTargeted() const {
    return state != &TrooperBase::State_Hide;
}

bool TrooperBase::CheckForTargetInRange(float xRange, float yRange) const {
    // ReachBelow stretches the box downwards for players alone; the enemy search below gets the
    // plain yRange.
    const float below = ReachBelow(yRange);
    for (const StagePlayer& player : StagePlayer::Active()) {
        const Vec2 off = player.position - position;
        if (Abs(off.x) < xRange && off.y < yRange && off.y > -below) return true;
    }
    return targetEnemies && HXStage::CheckForAnyHXBaseEnemyInRange(*this, xRange, yRange, faction);
}

void TrooperBase::Pursue() {
    if (frozen) return;
    Ref<HXBaseObject> target = HXStage::FindNearestPlayer(*this, kPursuitRange);
    if (targetEnemies) {
        // An enemy in range replaces the player even when the player is nearer. With no target at
        // all, the trooper keeps its direction.
        if (const Ref<HXBaseEnemy> enemy = HXStage::FindNearestEnemy(*this, kEnemyPursuitRange, faction))
            target = enemy;
    }
    if (target) direction = target->position.x < position.x ? FACING_LEFT : FACING_RIGHT;
}

void TrooperBase::UpdateGravity(float gravity, float waterGravity) {
    if (onGround) {
        velocity.y = 0;
        return;
    }
    // Position moves by the old velocity before gravity changes it: at velocity 9 and gravity 0.5,
    // a full tick rises 9 and leaves 8.5.
    position.y += velocity.y * HXStage::deltaTime;
    velocity.y -= (inWater ? waterGravity : gravity) * HXStage::deltaTime;
}

void TrooperBase::Action_Jump(float jumpStrengthX, float jumpStrengthY) {
    // Were this left set, the next UpdateGravity would zero the upward velocity and cancel the
    // leap.
    onGround = false;
    groundAngle = 0;
    velocity = {jumpStrengthX * Facing(), jumpStrengthY};
}

void TrooperBase::Action_PlaySound(Asset<AudioClip> clip) {
    if (clip) HXAudio::PlaySfx(clip);
}

void TrooperBase::State_Hide() {
    animator->Play("Hide");
    WhileHidden();
    RespawnCheck();
}

void TrooperBase::RespawnCheck() {
    if (!respawnEnabled) {
        HXStage::DestroyStageObject(this);
        return;
    }
    // The test uses the start, not the place of death, because that is where it will reappear.
    if (!FarOutOfView(start, kRespawnMargin)) return;
    // It comes back whole: no ice, no freeze.
    Thaw();
    position = start;
    velocity = {0, 0};
    groundVel = 0;
    direction = startDirection;
    activationMode = startActivationMode;
    angle = startAngle;
    health = startHealth;
    EnterRespawnState();
}

}  // namespace headlong
