/*
 * Flies a homing missile that swerves at random and drags a trail drawn by a line renderer. Begin
 * stores the line's full widths and its texture, and ObjectCreated resets the state for each new
 * flight. Tick calls Fly until Collide sets the collision flag, then FadeAway until
 * animationFinished lets the missile despawn. Home and Zigzag work on the same angle: one bends it
 * towards the aim point, the other throws it off and picks a new point. Timers fed by deltaTime
 * count ticks, those fed by frameTime count seconds.
 */
#include "game/player/mech/bff_micro_missile.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/material.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/player/mech/missile_targets.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"
#include "game/runtime/stage/stage_time.hpp"

namespace headlong {
namespace {

constexpr float kFuseTicks = 180;
constexpr float kTicksBeforeHoming = 15;
constexpr float kFinalApproach = 64;  ///< Nearer than this to its aim point, it flies straight.
constexpr int kWidestJink = 60;

constexpr float kSecondsPerSample = 0.01f;
constexpr float kTicksToFullWidth = 30;
// Measured in lifeTime, which gains 1/30 per tick: at one tick per step the fifth step reaches
// 0.167 and is the first to spread the trail.
constexpr float kLifeBeforeSpreading = 0.15f;
constexpr float kFadingScrollRate = 0.25f;

const FillsDamageSlot<BFFMicroMissile> check(DamageSlot::BFFMicroMissile,
                                             BFFMicroMissile::DamageCheck_BFFMicroMissile);

}  // namespace

DESCRIBE_CLASS(BFFMicroMissile, MechShot) {
    FIELDS(speed, turnSpeed, jinkPeriod, trailColor, animationFinished);
}

void BFFMicroMissile::Begin() {
    animator = object->Get<Animator>();
    line = object->Get<LineRenderer>();
    line->sortingOrder = 1;
    line->useWorldSpace = true;
    // Fly overwrites the line's widths with scaled ones, so the full widths must be read before
    // the first flight.
    startWidth = line->startWidth;
    endWidth = line->endWidth;
    if (line->material) initTex = line->material->mainTexture;
    GatherTrail();
    StageObject::Begin();
}

void BFFMicroMissile::ObjectCreated() {
    MechShot::ObjectCreated();
    DropTarget();
    animationFinished = false;
    explodeTimer = kFuseTicks;
    trackTimer = kTicksBeforeHoming;
    jinkTimer = jinkPeriod;
    hbTouch.enabled = true;
    trailColor = kWhite;
    lifeTime = 0;
    // Collapses the trail onto the current position, or a reused missile would draw a ribbon from
    // where its last flight ended.
    GatherTrail();
    SetTexture(initTex);
    animator->Play("BFFMissile", 0);
}

void BFFMicroMissile::Tick() {
    if (!StageTime::objectsRegistered) return;
    if (collision) {
        FadeAway();
    } else {
        Fly();
    }
    line->startColor = trailColor;
}

void BFFMicroMissile::AssignTarget(Ref<HXBaseEnemy> enemy, Vec2 aimOffset) {
    target = {enemy, aimOffset};
}

Vec2 BFFMicroMissile::GetTargetOffset(const HXBaseEnemy& enemy) {
    const MissileAimArea* area = enemy.object->GetInterface<MissileAimArea>();
    const HXHitBox box = area ? area->AimBox() : enemy.hbWeakpoint;
    return {Random::Float(box.left, box.right), Random::Float(box.bottom, box.top)};
}

void BFFMicroMissile::Collide() {
    collision = true;
    HXAudio::PlaySfx(sfxExplode);
    Explosion::Spawn(position);
    animator->Play("BFFMissileDie");
}

void BFFMicroMissile::SetTexture(Asset<Texture> texture) {
    line->OwnMaterial().mainTexture = std::move(texture);
}

DamageResult BFFMicroMissile::DamageCheck_BFFMicroMissile(HXBaseEnemy& enemy, BFFMicroMissile& missile) {
    const DamageResult result = missile.Strike(enemy);
    // One flight hurts at most one enemy, because the touch box stays off until ObjectCreated
    // enables it again. Other results leave it on.
    if (result == DAMAGED || result == KILLED) missile.hbTouch.enabled = false;
    return result;
}

void BFFMicroMissile::Fly() {
    Home();
    trailColor = kWhite;
    Zigzag();
    velocity = Direction(angle) * speed;
    Advance();
    if (BurnFuse()) return Collide();
    if (HasStruckSomething()) Collide();

    SampleTrail();
    lifeTime += StageTime::deltaTime / kTicksToFullWidth;
    line->startWidth = Min(lifeTime, 1) * startWidth;
    line->endWidth = Min(lifeTime, 1) * endWidth;
    ScrollTrail(1);
    if (lifeTime >= kLifeBeforeSpreading) SpreadTrail();
}

void BFFMicroMissile::FadeAway() {
    if (animationFinished) return Despawn();
    SampleTrail();
    ScrollTrail(kFadingScrollRate);
    SpreadTrail();
}

Vec2 BFFMicroMissile::AimPoint() const {
    return target.enemy->position + target.offset;
}

void BFFMicroMissile::Home() {
    trackTimer -= StageTime::deltaTime;
    if (trackTimer > 0 || !target.enemy || !target.enemy->object->IsActiveInScene()) return;
    // Turns by a share of the remaining angle, so the turn eases out. With turnSpeed 6 and a frame
    // of 1/60 s the share is 0.1, and 100 degrees off becomes 90.
    angle = WrapAngle(LerpAngle(angle, AngleOf(AimPoint() - position), turnSpeed * StageTime::frameTime));
}

void BFFMicroMissile::Zigzag() {
    jinkTimer -= StageTime::frameTime;
    if (jinkTimer > 0) return;
    if (target.enemy) {
        // Within 64 of the aim point the timer is not restarted, so this test repeats in every
        // tick and a target that slips out of range causes a jink at once. AimPoint needs a
        // target, hence the check around it.
        if (Distance(position, AimPoint()) > kFinalApproach) {
            Jink();
            target.offset = GetTargetOffset(*target.enemy);
        }
        if (target.enemy->health <= 0) DropTarget();
    }
    if (!target.enemy) Jink();
}

void BFFMicroMissile::Jink() {
    angle = WrapAngle(angle + static_cast<float>(Random::Int(-kWidestJink, kWidestJink)));
    jinkTimer = jinkPeriod;
}

void BFFMicroMissile::GatherTrail() {
    tPoints.assign(line->points.size(), position);
    std::ranges::fill(line->points, Vec3(position, 0));
}

void BFFMicroMissile::SampleTrail() {
    trailTimer -= StageTime::frameTime;
    if (trailTimer > 0) return;
    trailTimer = kSecondsPerSample;
    // Moves each point one place towards the tail and drops the oldest, which frees index 0 for
    // the new head.
    std::shift_right(tPoints.begin(), tPoints.end(), 1);
    tPoints[0] = position;
    for (int i = 0; i < tPoints.Count(); ++i) line->points[i] = Vec3(tPoints[i], 0);
}

void BFFMicroMissile::SpreadTrail() {
    // Pushes the points away from the head, which itself stays put. The line shows the shift only
    // when SampleTrail next copies the points.
    for (Vec2& point : std::span(tPoints).subspan(1))
        point += Normalized(point - tPoints[0]) * (speed * StageTime::deltaTime);
}

void BFFMicroMissile::ScrollTrail(float rate) {
    float& scroll = line->OwnMaterial().textureOffset.x;
    scroll = Wrap(scroll - StageTime::frameTime * speed * rate, 1);
}

}  // namespace headlong
