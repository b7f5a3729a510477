/*
 * Hovers round its starting point on two separate sine waves and drops rockets on a player beneath
 * it, with short and long waits by turns. State_Default moves it first and then counts
 * `shootTimer`, so a rocket leaves from this tick's position. FireRocket and DropReward both build
 * their rocket in DropRocket and then turn it toward the nearest player, DropReward doing so once
 * more as the enemy ends.
 */
#include "game/enemies/crawlers/crowitzer.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "game/items/projectiles/projectile_rocket.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kMuzzleDrop = 24;  ///< Below its middle.
constexpr float kDropGravity = -0.375f;
constexpr float kLeastDrop = 100;
constexpr float kMostDrop = 2000;
constexpr float kHangTicks = 20;
constexpr float kTargetSearch = 10000;
constexpr float kWarningTicks = 90;
constexpr Vec2 kWarningBox{64, 64};

float StepPhase(float phase, float speed) {
    phase += speed * HXStage::deltaTime;
    // Takes off a single turn, which is enough while one step is shorter than 360 degrees: 359
    // plus 3 becomes 2.
    return phase >= 360 ? phase - 360 : phase;
}

}  // namespace

DESCRIBE_CLASS(Crowitzer, EnemyBase) {
    FIELDS(moveRange, moveSpeed, moveOffset, projectileAnimator, sfxRocketLaunch, sfxRocketHit);
}

void Crowitzer::Begin() {
    // Hover overwrites `position` every tick, so the centre of the movement is kept apart from it.
    start = Vec2(object->Position());
    RegularEnemy::Begin();
}

void Crowitzer::State_Default() {
    Hover();
    shootTimer += HXStage::deltaTime;
    // The timer runs on while nobody is below, so once the gap has passed the next player to come
    // under it is shot at without delay.
    if (shootTimer > kShotGap && HasTargetBelow()) FireRocket();
    InteractWithObjects();
}

void Crowitzer::Hover() {
    moveOffset.x = StepPhase(moveOffset.x, moveSpeed.x);
    moveOffset.y = StepPhase(moveOffset.y, moveSpeed.y);
    // Each axis has its own phase, speed and range. A range of 50 at phase 30 puts it 25 pixels
    // from the centre on that axis.
    position = start + Vec2(SinDeg(moveOffset.x) * moveRange.x, SinDeg(moveOffset.y) * moveRange.y);
}

bool Crowitzer::HasTargetBelow() const {
    const Ref<HXPlayer> player = HXStage::FindNearestPlayer(*this, kReach);
    // Heights grow upward, so the target must be lower than a line set `kHighestTarget` from the
    // enemy's own height.
    return player && !player->IsKOd() && player->position.y < position.y + kHighestTarget;
}

void Crowitzer::FireRocket() {
    const Ref<ProjectileRocket> rocket = DropRocket(position - Vec2(0, kMuzzleDrop), kLeastDrop);
    if (rocket) {
        if (const Ref<HXPlayer> target = HXStage::FindNearestPlayer(*this, kTargetSearch)) {
            // A target exactly above or below leaves the facing as it was.
            if (target->position.x != position.x)
                direction = target->position.x > position.x ? FACING_RIGHT : FACING_LEFT;
            // DropRocket copied the facing held before this turn, so the rocket has to be given
            // the new one.
            rocket->direction = direction;
        }
    }
    // Shots alternate between two waits. After one the timer restarts at 0 and needs `kShotGap`;
    // after the next it starts below zero and needs `kPairRest` more. This runs even if no rocket
    // could be made, so a failed shot also costs its wait.
    shootTimer = quickShot ? -kPairRest : 0;
    quickShot = !quickShot;
    animator->Play("Default");
    animator->Play("Missile");
}

Ref<ProjectileRocket> Crowitzer::DropRocket(Vec2 at, float minimumDrop) {
    const Ref<ProjectileRocket> rocket = ProjectileRocket::Spawn(at);
    if (!rocket) return nullptr;
    rocket->SetLook(projectileAnimator);
    rocket->direction = direction;
    rocket->angle = 0;
    rocket->explodeType = HXExplodeType::EXPLOSION;
    rocket->rocketType = HXRocketType::DROP;
    rocket->dropGravity = kDropGravity;
    rocket->dropMinTravelDistance = minimumDrop;
    rocket->dropMaxTravelDistance = kMostDrop;
    rocket->dropDelayBeforeActivation = kHangTicks;
    rocket->sfxLaunch = sfxRocketLaunch;
    rocket->parentObject = this;
    rocket->sfxExplode = sfxRocketHit;
    rocket->faction = faction;
    rocket->addSmokeTrail = true;
    if (const Ref<HXPlayer> target = HXStage::FindNearestPlayer(*this, kTargetSearch)) {
        // The second value is the target's height in the stage at this moment, not a distance from
        // the rocket. With no target found, this and `targetObject` keep the rocket's own
        // defaults.
        rocket->startOffset = {0, target->position.y};
        rocket->targetObject = target->object;
    }
    AttackWarning{.parent = rocket->object, .size = kWarningBox, .ticks = kWarningTicks, .everyEdge = true}
        .Show();
    return rocket;
}

// As it lands it lets go a last rocket, which levels off as soon as it reaches its target's height.
void Crowitzer::DropReward() {
    // Spawned at the middle rather than the muzzle, with no least drop. Unlike FireRocket, this
    // turns only the rocket and leaves the enemy's own facing alone.
    if (const Ref<ProjectileRocket> rocket = DropRocket(position, 0)) {
        if (const Ref<HXPlayer> target = HXStage::FindNearestPlayer(*this, kTargetSearch)) {
            if (target->position.x != position.x)
                rocket->direction = target->position.x > position.x ? FACING_RIGHT : FACING_LEFT;
        }
    }
    RegularEnemy::DropReward();
}

}  // namespace headlong
