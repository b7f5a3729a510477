/*
 * Runs a drifting mine from its activation, or from being laid by another object, to the burst
 * that ends it. `State_Active` places it from its start and elapsed time, and measures the ship's
 * distance both to pulse the glow and to set off `Explode(false)`. A kill goes through `Killed`,
 * which enters the empty death state and calls `Explode(true)` for the stronger burst. Both kinds
 * of burst aim from `RingTurn`, so they share the opening toward the ship. Distances and shots use
 * world positions, while the drift is kept in view coordinates.
 */
#include "game/shooter/schmup_mine.hpp"

#include <cmath>
#include <optional>

#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/effects/scatter.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/shooter/cow_horn_schmup.hpp"
#include "game/shooter/hx_schmup_manager.hpp"
#include "game/shooter/player_ship.hpp"

namespace headlong {
namespace {

constexpr float kPulseRate = 5;  ///< Radians per second.
/// With the ship this near it throbs fast and swells, so that a pilot sees it is about to burst.
constexpr float kArmedReach = 2 * SchmupMine::kBurstReach;
constexpr float kArmedPulseRate = 30;
constexpr float kArmedSwell = 1.4f;
constexpr float kBlastScatter = 24;
constexpr int kRing = 8;
/// Degrees of the opening that a ring leaves toward the ship, its bullets spread evenly round the rest: a
/// pilot who holds still at a burst is missed, and one who shoots a mine from straight ahead gets no bullet
/// straight back.
constexpr float kRingOpening = 90;
// Eight bullets have seven gaps between them, so the 270 degrees outside the opening are cut into
// steps of about 38.6.
constexpr float kRingStep = (360 - kRingOpening) / (kRing - 1);
constexpr float kSecondRingSpeed = 2;
constexpr float kShotDownInvincibility = 20;

}  // namespace

DESCRIBE_CLASS(SchmupMine, HXSchmupEnemy) {
    FIELDS(speed, wiggle, wiggleSpeed, sfxKO2, glow1, glow2, projectileAnimator, projectileSpeed,
           disableHorizCheck);
}

void SchmupMine::CheckContent(const Node& where) const {
    HXSchmupEnemy::CheckContent(where);
    if (object && (object->ChildCount() == 0 || !object->Child(0)->Get<SpriteRenderer>()))
        where.Report("the mine's first child is its glow, a sprite");
}

Ref<SchmupMine> SchmupMine::Lay(const Laying& laying) {
    const Ref<HXSchmupManager> segment = HXSchmupManager::current;
    if (!segment) return nullptr;
    const Ref<SchmupMine> mine = Spawn(laying.at);
    if (!mine) return nullptr;
    // Set before activation, because `ActivationEffects` reads the flag to leave out the placing
    // and the warning, and clears it for the next use.
    mine->spawned = true;
    mine->screenActivationMode = laying.side;
    mine->ActivateEnemy();
    // The world place less the view's place: with the view at x 1000, a mine laid at 1384 starts
    // at 384 in the view.
    mine->screenPosition = mine->startPosition = laying.at - segment->ProxyPosition();
    mine->position = laying.at;
    mine->speed = laying.speed;
    mine->wiggle = laying.wiggle;
    mine->wiggleSpeed = laying.wiggleSpeed;
    return mine;
}

void SchmupMine::Begin() {
    state = &HXSchmupEnemy::State_Idle;
    // Relies on the child that `CheckContent` asks for; a child without a sprite leaves `glow`
    // empty, which `Pulse` allows for.
    glow = object->Child(0)->Get<SpriteRenderer>();
    StageObject::Begin();
}

// A mine from the pool starts afresh, whatever its last use left.
void SchmupMine::ObjectCreated() {
    HXSchmupEnemy::ObjectCreated();
    state = &HXSchmupEnemy::State_Idle;
    animTimer = 0;
}

void SchmupMine::ActivationEffects() {
    state = &SchmupMine::State_Active;
    if (std::exchange(spawned, false)) return;
    SetInitialPosition();
    startPosition = screenPosition;
    ShowWarning();
}

void SchmupMine::State_Active() {
    timer += Seconds();
    // Worked out from the start and the whole time since, so a change made to `screenPosition`
    // alone is lost on the next tick.
    screenPosition = DriftAt(startPosition, speed, wiggle, wiggleSpeed, timer);
    if (disableHorizCheck) {
        CheckOutOfBoundsVert();
    } else {
        CheckOutOfBounds();
    }

    // Without a ship the distance is empty, and the mine neither arms nor bursts. Otherwise it
    // arms under 128 pixels and bursts under 64.
    const std::optional<float> apart = FromShip();
    Pulse(apart && *apart < kArmedReach);
    if (apart && *apart < kBurstReach) Explode(false);
}

std::optional<float> SchmupMine::FromShip() const {
    const Ref<HXSchmupManager> segment = HXSchmupManager::current;
    if (!segment || !segment->player) return std::nullopt;
    return Distance(Vec2(object->Position()), Vec2(segment->player->object->Position()));
}

float SchmupMine::RingTurn() const {
    const Ref<HXSchmupManager> segment = HXSchmupManager::current;
    if (!segment || !segment->player) return 0;
    const Vec2 toShip = Vec2(segment->player->object->Position()) - Vec2(object->Position());
    // Half the opening past the ship's bearing: with the ship at 180 degrees the ring runs from
    // 225 through 270 more to 495, which is 135, so 45 degrees stay free on both sides.
    return AngleOf(toShip) + kRingOpening / 2;
}

void SchmupMine::Pulse(bool armed) {
    animTimer += Seconds();
    // The sine is brought from -1..1 to 0..1, which mixes the colours and sets the size: 0.5 to 1
    // at rest, 0.7 to 1.4 when armed.
    const float e = (std::sin((armed ? kArmedPulseRate : kPulseRate) * animTimer) + 1) / 2;
    if (!glow) return;
    glow->color = Lerp(glow1, glow2, e);
    const float size = (0.5f + 0.5f * e) * (armed ? kArmedSwell : 1.0f);
    glow->object->SetLocalScale(size, size, 1);
}

void SchmupMine::Killed() {
    if (sfxKO.Count() > 0) HXAudio::PlaySfx(sfxKO[0]);
    // `Explode` does not touch the state, so the move to the death state, which ends the drift and
    // the check for the ship, is made here.
    state = &SchmupMine::State_Death;
    Explode(true);
    if (const Ref<HXSchmupManager> segment = HXSchmupManager::current) {
        segment->EnemyDied();
        segment->RemoveThis(*this);
    }
    timer = 0;
    ResetSensorsDebugCollision();
    activationMode = NEVER_ACTIVE;
    invincibility = kShotDownInvincibility;
}

void SchmupMine::Explode(bool shot) {
    Explosion::Spawn(position + Scatter(kBlastScatter));
    if (sfxKO.Count() > 0) HXAudio::PlaySfx(sfxKO[0]);
    const Ref<HXSchmupManager> segment = HXSchmupManager::current;
    // One bearing serves the whole burst, so the second ring of a shot mine flies along the same
    // lines and keeps the same opening.
    const float turn = RingTurn();
    for (int i = 0; i < kRing; ++i) {
        const float aim = turn + kRingStep * static_cast<float>(i);
        const Ref<ProjectileBasic> bullet = SpawnBulletAtAngle(aim);
        if (!shot) continue;
        // Set off by a shot, its bullets hurt anyone, other enemies too.
        if (bullet) bullet->faction = "ALL";
        if (segment) segment->ShootAtAngle(Vec2(object->Position()), kSecondRingSpeed, aim);
    }
    if (shot) ReleaseCrystal();
    activationMode = NEVER_ACTIVE;
}

// One bullet of the ring, carrying the mine's own faction until `Explode` changes it. Without a
// segment there is no camera proxy for it to ride, and the result is empty.
Ref<ProjectileBasic> SchmupMine::SpawnBulletAtAngle(float aim) {
    const Ref<HXSchmupManager> segment = HXSchmupManager::current;
    if (!segment) return nullptr;
    return SpawnShot({.at = Vec2(object->Position()),
                      .velocity = Direction(aim) * projectileSpeed,
                      .direction = direction,
                      .angle = aim,
                      .look = projectileAnimator,
                      .ending = HXExplodeType::SMOKEBLAST,
                      .sfxExplode = sfxKO2,
                      .rides = segment->cameraProxyRef,
                      .faction = faction,
                      .attackPower = Projectile::kDefaultPower,
                      .destroyOnHit = true,
                      .ignoreTerrain = false});
}

}  // namespace headlong
