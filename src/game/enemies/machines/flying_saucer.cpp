/*
 * Flies in short darts and fires a volley when a player is in range below. State_Default lasts one
 * tick: it picks a heading and passes to State_Move, where Dart raises speedRatio to full and back
 * to rest, then chooses State_Shooting or a new dart. In a volley genericTimer measures the whole
 * and shootTimer the charge of the next shot. Tick swings the ring of pods alongside, faster as
 * speedRatio rises.
 */
#include "game/enemies/machines/flying_saucer.hpp"

#include <cmath>
#include <limits>

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/object.hpp"
#include "game/items/effects/scatter.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kPodRadiusX = 28;
constexpr float kPodRadiusY = 20;
constexpr float kPodTilt = 30;  ///< Degrees by which the ring's height lags its width.
constexpr Vec2 kPodCentre{-8, -8};
constexpr float kPodSpeed = 6;  ///< Degrees a tick at rest; twice that at full speed.
constexpr float kWander = 64;   ///< Pixels about its start, with nobody to chase.
constexpr float kChaseReach = 10000;
constexpr float kAimReach = 1000;
constexpr float kGoalSide = 150;
constexpr float kGoalLow = 105;  ///< Pixels above the player.
constexpr float kGoalHigh = 150;
constexpr float kAimScatter = 10;  ///< Degrees.
constexpr Vec2 kTopSpeed{8, 6};
constexpr float kSwell = 0.05f;  ///< Of full speed a tick, gained and lost.
constexpr float kTurnTicks = 12;
constexpr float kNearestBelow = 100;
constexpr float kFarthestBelow = 300;
constexpr float kTerrainProbe = 32;
constexpr Vec3 kLaserSize{3.8f, 0.5f, 1};
constexpr Vec2 kWarningBox{64, 64};
constexpr float kWarningTicks = 80;
constexpr float kChargeTicks = 30;  ///< Of each shot.
constexpr float kShotRest = 24;     ///< Ticks already charged for the next shot.
constexpr float kChargingUntil = 50;
constexpr float kVolleyEnds = 80;
// Any value over kVolleyEnds works, since it serves to end the volley in the same tick.
constexpr float kNoVolley = 999;

}  // namespace

DESCRIBE_CLASS(FlyingSaucer, EnemyBase) {
    FIELDS(pods, chargeEffect, chargeLaser, spriteRenderer, sprites, projectileAnimator, shotVelocityX,
           shotVelocityY, sfxFly, sfxShoot, sfxProjectileHit);
}

void FlyingSaucer::CheckContent(const Node& where) const {
    RegularEnemy::CheckContent(where);
    if (spriteRenderer.Count() < 2)
        where.ReportAt("spriteRenderer", "`spriteRenderer` needs both halves of the body");
    // Turn shows the first two in flight and the next two while turning.
    if (sprites.Count() < 4)
        where.ReportAt("sprites", "`sprites` needs both halves in flight and both turning");
}

void FlyingSaucer::Begin() {
    start = Vec2(object->Position());
    RegularEnemy::Begin();
}

void FlyingSaucer::Tick() {
    RegularEnemy::Tick();
    if (state != &EnemyBase::State_Frozen) SwingPods();
    // The ring goes round in 60 ticks at rest and in 30 at full speed.
    podRotation += kPodSpeed * (speedRatio + 1) * HXStage::deltaTime;
}

void FlyingSaucer::SwingPods() {
    const int count = pods.Count();
    for (int i = 0; i < count; ++i) {
        const Ref<Object>& pod = pods[i];
        // An empty slot still counts towards the spacing, so the other pods keep their places and
        // leave a gap.
        if (!pod) continue;
        const float a = podRotation + 360.0f * static_cast<float>(i) / static_cast<float>(count);
        // At 0 degrees a pod sits at (28 - 8, 20 * sin(-30) - 8), which is (20, -18). Its depth is
        // left alone below.
        const Vec2 at = Vec2(kPodRadiusX * CosDeg(a), kPodRadiusY * SinDeg(a - kPodTilt)) + kPodCentre;
        pod->SetLocalPosition(Vec3(at, pod->LocalPosition().z));
    }
}

// It picks a point above the nearest player, or near its start with none, and sets off that way.
void FlyingSaucer::State_Default() {
    Vec2 goal = start + Scatter(kWander);
    const Ref<HXPlayer> player = HXStage::FindNearestPlayer(*this, kChaseReach);
    if (player && !player->IsKOd()) {
        const float side = Random::Float(-kGoalSide, kGoalSide);
        goal = player->position + Vec2(side, Random::Float(kGoalLow, kGoalHigh));
    }
    const Vec2 way = goal - position;
    // Only the direction of the goal is kept, not its distance, so a dart may stop short of it or
    // pass it. The angle is in radians here, unlike those of the pods.
    targetAngle = std::atan2(way.y, way.x) + Random::Float(-kAimScatter, kAimScatter) * kDegToRad;
    // False while speed builds up, true while it dies away.
    accel = false;
    state = &FlyingSaucer::State_Move;
    HXAudio::PlayStaticSfx(sfxFly);
}

void FlyingSaucer::State_Move() {
    Dart();
    position += velocity * HXStage::deltaTime;
    Turn();
    InteractWithObjects();
}

// A swell of speed up to full and down to rest, after which it looks below.
void FlyingSaucer::Dart() {
    // Speed is taken before speedRatio changes, so the first tick of a dart stands still. The
    // unequal top speeds flatten the path: a heading of 45 degrees gives about 5.7 across and 4.2
    // up at full speed.
    velocity = Vec2(kTopSpeed.x * speedRatio * std::cos(targetAngle),
                    kTopSpeed.y * speedRatio * std::sin(targetAngle));
    // At 0.05 a tick, speed takes about 20 ticks to build and 20 to fade, which carries a level
    // dart some 160 pixels.
    if (!accel) {
        if (speedRatio >= 1) {
            accel = true;
        } else {
            speedRatio += kSwell * HXStage::deltaTime;
        }
        if ((velocity.x < 0 && direction == FACING_RIGHT) || (velocity.x > 0 && direction == FACING_LEFT)) {
            direction = direction == FACING_RIGHT ? FACING_LEFT : FACING_RIGHT;
            turnTime = kTurnTicks;
        }
    }
    if (accel && speedRatio > 0) speedRatio -= kSwell * HXStage::deltaTime;
    if (!accel || speedRatio > 0) return;
    // Facing must be settled before a volley, because Shoot takes the side of its shots from it.
    FaceNearestPlayer();
    // The last step may land below zero, which would start the next dart backwards. Velocity is
    // cleared too, as State_Move still adds it after this returns.
    speedRatio = 0;
    velocity = {};
    if (HasPlayerBelow()) {
        state = &FlyingSaucer::State_Shooting;
        // Lasts for the volley; State_Shooting sets XY_RANGE again when it ends.
        activationMode = ALWAYS_ACTIVE;
        // Against terrain no charge is shown, since State_Shooting would cancel the volley on its
        // first tick.
        if (!TouchesTerrain()) StartCharge();
    } else {
        state = &FlyingSaucer::State_Default;
    }
}

void FlyingSaucer::FaceNearestPlayer() {
    float best = std::numeric_limits<float>::infinity();
    for (HXPlayer& player : HXPlayer::Active()) {
        const float distance = Abs(player.position.x - position.x);
        // Each closer player may flip the facing again, so the closest one sideways has the last
        // word. One exactly level in x changes nothing.
        if (distance >= best) continue;
        best = distance;
        const bool otherSide = (player.position.x < position.x && direction == FACING_RIGHT) ||
                               (player.position.x > position.x && direction == FACING_LEFT);
        if (otherSide) {
            direction = direction == FACING_RIGHT ? FACING_LEFT : FACING_RIGHT;
            turnTime = kTurnTicks;
        }
    }
}

bool FlyingSaucer::HasPlayerBelow() const {
    const Ref<HXPlayer> player = HXStage::FindNearestPlayer(*this, kAimReach);
    // With the saucer at a height of 500, the player must be between 200 and 400. The goals of
    // State_Default, 105 to 150 above the player, fall inside this band.
    return player && !player->IsKOd() && player->position.y > position.y - kFarthestBelow &&
           player->position.y < position.y - kNearestBelow;
}

bool FlyingSaucer::TouchesTerrain() const {
    return HXCollision::CheckTerrainCircleThroughPlatforms(*this, kTerrainProbe);
}

void FlyingSaucer::StartCharge() {
    if (chargeEffect) {
        // GrowCharge left both shrunk in the last volley, so full size is put back before they are
        // shown.
        chargeEffect->SetLocalScale(1, 1, 1);
        chargeEffect->SetActive(true);
    }
    if (chargeLaser) {
        chargeLaser->SetLocalScale(kLaserSize);
        chargeLaser->SetActive(true);
    }
    AttackWarning{.parent = object,
                  .size = kWarningBox,
                  .ticks = kWarningTicks,
                  .left = true,
                  .right = true,
                  .top = true}
        .Show();
}

// Three shots, some 31, 38 and 45 ticks after it stops, then a rest until it darts again.
void FlyingSaucer::State_Shooting() {
    genericTimer += HXStage::deltaTime;
    if (TouchesTerrain()) {
        genericTimer = kNoVolley;
    } else {
        GrowCharge();
        // Charging stops at 50 to keep the volley to three shots: after the one at tick 45
        // shootTimer restarts at 24 and gets no further than 28.
        if (genericTimer < kChargingUntil) shootTimer += HXStage::deltaTime;
    }
    if (shootTimer > kChargeTicks) Shoot();
    if (genericTimer > kVolleyEnds) {
        // Both timers must return to zero, or the next volley would start partly charged or partly
        // over.
        shootTimer = 0;
        genericTimer = 0;
        state = &FlyingSaucer::State_Default;
        EndCharge();
        activationMode = XY_RANGE;
    }
    Turn();
    InteractWithObjects();
}

void FlyingSaucer::GrowCharge() {
    if (shootTimer <= 1) return;
    // This falls as the shot charges: at 15 ticks the effect is at half size and the laser's
    // height is 0.25, and at 30 both reach zero. State_Shooting calls this before it adds to
    // shootTimer, so neither goes negative.
    const float grown = 1 - shootTimer / kChargeTicks;
    if (chargeEffect) chargeEffect->SetLocalScale(grown, grown, 1);
    if (chargeLaser)
        chargeLaser->SetLocalScale(kLaserSize.x, kLaserSize.y - shootTimer / (2 * kChargeTicks), 1);
}

void FlyingSaucer::Shoot() {
    const Vec2 muzzle = chargeEffect ? Vec2(chargeEffect->Position()) : position;
    SpawnShot({.at = muzzle,
               .velocity = {shotVelocityX * Facing(), shotVelocityY},
               .direction = direction,
               .angle = 0,
               .look = projectileAnimator,
               .ending = HXExplodeType::METALBURST,
               .sfxExplode = sfxProjectileHit,
               .owner = this,
               .faction = faction,
               .element = HXResources::ELEMENT_METAL});
    HXAudio::PlaySfx(sfxShoot);
    shootTimer = kShotRest;
    // Only StartCharge shows the effects again, so the later shots of a volley charge unseen.
    EndCharge();
}

void FlyingSaucer::EndCharge() {
    if (chargeEffect) chargeEffect->SetActive(false);
    if (chargeLaser) chargeLaser->SetActive(false);
}

void FlyingSaucer::Turn() {
    // An offset into sprites: while turning, the second half of the body shows sprite 3 instead of
    // 1.
    const int shown = turnTime > 0 ? 2 : 0;
    if (turnTime > 0) turnTime -= HXStage::deltaTime;
    for (int i = 0; i < 2 && i < spriteRenderer.Count(); ++i) {
        if (spriteRenderer[i] && shown + i < sprites.Count()) spriteRenderer[i]->sprite = sprites[shown + i];
    }
}

void FlyingSaucer::OnHit(DamageResult result) {
    // Either result can cut a volley short before State_Shooting reaches its own EndCharge, which
    // would leave the glow on.
    if (result == FROZEN || result == KILLED) EndCharge();
}

}  // namespace headlong
