/*
 * Moves an enemy by a formula of elapsed time and fires its shots on a tick counter. Waking fixes
 * the start of the drift, State_Active works out the offset in the view from it, and a kill hands
 * over to the shared burning fall.
 */
#include "game/shooter/cow_horn_schmup.hpp"

#include <cmath>

#include "engine/content/description.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/shooter/hx_schmup_manager.hpp"

namespace headlong {
namespace {

constexpr float kFirstShot = 30;  ///< Ticks before the count-down starts, after it comes in.
constexpr float kShotGap = 60;
constexpr float kRest = -30;
constexpr float kAimAhead = -32;  ///< It aims this far to its left, on the view's middle line.
constexpr float kShotSpeed = 3;

constexpr HXSchmupEnemy::DeathFall kFall{.interval = 10, .scalesApart = true, .crystals = false};

}  // namespace

Vec2 DriftAt(Vec2 start, Vec2 speed, Vec2 wiggle, Vec2 wiggleSpeed, float time) {
    return start + speed * time +
           Vec2(std::sin(time * wiggleSpeed.x) * wiggle.x, std::sin(time * wiggleSpeed.y) * wiggle.y);
}

DESCRIBE_CLASS(CowHornSchmup, HXSchmupEnemy) {
    FIELDS(speed, wiggle, wiggleSpeed);
}

void CowHornSchmup::Begin() {
    state = &HXSchmupEnemy::State_Idle;
    StageObject::Begin();
}

void CowHornSchmup::ActivationEffects() {
    state = &CowHornSchmup::State_Active;
    shootTimer = kFirstShot;
    SetInitialPosition();
    // Taken after SetInitialPosition, which may move it; otherwise the first active frame would
    // snap it back to the old place.
    startPosition = screenPosition;
}

void CowHornSchmup::State_Active() {
    timer += Seconds();
    screenPosition = DriftAt(startPosition, speed, wiggle, wiggleSpeed, timer);
    CheckOutOfBounds();

    shootTimer += HXStage::deltaTime;
    if (shootTimer <= kShotGap) return;
    // From -30 the counter needs more than 90 ticks to pass 60, while the first shot, from 30,
    // needs just over 30. The reset comes before the checks, so a shot that cannot be fired is
    // skipped, not saved up.
    shootTimer = kRest;
    const Ref<HXSchmupManager> segment = HXSchmupManager::current;
    if (!segment) return;
    const Vec2 at(object->Position());
    segment->ShootAtPoint(at, {at.x + kAimAhead, segment->ProxyPosition().y}, kShotSpeed);
}

void CowHornSchmup::Killed() {
    HXSchmupEnemy::Killed();
    ReleaseCrystal();
    // FallBurning counts its blasts with this same timer, so a leftover shot count would bring the
    // first blast early.
    shootTimer = 0;
    if (const Ref<HXSchmupManager> segment = HXSchmupManager::current)
        segment->ShootAtPlayer(Vec2(object->Position()), kShotSpeed);
}

void CowHornSchmup::State_Death() {
    FallBurning(kFall, shootTimer);
}

}  // namespace headlong
