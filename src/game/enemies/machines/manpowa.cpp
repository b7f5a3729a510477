/*
 * Runs one arm at a time through load, lower, shoot and raise, while the body bobs around the
 * point where it was placed. State_Default drives the arm at currentArm, and only the end of Raise
 * hands the turn on. The vectors built in Begin share their index with arms, so an arm's number
 * finds its phase, timer, rest place and claw. One armTimer entry serves every phase with a
 * changing unit: degrees in Load, pixels in Lower and Raise, ticks in Pause. Each change of phase
 * must therefore also set the timer to a value that fits the next one.
 */
#include "game/enemies/machines/manpowa.hpp"

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/object.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/projectiles/projectile_rocket.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kWindSpeed = 3;  ///< Degrees a tick of the wheel.
constexpr float kWindTurn = 90;  ///< Degrees, which load an arm.
constexpr float kPauseTicks = 30;
constexpr float kRiseHead = 8;  ///< Pixels short of the whole way down that the rise starts from.
constexpr Vec2 kWarningBox{64, 64};
constexpr float kArmWarningSide = 32;  ///< Pixels beside the body.
constexpr float kRocketWarningTicks = 120;
constexpr float kRocketDrop = 8;  ///< Pixels below the claw.
constexpr float kRocketTurn = 3;  ///< Degrees a tick.
constexpr float kRocketWait = 30;
constexpr float kTargetReach = 2000;
constexpr float kBobSpeed = 1.5f;  ///< Degrees a tick.
constexpr float kBobHeight = 16;
constexpr float kSinkGravity = 0.1f;
constexpr float kSinkDrift = 0.25f;  ///< Of the sideways speed lost a tick.
constexpr float kSinkTilt = 0.5f;
constexpr float kSmokeGap = 10;  ///< Ticks.
constexpr float kSmokeScatter = 24;
constexpr float kSinkTicks = 50;

}  // namespace

DESCRIBE_CLASS(Manpowa, EnemyBase) {
    FIELDS(wheels, arms, rocketAnimator, armSpeed, armTravelDistance, clawSprites, bumper, sfxRocketLaunch,
           sfxRocketHit);
}

void Manpowa::CheckContent(const Node& where) const {
    RegularEnemy::CheckContent(where);
    // Load divides by armSpeed as well, to time its warning sign.
    if (armSpeed <= 0) where.ReportAt("armSpeed", "`armSpeed` must be above 0, or an arm never comes down");
    // Load reads wheels at the arm's own index without checking the count. A null wheel in the
    // list is fine, a missing entry is not.
    if (wheels.Count() < arms.Count())
        where.ReportAt("wheels", "it needs one of `wheels` for each of `arms`");
    if (clawSprites.Count() < 2)
        where.ReportAt("clawSprites", "`clawSprites` needs a loaded claw and a spent one");
}

void Manpowa::Begin() {
    const size_t count = arms.size();
    // Begin rebuilds all four lists from scratch, so running it again does not append to old
    // entries. A null arm still gets a zero offset and a null claw, which keeps later indexes
    // lined up.
    armState.assign(count, ArmPhase::Load);
    armTimer.assign(count, 0);
    armStartOffset.clear();
    claws.clear();
    for (const Ref<Object>& arm : arms) {
        armStartOffset.push_back(arm ? arm->LocalPosition() : Vec3());
        claws.push_back(arm ? arm->Get<SpriteRenderer>() : nullptr);
    }
    start = Vec2(object->Position());
    RegularEnemy::Begin();
}

void Manpowa::State_Default() {
    // With no arms this skips RunArm, which also keeps Raise from taking a remainder by zero.
    if (currentArm < arms.Count()) RunArm(currentArm);
    Bob();
    InteractWithObjects();
}

void Manpowa::RunArm(int i) {
    switch (armState[i]) {
        case ArmPhase::Load: Load(i); break;
        case ArmPhase::Lower: Lower(i); break;
        case ArmPhase::Shoot: Pause(i); break;
        case ArmPhase::Raise: Raise(i); break;
    }
}

void Manpowa::Load(int i) {
    // At 3 degrees a tick, a deltaTime of 1 reaches 90 after 30 ticks.
    armTimer[i] += kWindSpeed * HXStage::deltaTime;
    const Ref<Object>& wheel = wheels[i];
    // The first wheel turns one way and every other wheel the opposite way.
    if (wheel) wheel->SetLocalAngle(i == 0 ? armTimer[i] : -armTimer[i]);
    if (armTimer[i] < kWindTurn) return;
    // Lower reads this timer as pixels, so leftover degrees would start the arm part of the way
    // down.
    armTimer[i] = 0;
    if (wheel) wheel->SetLocalAngle(0);
    armState[i] = ArmPhase::Lower;
    // The sign lasts as long as the lowering, counted in ticks as the sign counts them.
    const Ref<Warning> warning =
        AttackWarning{
            .parent = object, .size = kWarningBox, .ticks = armTravelDistance / armSpeed, .everyEdge = true}
            .Show();
    if (warning) warning->parentOffset = {i == 0 ? -kArmWarningSide : kArmWarningSide, 0};
}

void Manpowa::Lower(int i) {
    // The arm is placed before the timer advances, so the first tick shows it at its rest place
    // and each later one shows the distance reached the tick before.
    PlaceArm(i);
    // Capped at the full distance, so the test below passes even when a step would overshoot.
    armTimer[i] = Min(armTimer[i] + armSpeed * HXStage::deltaTime, armTravelDistance);
    if (armTimer[i] < armTravelDistance) return;
    // Safe to aim by currentArm inside the call, since RunArm is only given that arm and the turn
    // does not pass until Raise ends.
    Action_FireRocket(arms[i]);
    ShowClaw(i, 1);
    armTimer[i] = 0;
    armState[i] = ArmPhase::Shoot;
}

void Manpowa::Pause(int i) {
    armTimer[i] += HXStage::deltaTime;
    if (armTimer[i] < kPauseTicks) return;
    // Turns the timer from ticks back into pixels. With a travel of 40, the rise starts at 32 and
    // takes 8 ticks at a speed of 4.
    armTimer[i] = armTravelDistance - kRiseHead;
    armState[i] = ArmPhase::Raise;
}

void Manpowa::Raise(int i) {
    PlaceArm(i);
    armTimer[i] = Max(armTimer[i] - armSpeed * HXStage::deltaTime, 0.0f);
    if (armTimer[i] > 0) return;
    armState[i] = ArmPhase::Load;
    ShowClaw(i, 0);
    // The turn wraps round: with two arms it goes 0, 1, 0.
    currentArm = (currentArm + 1) % arms.Count();
}

void Manpowa::PlaceArm(int i) {
    if (arms[i]) arms[i]->SetLocalPosition(armStartOffset[i] - Vec3(0, armTimer[i], 0));
}

void Manpowa::ShowClaw(int i, int sprite) {
    if (claws[i] && sprite < clawSprites.Count()) claws[i]->sprite = clawSprites[sprite];
}

// It bobs about where it was placed, whatever lies below.
void Manpowa::Bob() {
    floatTimer += kBobSpeed * HXStage::deltaTime;
    if (floatTimer >= 360) floatTimer -= 360;
    // Worked out afresh from start each tick, so no error builds up. At 90 degrees it is 16 pixels
    // above start, at 270 it is 16 below, and a full bob takes 240 ticks.
    position = start + Vec2(0, kBobHeight * SinDeg(floatTimer));
}

// Arm 1's rockets leave to the right, every other arm's to the left.
void Manpowa::Action_FireRocket(const Ref<Object>& arm) {
    // A null arm gives neither rocket nor sound, whereas a rocket that fails to spawn still leaves
    // the launch sound below.
    if (!arm) return;
    const Vec3 claw = arm->Position();
    const Ref<ProjectileRocket> rocket = ProjectileRocket::Spawn(claw.x, claw.y - kRocketDrop);
    if (rocket) {
        rocket->SetLook(rocketAnimator);
        // Direction stays the same for both sides; the angle of 0 or 180 set below is what sends
        // the rocket right or left.
        rocket->direction = FACING_RIGHT;
        rocket->explodeType = HXExplodeType::EXPLOSION;
        rocket->rocketType = HXRocketType::NORMAL;
        rocket->targetTrackSpeed = kRocketTurn;
        rocket->timeBeforeCollisions = kRocketWait;
        rocket->angle = currentArm == 1 ? 0 : 180;
        rocket->sfxExplode = sfxRocketHit;
        rocket->parentObject = this;
        rocket->faction = faction;
        const Ref<HXPlayer> target = HXStage::FindNearestPlayer(*this, kTargetReach);
        // With no player within reach the rocket is given no target.
        rocket->targetObject = target ? target->object : nullptr;
        AttackWarning{
            .parent = rocket->object, .size = kWarningBox, .ticks = kRocketWarningTicks, .everyEdge = true}
            .Show();
    }
    HXAudio::PlaySfx(sfxRocketLaunch);
}

void Manpowa::OnHit(DamageResult result) {
    if (result == KILLED && bumper) bumper->object->SetActive(false);
}

// It sinks where it was beaten, tilting nose down, smoking, and bursts.
void Manpowa::DeathStep() {
    const float t = HXStage::deltaTime;
    velocity.y -= kSinkGravity * t;
    // A rise left over from before is braked by a further whole pixel a tick: 2 becomes 1.9, then
    // 0.9. Once it is falling only gravity acts.
    if (velocity.y > 0) velocity.y = Max(velocity.y - t, 0.0f);
    velocity.x = MoveTowards(velocity.x, 0, kSinkDrift * t);
    position += velocity * t;
    // The cap at 0 lets it tilt only while falling: a speed of -1 turns it by half a degree a
    // tick.
    angle += Min(velocity.y * kSinkTilt * t, 0.0f);
    genericTimer += t;
    if (Remainder(genericTimer, kSmokeGap) < 1) {
        // Drawn into locals so that x always takes the first number; C++ leaves the order of
        // evaluating call arguments open.
        const float a = Random::Float(-kSmokeScatter, kSmokeScatter);
        const float b = Random::Float(-kSmokeScatter, kSmokeScatter);
        SmokeBlast::Spawn(position + Vec2(a, b));
        flash.Hit();
        HXAudio::PlaySfx(HXAudio::GetSfx(HXAudio::SFX_EXPLODESMALL[Random::Int(0, 2)]));
    }
    if (genericTimer <= kSinkTicks) return;
    BreakApart();
    DropReward();
    Explosion::Spawn(position);
    EndDeath();
    HXAudio::PlaySfx(sfxExplode);
}

}  // namespace headlong
