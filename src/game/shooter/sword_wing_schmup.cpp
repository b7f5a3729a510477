/*
 * Flies a fighter through a fixed chain of states, which move `screenPosition` and hand over when
 * its x or the timer passes a limit: intro, rearing, dropping back, shooting, exit. The members
 * are reused along the way. `speed` carries over from rearing to dropping back and starts again
 * from zero for the exit. `timer` is a 0 to 1 share of the pitch while it rears and levels, and
 * seconds while it shoots. `vaporTimer` spaces the vapour, then the shots, then the parting
 * spread, so a handover must leave all three as the next state expects them.
 */
#include "game/shooter/sword_wing_schmup.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/render/renderer.hpp"
#include "game/items/effects/vapor.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/shooter/hx_schmup_manager.hpp"

namespace headlong {
namespace {

constexpr float kEntryX = -416;  ///< Behind the ship, beyond the left edge of the view.
constexpr float kRearsAt = 100;
constexpr float kTurnRate = 1500;  ///< Pixels per second, each second.
constexpr float kBackSpeed = -700;
constexpr float kDriftBack = -150;
constexpr float kClimb = 64;  ///< Pixels per second while it rears.
constexpr float kSink = 72;
constexpr float kRearTicks = 40;
constexpr float kLevelTicks = 20;
constexpr float kRearAngle = 105;
constexpr float kStationX = -260;
constexpr float kBob = 64;
constexpr float kShootingSeconds = 2.5f;
constexpr float kLeavesAt = 400;

constexpr float kVaporFrom = 160;
constexpr float kVaporGap = 12;
constexpr Vec2 kVaporVelocity{-5, 0};
constexpr float kShotGap = 30;
constexpr Vec2 kMuzzle{45, 0};
constexpr float kShotForward = 10;
constexpr float kShotBackward = -20;
constexpr float kSpreadFrom = 200;
constexpr float kSpreadSpeed = 2;

constexpr HXSchmupEnemy::DeathFall kFall{.interval = 7, .scalesApart = false, .crystals = true};

}  // namespace

DESCRIBE_CLASS(SwordWingSchmup, HXSchmupEnemy) {
    FIELDS(introSpeed, speed, projectileAnimator, sfxShoot);
}

void SwordWingSchmup::CheckContent(const Node& where) const {
    HXSchmupEnemy::CheckContent(where);
    // `Begin` takes both children by index, and the states use them without a further test.
    if (object && object->ChildCount() < 2)
        where.Report("the fighter needs its jet flame as first child and its vapour point as second");
}

void SwordWingSchmup::Begin() {
    state = &HXSchmupEnemy::State_Idle;
    jet = object->Child(0);
    vaporSpawn = object->Child(1);
    animator = object->Get<Animator>();
    render = object->GetInParents<Renderer>();
    StageObject::Begin();
}

void SwordWingSchmup::ActivationEffects() {
    state = &SwordWingSchmup::State_Intro;
    // The height that it later sinks back to and bobs round.
    initPosY = screenPosition.y;
    screenPosition.x = kEntryX;
    SetInitialPosition();
    ShowWarning();
}

void SwordWingSchmup::Pitch(float degrees) {
    angle = degrees;
    object->SetLocalAngle(degrees);
}

void SwordWingSchmup::State_Intro() {
    screenPosition.x += introSpeed * Seconds();
    if (screenPosition.x <= kRearsAt) return;
    state = &SwordWingSchmup::State_Cobra;
    timer = 0;
    jet->SetActive(false);
    vaporTimer = kVaporGap;
}

void SwordWingSchmup::State_Cobra() {
    // From the default 500 the speed passes zero after a third of a second, about 83 pixels beyond
    // `kRearsAt`, so the fighter peaks near x 183 and then falls back. The vapour needs x above
    // 160, which leaves it a short stretch round that peak.
    speed = Max(speed - kTurnRate * Seconds(), kBackSpeed);
    screenPosition.x += speed * Seconds();
    // A share of the full pitch: 20 ticks give 0.5, which is 52.5 degrees.
    timer = Min(timer + HXStage::deltaTime / kRearTicks, 1);
    screenPosition.y += kClimb * Seconds();
    Pitch(kRearAngle * timer);
    if (timer > 0.01f && screenPosition.x > kVaporFrom) {
        vaporTimer += HXStage::deltaTime;
        if (vaporTimer > kVaporGap) SpawnVapor();
    } else {
        // Held at zero outside the stretch, so the first puff comes more than 12 ticks after it
        // begins.
        vaporTimer = 0;
    }
    if (screenPosition.x < 0) state = &SwordWingSchmup::State_CobraFinish;
}

void SwordWingSchmup::SpawnVapor() {
    vaporTimer = 0;
    const Ref<VaporCloud> puff = VaporCloud::Spawn(Vec2(vaporSpawn->Position()));
    if (!puff) return;
    puff->velocity = kVaporVelocity;
    puff->SetParentTransform(vaporSpawn);
    puff->object->SetLocalScale(Vec3(1));
}

void SwordWingSchmup::State_CobraFinish() {
    // Both values are negative, so `Min` ends the braking at -150: the fighter keeps drifting back
    // and reaches `kStationX`.
    speed = Min(speed + kTurnRate * Seconds(), kDriftBack);
    screenPosition.x += speed * Seconds();
    timer = Max(timer - HXStage::deltaTime / kLevelTicks, 0);
    Pitch(kRearAngle * timer);
    // The sink eases with the pitch but keeps at least half its rate, 36 pixels per second, so
    // that it goes on once the nose is level; `initPosY` is the floor.
    screenPosition.y = Max(screenPosition.y - kSink * Max(timer, 0.5f) * Seconds(), initPosY);
    if (screenPosition.x >= kStationX) return;
    state = &SwordWingSchmup::State_Shooting;
    timer = 0;
    vaporTimer = 0;
    Pitch(0);
}

void SwordWingSchmup::State_Shooting() {
    timer += Seconds();
    // After 2.5 seconds the sine is at 5 radians, about -0.96, so the fighter ends some 61 pixels
    // below `initPosY`, and the exit keeps that height.
    screenPosition.y = initPosY + kBob * std::sin(2 * timer);
    if (timer >= kShootingSeconds) {
        state = &SwordWingSchmup::State_Exit;
        // One short of the gap: with a step of one tick, the `Volley` below brings it to 30, which
        // is not yet over, and the first tick past `kSpreadFrom` makes it 31 and fires the spread.
        vaporTimer = kShotGap - 1;
        speed = 0;
        jet->SetActive(true);
        if (animator) animator->Play("SwordWingSpin");
    }
    Volley();
}

void SwordWingSchmup::Volley() {
    vaporTimer += HXStage::deltaTime;
    if (vaporTimer <= kShotGap) return;
    vaporTimer = 0;
    HXAudio::PlaySfx(sfxShoot);
    const Ref<HXSchmupManager> segment = HXSchmupManager::current;
    if (!segment) return;
    const Vec2 velocity{direction == FACING_RIGHT ? kShotForward : kShotBackward, 0};
    SpawnShot({.at = position + kMuzzle,
               .velocity = velocity,
               .direction = direction,
               .look = projectileAnimator,
               .ending = HXExplodeType::WHITEBURST,
               .rides = segment->cameraProxyRef,
               .faction = "Enemy",
               .attackPower = Projectile::kDefaultPower,
               .destroyOnHit = true,
               .ignoreTerrain = false,
               .graceTicks = 0.2f});
}

void SwordWingSchmup::State_Exit() {
    speed += kTurnRate * Seconds();
    screenPosition.x += speed * Seconds();
    PartingSpread();
    if (screenPosition.x <= kLeavesAt) return;
    state = &HXSchmupEnemy::State_Dead;
    activationMode = NEVER_ACTIVE;
}

void SwordWingSchmup::PartingSpread() {
    if (screenPosition.x <= kSpreadFrom) return;
    vaporTimer += HXStage::deltaTime;
    if (vaporTimer <= kShotGap) return;
    vaporTimer = 0;
    const Ref<HXSchmupManager> segment = HXSchmupManager::current;
    if (!segment) return;
    // Straight back, and 30 degrees to both sides of that.
    for (const float aim : {180.0f, 150.0f, 210.0f}) segment->ShootAtAngle(position, kSpreadSpeed, aim);
}

void SwordWingSchmup::State_Death() {
    FallBurning(kFall, vaporTimer);
}

void SwordWingSchmup::AfterInteraction() {
    if (!render) return;
    flash.Step(render, HXResources::material[HXResources::MATERIAL_FLASH]);
}

}  // namespace headlong
