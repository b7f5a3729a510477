/*
 * Runs a volley as a small state machine: `FireMissiles` fixes the centre and the kind of shot
 * once, then `State_Firing` places a shot whenever `fireTimer` runs out, stepping `fireIndex`
 * until it reaches `missileNum`. Later movement of the hero shifts the height at which shots
 * start, but not the row's x. Each tick also follows the tunnel boss, whose wish to hold the
 * barrage becomes `cantFire`; that flag blocks new volleys and ends a running one.
 */
#include "game/bosses/titan_armor/missile_rain.hpp"

#include <cmath>

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/physics/casts.hpp"
#include "game/bosses/titan_armor/titan_homing_missile.hpp"
#include "game/bosses/titan_armor/tunnel_boss.hpp"
#include "game/items/projectiles/projectile_rocket.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

// With no hero the volley is centred here; at the default `minXForHoming` of 0 that makes it a
// rocket volley, whose shots `SpawnWarningAtTerrainLevel` then drops.
constexpr float kNoPlayerX = -2000;
constexpr float kGroundSearch = 2000;  ///< Pixels below a rocket's start within which it needs ground.
constexpr float kClearance = 16;       ///< Of a shot's start from terrain.
constexpr float kRocketFall = 8;       ///< Pixels per tick.
constexpr Vec2 kSignSize{64, 64};
constexpr float kSignTicks = 100;
// At a `fireInterval` of 20 the waits after the first four homing shots are 120, 60, 40 and 30
// ticks.
constexpr float kHomingCadence = 6;  ///< The n-th homing shot waits this many rocket intervals over n.

}  // namespace

DESCRIBE_CLASS(MissileRain, Component) {
    FIELDS(spawnOffset, spawnOffsetHoming, ySpawnHeight, missileNum, missileInterval, terrainMask,
           fireInterval, projectileAnimator, sfxRocketHit, fireTimer, targetTunnelDriver, sfxTargetBlip,
           minXForHoming, safeZones);
    EVENTS(FireMissiles);
}

void MissileRain::CheckContent(const Node& where) const {
    if (missileNum < 1 || missileNum != std::floor(missileNum))
        where.ReportAt("missileNum", "`missileNum` counts the shots of a volley: a whole number, at least 1");
    if (fireInterval <= 0) where.ReportAt("fireInterval", "`fireInterval` must be above 0 ticks");
    if (terrainMask == 0)
        where.ReportAt("terrainMask", "with no `terrainMask` no rocket finds ground to fall on");
    for (const HXHitBox& zone : safeZones) {
        if (zone.left >= zone.right || zone.bottom >= zone.top)
            where.ReportAt("safeZones",
                           "a safe zone runs from its left to its right and its bottom to its top");
    }
}

void MissileRain::Begin() {
    LookForTunnelDriver();
    state = &MissileRain::State_Idle;
}

void MissileRain::Tick() {
    // The state runs before the boss is asked, so a change of `cantFire` reaches `State_Firing` on
    // the next tick.
    if (!HXStage::IsPaused()) state.Run(*this);
    // A boss that is gone or switched off must not leave `cantFire` set, so the flag is cleared
    // before another boss is sought.
    if (!tunnelDriverObj || !tunnelDriverObj->IsActiveAndEnabled()) {
        tunnelDriverObj = nullptr;
        cantFire = false;
        LookForTunnelDriver();
    }
    if (const auto* boss = dynamic_cast<const TunnelBoss*>(tunnelDriverObj.Get()))
        cantFire = boss->HoldsTheBarrage();
}

void MissileRain::LookForTunnelDriver() {
    TunnelBoss::ForEach([this](HXBaseEnemy& boss, TunnelBoss&) { tunnelDriverObj = &boss; });
}

bool MissileRain::FindPlayer() {
    if (!targetPlayer && HXStage::currentStage) targetPlayer = HXStage::currentStage->GetPlayerInstance();
    return static_cast<bool>(targetPlayer);
}

void MissileRain::SetTarget() {
    targetX = FindPlayer() ? targetPlayer->position.x : kNoPlayerX;
}

// Whatever calls the barrage, a tunnel boss that holds it holds it.
void MissileRain::FireMissiles() {
    // A call during a volley is ignored, so the centre and kind chosen at its start stand until it
    // ends.
    if (state == &MissileRain::State_Firing || cantFire) return;
    SetTarget();
    homing = targetX > minXForHoming;
    state = &MissileRain::State_Firing;
}

bool MissileRain::IsPlayerInSafeZone() {
    if (!FindPlayer()) return false;
    const Vec2 at = targetPlayer->position;
    for (const HXHitBox& zone : safeZones) {
        if (zone.left < at.x && at.x < zone.right && zone.bottom < at.y && at.y < zone.top) return true;
    }
    return false;
}

void MissileRain::State_Firing() {
    // A tunnel boss that takes up the fight holds the rest of a volley too.
    if (cantFire) {
        fireIndex = 0;
        state = &MissileRain::State_Idle;
        return;
    }
    fireTimer -= StageTime::deltaTime;
    if (fireTimer > 0) return;
    // The row reaches one step further left of its centre than right: 12 shots at 64 pixels run
    // from `targetX` - 384 to `targetX` + 320.
    const float x =
        targetX - missileNum * missileInterval / 2 + missileInterval * static_cast<float>(fireIndex);
    fireTimer = fireInterval;
    if (!homing) {
        SpawnWarningAtTerrainLevel(x);
    } else if (!targetTunnelDriver) {
        // Both missiles share a start, but each draws its own aim offset, so they part in flight.
        SpawnHomingMissile(x, false);
        SpawnHomingMissile(x, false);
    } else {
        // Even shots send a missile at the boss as well as one at the hero: a volley of 12 sends
        // up to 6 at the boss and 12 at the hero.
        if (fireIndex % 2 == 0) SpawnHomingMissile(x, true);
        SpawnHomingMissile(x, false);
    }
    ++fireIndex;
    // Counted up first, `fireIndex` is at least 1 here, so this never divides by zero.
    if (homing) fireTimer = fireInterval * kHomingCadence / static_cast<float>(fireIndex);
    // At least: a volley whose count is changed while it flies, or is not whole, still ends.
    if (static_cast<float>(fireIndex) >= missileNum) {
        fireIndex = 0;
        state = &MissileRain::State_Idle;
    }
}

void MissileRain::SpawnWarningAtTerrainLevel(float x) {
    if (!FindPlayer()) return;
    const Vec2 at(x, targetPlayer->position.y + spawnOffset);
    // The ray starts `spawnOffset` above the hero: at 1000, ground up to 1000 pixels below the
    // hero counts. Over a pit no rocket comes, yet the shot is counted, which leaves a gap in the
    // row.
    if (!Physics::RayCast(at, {0, -1}, kGroundSearch, terrainMask)) return;
    if (HXCollision::CheckTerrainCircle(at, targetPlayer->collisionLayer, kClearance)) return;
    const Ref<ProjectileRocket> rocket = ProjectileRocket::Spawn(at);
    if (!rocket) return;
    rocket->velocity = {0, -kRocketFall};
    rocket->angle = 90;
    // Mirrored, the rocket's heading of 90 degrees points down, the way that it falls.
    rocket->direction = FACING_LEFT;
    rocket->explodeType = HXExplodeType::EXPLOSION;
    rocket->sfxExplode = sfxRocketHit;
    rocket->activationMode = ALWAYS_ACTIVE;
    rocket->SetLook(projectileAnimator);
    rocket->rocketType = HXRocketType::NORMAL;
    rocket->dropGravity = 0;
    rocket->addSmokeTrail = true;
    rocket->destroyOnPlatforms = true;
    AttackWarning{
        .parent = rocket->object, .size = kSignSize, .ticks = kSignTicks, .top = true, .bottom = true}
        .Show();
}

void MissileRain::SpawnHomingMissile(float x, bool tunnelDriver) {
    if (!FindPlayer()) return;
    // Without a boss the height and the mark fall back on the hero, so `reference` is never null
    // below.
    const bool atTheBoss = tunnelDriver && tunnelDriverObj;
    const Ref<HXBaseObject> reference = atTheBoss ? Ref<HXBaseObject>(tunnelDriverObj) : targetPlayer;
    const Vec2 at(x, reference->position.y + spawnOffsetHoming);
    if (HXCollision::CheckTerrainCircle(at, targetPlayer->collisionLayer, kClearance)) return;
    const Vec2 offset = TitanHomingMissile::GetTargetOffset();
    LaunchHomingMissile({.at = at,
                         .target = tunnelDriver ? Ref<HXBaseObject>(tunnelDriverObj) : targetPlayer,
                         .targetOffset = tunnelDriver ? offset / 2.0f : offset,
                         .tunnelDriver = tunnelDriver,
                         .reticleOn = reference});
    HXAudio::PlayStaticSfx(sfxTargetBlip);
}

}  // namespace headlong
