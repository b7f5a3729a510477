/*
 * Moves a whole row of ships sideways as one object and takes each ship separately through
 * WAITING, SHOT_RISING, FALLING and GONE. Begin sizes the per-ship arrays to `ships`, so one index
 * serves them all, and `ships` must keep its length from then on. Tick moves the row, lets the
 * view decide whether to fire or to come round, then steps the ships and ages the bursts. Shots
 * are made once and switched on and off, while bursts are created and destroyed in a ring of
 * slots.
 */
#include "game/stage_objects/pc/pc_background_attack.hpp"

#include <algorithm>

#include "engine/audio/audio_source.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/math/scalar.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/world.hpp"
#include "game/items/effects/scatter.hpp"
#include "game/runtime/audio/audio_check.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/settings.hpp"

namespace headlong {
namespace {

constexpr Vec3 kShotFrom{160, -320, 0};  ///< From its ship's start, where its shot is made.
constexpr Vec3 kShotLaunch{480, -480, 0};
// A shot starts 480 right of and 480 below the ship's start. With a delta of 1 it passes the hit
// line, 8 below that start, on tick 20 (20 x 24 = 480), and by then it has also come 480 to the
// left, onto the ship. Launch point, speed and hit line therefore have to change together.
constexpr float kShotSpeed = 24;  ///< Up and to the left, per tick.
constexpr float kHitBelow = 8;
constexpr float kShotScale = 2;
constexpr float kNextShotFrom = -30;
constexpr float kNextShotTo = 20;
constexpr float kBurnsFor = 80;
constexpr float kBurstEvery = 6;
constexpr float kFallGrowth = 0.2f;  ///< Per tick since the hit, per frame.
constexpr float kFallTopSpeed = 16;
constexpr float kGoneBelow = -1600;
constexpr float kExplosionScatter = 48;
constexpr float kExplosionDepth = -5;
constexpr float kExplosionLasts = 30;
constexpr float kQuietest = 0.3f;

}  // namespace

DESCRIBE_CLASS(PCBackgroundAttack, Component) {
    FIELDS(ships, pfGroundProjectile, pfExplosion, horizontalSize, scrollSize, moveSpeed, scrollFactor,
           sfxExplode);
}

void PCBackgroundAttack::CheckContent(const Node& where) const {
    if (ships.empty()) where.Report("`ships` needs the bombers of the raid");
    if (!pfGroundProjectile) where.Report("it needs a `pfGroundProjectile`");
    if (!pfExplosion) where.Report("it needs a `pfExplosion`");
}

void PCBackgroundAttack::Begin() {
    audioChannel = AudioCheck::CreateSource("BackgroundAudioSource", object);
    audioChannel->clip = sfxExplode;
    const int n = ships.Count();
    shipStart.assign(n, Vec3());
    groundProjectiles.assign(n, nullptr);
    for (int s = 0; s < n; ++s) {
        // A gap in `ships` keeps its index but gets no shot, so the arrays stay in step.
        if (!ships[s]) continue;
        shipStart[s] = ships[s]->LocalPosition();
        if (!pfGroundProjectile) continue;
        const Ref<Object> shot = Instantiate(pfGroundProjectile, {.parent = object});
        shot->SetLayer(object->Layer());
        shot->SetLocalPosition(shipStart[s] + kShotFrom);
        shot->SetLocalScale(kShotScale, kShotScale, 1);
        groundProjectiles[s] = shot;
    }
    shipState.assign(n, WAITING);
    shipTimer.assign(n, 0);
    explosions.assign(kExplosions, nullptr);
    explodeTimer.assign(kExplosions, 0);
}

bool PCBackgroundAttack::ViewEdges(float& left, float& right) const {
    const Ref<HXCamera>& camera = HXCamera::stageCamera;
    // Without the stage camera or its layer the edges stay as they were. Tick then neither fires
    // nor brings the row round, though the row drifts on.
    if (!camera || !camera->parallaxLayers.HasIndex(kParallaxLayer)) return false;
    const Ref<Camera>& view = camera->parallaxLayers[kParallaxLayer].cam;
    if (!view) return false;
    const float c = view->object->LocalPosition().x;
    // Zooming in narrows the view: at zoom 2 it reaches 160 to each side instead of 320.
    const float half = kHalfView / camera->GetZoom();
    left = c - half;
    right = c + half;
    return true;
}

void PCBackgroundAttack::Tick() {
    if (StageTime::IsPaused()) return;
    const float dt = HXStage::deltaTime;
    object->Translate(Vec2(moveSpeed * dt, 0));
    float left = 0;
    float right = 0;
    if (ViewEdges(left, right)) {
        const float x = object->Position().x;
        // With the view from -320 to 320 and the default sizes, the guns fire while the row's x
        // lies between -320 and 1120. From there to 3920 the timer stands still, and past 3920 the
        // row jumps back to -740.
        if (x > left && x < right + horizontalSize) {
            shootTimer += dt;
            if (shootTimer > kShotEvery) FireAtTheNextShip();
        } else if (x > right + scrollSize * scrollFactor) {
            ComeRound(left);
        }
    }
    for (int s = 0; s < ships.Count(); ++s) StepShip(s);
    AgeExplosions();
}

void PCBackgroundAttack::FireAtTheNextShip() {
    shootTimer = Random::Float(kNextShotFrom, kNextShotTo);
    // This also keeps the modulo below from dividing by zero.
    if (ships.empty()) return;
    shipState[currentShip] = SHOT_RISING;
    if (const Ref<Object>& shot = groundProjectiles[currentShip]) {
        shot->SetLocalPosition(shipStart[currentShip] + kShotLaunch);
        shot->SetActive(true);
    }
    currentShip = (currentShip + 1) % ships.Count();
}

void PCBackgroundAttack::ComeRound(float left) {
    const Vec3 at = object->Position();
    object->SetPosition(Vec3(left - kComeBackBefore, at.y, at.z));
    // StepShip runs later in the same tick and hides the shots of ships that are WAITING again, so
    // a shot still in the air vanishes with the reset. `currentShip` is left alone, and the guns
    // carry on with the next in turn.
    for (int s = 0; s < ships.Count(); ++s) {
        if (ships[s]) ships[s]->SetLocalPosition(shipStart[s]);
        shipState[s] = WAITING;
    }
}

void PCBackgroundAttack::StepShip(int s) {
    const float dt = HXStage::deltaTime;
    const Ref<Object>& ship = ships[s];
    const Ref<Object>& shot = groundProjectiles[s];
    switch (shipState[s]) {
        case SHOT_RISING:
            if (!shot) break;
            shot->SetLocalPosition(shot->LocalPosition() + Vec3(-kShotSpeed * dt, kShotSpeed * dt, 0));
            // Height alone decides the hit, measured against the ship's start and not its present
            // place.
            if (shot->LocalPosition().y >= shipStart[s].y - kHitBelow) {
                shot->SetActive(false);
                shipState[s] = FALLING;
                shipTimer[s] = 0;
                Explosion(s);
                if (audioChannel)
                    audioChannel->PlayOneShot(sfxExplode, Settings::volumeSfx * Random::Float(kQuietest, 1));
            }
            break;
        case FALLING: {
            shipTimer[s] += dt;
            // The remainder test holds for one tick in six: with a delta of 1 the ship bursts at
            // 6, 12 and so on up to 78, after the burst of the hit itself.
            if (shipTimer[s] < kBurnsFor && Remainder(shipTimer[s], kBurstEvery) < 1) Explosion(s);
            if (!ship) break;
            const Vec3 at = ship->LocalPosition();
            // The step is taken once per frame, while its size grows with the timer: 2 at tick 10,
            // and the full 16 from tick 80 on.
            ship->SetLocalPosition(
                Vec3(at.x, at.y + std::max(-shipTimer[s] * kFallGrowth, -kFallTopSpeed), at.z));
            // GONE has no case of its own in the switch, so the ship stays down there until
            // ComeRound puts it back.
            if (ship->LocalPosition().y < kGoneBelow) shipState[s] = GONE;
            break;
        }
        case WAITING:
            if (shot) shot->SetActive(false);
            break;
        default: break;
    }
}

void PCBackgroundAttack::Explosion(int s) {
    if (!pfExplosion || !ships.HasIndex(s) || !ships[s]) return;
    // If this slot is still filled, it holds the oldest burst. It is destroyed first, because
    // overwriting the reference would put it beyond the reach of AgeExplosions.
    if (explosions[currentExplosion]) Destroy(explosions[currentExplosion]);
    const Vec3 scale = object->LocalScale();
    const Vec2 scatter = Scatter(kExplosionScatter);
    const Vec3 at = ships[s]->Position() + Vec3(scatter.x * scale.x, scatter.y * scale.y, kExplosionDepth);
    // The burst hangs on the row and not on the ship, so it drifts along with the raid but does
    // not follow the fall.
    const Ref<Object> burst =
        Instantiate(pfExplosion, {.position = at, .parent = object, .keep = Keep::WorldPose});
    burst->SetLayer(object->Layer());
    burst->SetLocalScale(1, 1, 1);
    explosions[currentExplosion] = burst;
    explodeTimer[currentExplosion] = 0;
    currentExplosion = (currentExplosion + 1) % kExplosions;
}

void PCBackgroundAttack::AgeExplosions() {
    for (int i = 0; i < kExplosions; ++i) {
        if (!explosions[i]) continue;
        explodeTimer[i] += HXStage::deltaTime;
        if (explodeTimer[i] < kExplosionLasts) continue;
        explodeTimer[i] = 0;
        Destroy(explosions[i]);
        explosions[i] = nullptr;
    }
}

}  // namespace headlong
