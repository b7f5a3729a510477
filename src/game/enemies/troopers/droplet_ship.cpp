/*
 * A flying carrier runs as a chain of states: hidden wait, flight in, an optional water draw,
 * trooper drops, then quiet legs and attack passes in turn. The living states move target, and
 * Tick then sets position to it plus a hover, so a state that wrote position alone would be
 * overruled. start stays the fixed point from which the trigger box and the ends of the legs are
 * measured. genericTimer is shared by the drops, the bubbles and the sinking, and is set back on
 * the way into the first two.
 */
#include "game/enemies/troopers/droplet_ship.hpp"

#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "game/enemies/troopers/aqua_trooper.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/effects/scatter.hpp"
#include "game/items/effects/shade.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/lighting/water/hx_water_surface.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kCruiseSpin = 5;  ///< Degrees per tick of the turbines.
constexpr float kBusySpin = 12;
constexpr float kTurbineReach = 72;
constexpr float kHoverRate = 2;
constexpr float kHoverHeight = 8;
// Matches the default startOffset of {-1200, 300}: 100 ticks cover both 1200 across and 300 down.
constexpr Vec2 kFlyIn{12, -3};
constexpr float kDropDrift = 6;
constexpr float kLegSpeed = 8;
constexpr float kLegAcceleration = 0.5f;
constexpr float kWaveRise = 10;
constexpr float kBubblesBelowShip = 64;
constexpr Vec2 kWarningBox{64, 64};
constexpr float kFlyInWarning = 120;
constexpr float kSinkGravity = 0.15f;
constexpr float kBlastEvery = 8;
constexpr float kSinkTicks = 80;
constexpr float kBlastScatter = 64;
constexpr float kShake = 10;

}  // namespace

DESCRIBE_CLASS(DropletShip, EnemyBase) {
    FIELDS(engageRange, startOffset, flightPath, flightSpeed, doNotAttack, targetWaterSurface,
           projectileAnimator, troopersToSpawn, hasCustomActModeForSpawns, customActModeForSpawns,
           hasCustomActRangeForSpawns, customActRangeForSpawns, body, turbines, waterWave, bubbles, sfxFlyIn,
           sfxFlyOut, sfxWaterAbsorb, sfxSpawnTrooper, sfxProjectileHit);
}

void DropletShip::Begin() {
    start = Vec2(object->Position());
    // It waits halfway out, 600 to the left and 150 up by default, and moves to the full offset
    // when a hero sets it off.
    target = start + startOffset * 0.5f;
    RegularEnemy::Begin();
    // A ship that does not interact is scenery: its body stays shown, and State_Static just turns
    // the turbines.
    if (interactWithObjects) {
        if (body) body->SetActive(false);
    } else {
        state = &DropletShip::State_Static;
    }
}

// The state runs first, so the turbines and the hover use the angle and target it has just set.
void DropletShip::Tick() {
    EnemyBase::Tick();
    const int n = turbines.Count();
    for (int i = 0; i < n; ++i) {
        if (!turbines[i]) continue;
        const float a = turbineAngle + 360.0f / static_cast<float>(n) * static_cast<float>(i);
        // A turbine circles seen edge-on: at 90 degrees it is in the middle, at half size and z 2,
        // and at 270 at full size and z -2.
        const float size = 0.75f - 0.25f * SinDeg(a);
        turbines[i]->SetLocalPosition(kTurbineReach * CosDeg(a), turbines[i]->LocalPosition().y,
                                      2 * SinDeg(a));
        turbines[i]->SetLocalScale(Vec3(size, size, 1));
    }
    if (turbineAngle >= 360) turbineAngle -= 360;
    // The sinking ship moves position itself, which the hover would undo, and scenery stays where
    // it was placed.
    if (state != &EnemyBase::State_Death && state != &DropletShip::State_Static) {
        hoverAngle += kHoverRate * HXStage::deltaTime;
        if (hoverAngle >= 360) hoverAngle -= 360;
        position = target + Vec2(0, kHoverHeight * SinDeg(hoverAngle));
    }
}

void DropletShip::SpinTurbines(float rate) {
    turbineAngle += rate * HXStage::deltaTime;
}

void DropletShip::State_Static() {
    SpinTurbines(kCruiseSpin);
}

void DropletShip::State_Default() {
    const Ref<HXPlayer> player = HXStage::FindNearestPlayer(*this, 100000);
    if (!player) return;
    const Vec2 p = player->position;
    // The box is fixed to start, not to the waiting ship. The comparisons are strict, so a hero on
    // the edge is outside and a box without width or height never triggers.
    if (!(start.x + engageRange.left < p.x && p.x < start.x + engageRange.right &&
          start.y + engageRange.bottom < p.y && p.y < start.y + engageRange.top))
        return;
    target = start + startOffset;
    position = target;
    // The object is moved before the body is shown, so it does not appear at the waiting place.
    object->SetPosition(position);
    if (body) body->SetActive(true);
    velocity.x = kLegSpeed;
    state = &DropletShip::State_FlyIn;
    AttackWarning{.parent = object,
                  .size = kWarningBox,
                  .ticks = kFlyInWarning,
                  .left = true,
                  .right = true,
                  .top = true}
        .Show();
    HXAudio::PlaySfx(sfxFlyIn);
}

void DropletShip::State_FlyIn() {
    SpinTurbines(kCruiseSpin);
    target += kFlyIn * HXStage::deltaTime;
    // Just x decides the arrival, then target snaps to start in both axes. startOffset.x has to be
    // negative: from the right of start the flight would end on its first tick.
    if (target.x >= start.x) {
        target = start;
        // Out of range it would otherwise stop in mid-sequence; later states put XY_RANGE back.
        activationMode = ALWAYS_ACTIVE;
        if (targetWaterSurface) {
            StartWaterDraw();
            state = &DropletShip::State_WaterAbsorb;
        } else {
            TrooperStateCheck();
        }
    }
    InteractWithObjects();
}

// Needs a targetWaterSurface; both callers test for it first.
void DropletShip::StartWaterDraw() {
    targetWaterSurface->CreateSplash(position.x, 60, true);
    if (waterWave) {
        // The column is kept out of sight until the ship first draws water, and hangs under it from then on.
        waterWave->SetActive(true);
        const float surface = targetWaterSurface->object->Position().y;
        const float b = !bubbles.empty() && bubbles[0] ? bubbles[0]->LocalPosition().y : 0;
        const float bottom = HXCamera::stageCamera->View().min.y;
        // The first term puts the first bubble on the surface: with the ship at 500, the surface
        // at 100 and b at -40, it is 100 - 500 + 40 = -360, which takes 36 ticks to rise to 0.
        waterWave->SetLocalPosition(0, Max(surface - position.y - b, bottom - b), 0);
    }
    HXAudio::PlaySfx(sfxWaterAbsorb);
}

void DropletShip::State_WaterAbsorb() {
    SpinTurbines(kBusySpin);
    // Without a waterWave there is nothing to wait for, and the draw ends on its first tick.
    bool risen = true;
    if (waterWave) {
        Vec3 at = waterWave->LocalPosition();
        at.y += kWaveRise * HXStage::deltaTime;
        waterWave->SetLocalPosition(at);
        risen = at.y >= 0;
    }
    const float surface = targetWaterSurface ? targetWaterSurface->object->Position().y : position.y;
    for (const Ref<Object>& bubble : bubbles) {
        if (!bubble) continue;
        const float y = bubble->Position().y;
        // Bubbles show just between the surface and 64 under the ship: 100 to 436 for a ship at
        // 500. Without a surface the two bounds exclude each other, and all are hidden.
        bubble->SetActive(y > surface && y < position.y - kBubblesBelowShip);
    }
    if (risen) {
        activationMode = XY_RANGE;
        TrooperStateCheck();
    }
    InteractWithObjects();
}

// One trooper left in the list is enough for a drop. Dropped entries are emptied, so after later
// water draws this goes straight to the bubbles.
void DropletShip::TrooperStateCheck() {
    genericTimer = 0;
    for (const Ref<AquaTrooper>& trooper : troopersToSpawn) {
        if (!trooper) continue;
        state = &DropletShip::State_SpawnTrooper;
        splashes = Array<SpawnRef<Splash>>(2);
        return;
    }
    state = &DropletShip::State_BubbleWave;
}

void DropletShip::State_SpawnTrooper() {
    const float t = HXStage::deltaTime;
    const int n = troopersToSpawn.Count();
    SpinTurbines(kBusySpin);
    target.x += kDropDrift * t;
    for (const SpawnRef<Splash>& splash : splashes) {
        // The splashes drift with the ship, to stay under the hatch.
        if (splash) splash->position.x += kDropDrift * t;
    }
    // Trooper i falls once the timer passes 30 * i, and the ship waits one interval more: three
    // fall just after 0, 30 and 60, and it leaves at 120. An empty entry still takes up its
    // interval.
    if (genericTimer < static_cast<float>(n + 1) * kDropEvery) {
        genericTimer += t;
        for (int i = 0; i < n; ++i) {
            if (!troopersToSpawn[i] || genericTimer <= kDropEvery * static_cast<float>(i)) continue;
            DropTrooper(*troopersToSpawn[i]);
            troopersToSpawn[i] = nullptr;
        }
    } else {
        activationMode = XY_RANGE;
        state = &DropletShip::State_FlyForward;
    }
    InteractWithObjects();
}

void DropletShip::DropTrooper(AquaTrooper& trooper) {
    const Vec2 hatch = position - Vec2(0, kHatch);
    if (const Ref<Splash> splash = Splash::Spawn(hatch)) {
        splash->angle = 180;
        splashes[currentSplash] = splash;
    }
    // The two slots are used in turn, so the ship carries along the latest two splashes and lets
    // go of older ones.
    currentSplash = (currentSplash + 1) % splashes.Count();
    // Read before SetActive, as afterwards it would be true either way and OnActivation would be
    // skipped.
    const bool wasActive = trooper.object->IsActiveInScene();
    trooper.object->SetActive(true);
    if (!wasActive) trooper.OnActivation();
    // Taken off the ship first, so that it no longer moves with it.
    trooper.object->SetParent(nullptr);
    trooper.position = hatch;
    trooper.object->SetPosition(hatch);
    trooper.Action_SpawnFromShip();
    trooper.activationMode = XY_RANGE;
    HXAudio::PlaySfx(sfxSpawnTrooper);
}

float DropletShip::Climb() const {
    // Keeps the slope of the path at leg speed: {400, 100} gives 0.25 * 8 = 2 pixels per tick. The
    // test for zero guards the division.
    return flightPath.x == 0 ? 0 : Abs(flightPath.y / flightPath.x) * kLegSpeed;
}

// velocity.x carries over from leg to leg, so a turn is a glide: from 8 to the right it takes 16
// ticks and 68 pixels to stop before it heads left. flightPath.x must not be zero, as no end is
// ever reported then.
bool DropletShip::FlyAlong(float limit) {
    const float t = HXStage::deltaTime;
    target.x += velocity.x * t;
    if (flightPath.x > 0) {
        velocity.x = Min(velocity.x + kLegAcceleration * t, limit);
        return target.x >= start.x + flightPath.x;
    }
    if (flightPath.x < 0) {
        velocity.x = Max(velocity.x - kLegAcceleration * t, -limit);
        return target.x <= start.x + flightPath.x;
    }
    return false;
}

void DropletShip::State_FlyForward() {
    const float t = HXStage::deltaTime;
    SpinTurbines(kCruiseSpin);
    if (flightPath.y > 0 && target.y < start.y + flightPath.y) target.y += Climb() * t;
    if (flightPath.y < 0 && target.y > start.y + flightPath.y) target.y -= Climb() * t;
    if (FlyAlong(kLegSpeed)) {
        if (doNotAttack) {
            HXStage::DestroyStageObject(this);
            // The ship has been given up here, so it must not go on to InteractWithObjects.
            return;
        }
        // The turned path is still measured from start, so {400, 0} makes the ship shuttle between
        // 400 right and 400 left of it, 800 pixels a leg after the first.
        flightPath = -flightPath;
        if (targetWaterSurface) {
            StartWaterDraw();
            state = &DropletShip::State_WaterAbsorb;
        } else {
            genericTimer = 0;
            activationMode = ALWAYS_ACTIVE;
            if (const Ref<Warning> warning = AttackWarning{.parent = object,
                                                           .size = kWarningBox,
                                                           .ticks = Abs(flightPath.x / flightSpeed) * 3,
                                                           .left = true,
                                                           .right = true,
                                                           .top = true}
                                                 .Show())
                warning->parentOffset = {0, -96};
            state = &DropletShip::State_BubbleWave;
        }
    }
    InteractWithObjects();
}

void DropletShip::State_BubbleWave() {
    const float t = HXStage::deltaTime;
    SpinTurbines(kBusySpin);
    genericTimer += t;
    const Vec2 hatch = position - Vec2(0, kHatch);
    if (bubbleDelay < kBubblesAPass) {
        // One bubble per whole tick, with the fraction kept: a step of 2.5 drops two and leaves
        // 0.5. The loop also stops at the 16th, and the time left over counts towards the first
        // shot.
        while (genericTimer >= 1 && bubbleDelay < kBubblesAPass) {
            genericTimer -= 1;
            if (const Ref<Bubble> bubble = Bubble::Spawn(hatch)) {
                bubble->ySpeed = Random::Float(-4, -2);
                bubble->xSpeed = Random::Float(-2, 2);
                bubble->duration = Random::Float(30, 40);
            }
            // Counted even when no bubble could be spawned, so the shots still begin on time.
            bubbleDelay += 1;
        }
    } else {
        while (genericTimer >= kShotEvery) {
            genericTimer -= kShotEvery;
            FireWaterShot();
        }
    }
    if (flightPath.y > 0) target.y += Climb() * t;
    if (flightPath.y < 0) target.y -= Climb() * t;
    if (FlyAlong(flightSpeed)) {
        flightPath = -flightPath;
        bubbleDelay = 0;
        activationMode = XY_RANGE;
        state = &DropletShip::State_FlyForward;
    }
    InteractWithObjects();
}

void DropletShip::FireWaterShot() {
    SpawnShot({.at = position - Vec2(0, kHatch),
               .velocity = {0, -2.5f},
               .direction = direction,
               .look = projectileAnimator,
               .ending = HXExplodeType::WATERBURST,
               .sfxExplode = sfxProjectileHit,
               .owner = this,
               .faction = faction,
               .element = HXResources::ELEMENT_WATER});
}

void DropletShip::OnHit(DamageResult result) {
    // State_WaterAbsorb no longer runs to move the column, so it is hidden at once.
    if (result == KILLED && waterWave) waterWave->SetActive(false);
}

void DropletShip::DeathStep() {
    const float t = HXStage::deltaTime;
    velocity.y -= kSinkGravity * t;
    // Sideways speed is kept, so the wreck slides on as it falls, at half its velocity.
    position += velocity * 0.5f * t;
    explodeTimer += t;
    if (explodeTimer > kBlastEvery) {
        // The random restart spaces the blasts unevenly, about 7 to 10 ticks apart.
        explodeTimer = Random::Float(-2, 1);
        flashTime = 4;
        Explosion::Spawn(Vec2(object->Position()) + Scatter(kBlastScatter));
        HXAudio::PlayStaticSfx(sfxExplode);
        HXCamera::Shake(kShake);
    }
    genericTimer += t;
    if (genericTimer <= kSinkTicks) return;
    BreakApart();
    Shade::Spawn(position + Vec2(-24, 0));
    Shade::Spawn(position + Vec2(24, 0));
    Shade::Spawn(position + Vec2(0, 40));
    Explosion::Spawn(position);
    HXStage::DestroyStageObject(this);
    HXAudio::PlaySfx(sfxExplode);
}

}  // namespace headlong
