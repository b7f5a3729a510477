#include "game/enemies/machines/hijacked_police_car.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/scene/object.hpp"
#include "game/items/effects/dust.hpp"
#include "game/player/hazard_hit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kGravity = 0.5f;
constexpr float kNobodyNear = 1000;  ///< Pixels, with no player at all.
constexpr float kLeftBehind = 128;   ///< Pixels behind it beyond which a player makes it turn.
constexpr float kDustBelow = 0.5f;   ///< Of its top speed, under which its wheels throw dust.
constexpr float kDriftFrom = 0.75f;  ///< Of its top speed.
constexpr float kDriftHop = 3;
constexpr float kStopped = 0.2f;  ///< Pixels per tick, at which the drift has turned it.
constexpr float kSlide = 1;       ///< Pixels per tick, as it turns.
constexpr float kSpinTicks = 60;
constexpr float kRunOverDamage = 0.5f;
constexpr Vec2 kRunOverThrow{4, 3};
constexpr float kWreckHop = 2;
constexpr float kWreckInvincibility = 5;
constexpr float kWreckBraking = 2;  ///< Times its acceleration.
constexpr int kDustLift = 4;        ///< Whole pixels per tick upward, at most and excluded.

}  // namespace

DESCRIBE_CLASS(HijackedPoliceCar, EnemyBase) {
    FIELDS(maxSpeed, acceleration, hbAttack, sfxStartTurn, sfxWheelSpin);
}

void HijackedPoliceCar::CheckContent(const Node& where) const {
    RegularEnemy::CheckContent(where);
    if (!object || object->ChildCount() == 0)
        where.Report("it needs a child object, which marks where its wheels throw dust");
}

void HijackedPoliceCar::Begin() {
    if (object->ChildCount() > 0) dustSpawnDrive = Vec2(object->Child(0)->LocalPosition());
    RegularEnemy::Begin();
    state = &HijackedPoliceCar::State_Driving;
}

// It reacts to hits before its stage begins, and runs players over even while frozen.
void HijackedPoliceCar::Tick() {
    if (invincibility > 0) invincibility -= HXStage::deltaTime;
    InteractWithObjects();
    ShaderUpdate();
    if (HXStage::objectsRegistered && state) state.Run(*this);
    scale.x = direction == FACING_LEFT ? 1 : -1;
    if (speed > kRunOverSpeed) DamagePlayer();
}

float HijackedPoliceCar::DistanceToPlayer() {
    float nearest = kNobodyNear;
    for (const HXPlayer& player : HXPlayer::Active()) {
        const float d = Length(player.position - position);
        playerDirection = player.position.x > position.x ? 1 : -1;
        nearest = Min(nearest, d);
    }
    return nearest;
}

void HijackedPoliceCar::State_Driving() {
    Process360Movement();
    const float d = DistanceToPlayer();
    dir = direction == FACING_RIGHT ? 1 : -1;
    speed = Min(speed + acceleration * HXStage::deltaTime, maxSpeed);
    if (speed < kDustBelow * maxSpeed) SpawnDust();
    velocity.x = groundVel = speed * static_cast<float>(dir);
    Fall();
    if (d > kLeftBehind && dir != playerDirection && speed >= kDriftFrom * maxSpeed) {
        state = &HijackedPoliceCar::State_SickDrift;
        HXAudio::PlaySfx(sfxStartTurn);
        SetTurnAnimation();
        onGround = false;
        velocity.y = kDriftHop;
        stopping = true;
    }
}

// It brakes, turns about while still sliding the way it came, then spins its wheels before it drives off.
void HijackedPoliceCar::State_SickDrift() {
    Process360Movement();
    if (stopping) {
        speed -= acceleration * HXStage::deltaTime;
        if (speed < kStopped) {
            speed = kSlide;
            stopping = false;
            direction = direction == FACING_RIGHT ? FACING_LEFT : FACING_RIGHT;
            SetDriveAnimation();
        }
    }
    velocity.x = groundVel = speed * static_cast<float>(dir);
    Fall();
    if (stopping) return;
    driftTimer -= HXStage::deltaTime;
    SpawnDust();
    if (playTireSpin) {
        HXAudio::PlaySfx(sfxWheelSpin);
        playTireSpin = false;
    }
    if (driftTimer > 0) return;
    stopping = true;
    state = &HijackedPoliceCar::State_Driving;
    driftTimer = kSpinTicks;
    playTireSpin = true;
}

void HijackedPoliceCar::Fall() {
    if (onGround) {
        velocity.y = 0;
    } else {
        position.y += velocity.y * HXStage::deltaTime;
        velocity.y -= kGravity * HXStage::deltaTime;
    }
}

void HijackedPoliceCar::DamagePlayer() {
    HazardHit::Touch(hbAttack, {.damage = kRunOverDamage,
                                .rule = PendingHurt::ADD,
                                .element = HXResources::ELEMENT_METAL,
                                .knockbackX = direction == FACING_RIGHT ? kRunOverThrow.x : -kRunOverThrow.x,
                                .knockbackY = kRunOverThrow.y})
        .Strike(*this);
}

// From its wheels as drawn last, not from where it has just moved to.
void HijackedPoliceCar::SpawnDust() {
    const Vec3 at = object->Position();
    Dust::Blow({.at = {at.x + dustSpawnDrive.x * scale.x, at.y + dustSpawnDrive.y},
                .velocity = {1, static_cast<float>(Random::Int(0, kDustLift))}});
}

void HijackedPoliceCar::SetDriveAnimation() {
    if (animator) animator->Play(direction == FACING_RIGHT ? "Drive_Right" : "Drive_Left");
}

void HijackedPoliceCar::SetTurnAnimation() {
    if (animator) animator->Play(direction == FACING_RIGHT ? "Turn_Right_To_Left" : "Turn_Left_To_Right");
}

// Named the other way about from its facing, as its clips always were.
void HijackedPoliceCar::SetKOAnimation() {
    if (animator) animator->Play(direction == FACING_RIGHT ? "KO_Left" : "KO_Right");
}

void HijackedPoliceCar::OnHit(DamageResult result) {
    if (result == KILLED) SetKOAnimation();
}

// It bursts once and settles where it stops, a wreck that stays.
void HijackedPoliceCar::DeathStep() {
    if (!firedDebris) {
        SetKOAnimation();
        BreakApart();
        firedDebris = true;
        HXAudio::PlaySfx(sfxExplode);
        onGround = false;
        velocity.y += kWreckHop;
        activationMode = XY_RANGE;
    }
    Process360Movement();
    speed = 0;
    invincibility = kWreckInvincibility;
    if (onGround) {
        velocity.y = 0;
        groundVel = MoveTowards(groundVel, 0, kWreckBraking * acceleration * HXStage::deltaTime);
    } else {
        position.y += velocity.y * HXStage::deltaTime;
        velocity.y -= kGravity * HXStage::deltaTime;
    }
}

}  // namespace headlong
