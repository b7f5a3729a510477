/*
 * Flies a pooled missile without any collision test: each tick it ages, eases its object's angle
 * toward `targetAngle`, adds the weave and moves along the result. `ObjectCreated` resets the
 * timers and readies the smoke trail, which `SetColour` tints and `Die` gives back.
 */
#include "game/bosses/titan_armor/titan_bg_missile.hpp"

#include <cmath>

#include "engine/content/description.hpp"
#include "game/items/projectiles/smoke_trail.hpp"
#include "game/runtime/stage/stage_time.hpp"

namespace headlong {
namespace {

constexpr float kLifeTicks = 600;
constexpr float kTurnShare = 0.5f;    ///< Of the turn toward its heading made in a second.
constexpr float kWobbleShare = 3;     ///< Its weave shows at a third of its size.
constexpr float kSmokeWidth = 0.35f;  ///< Of a rocket's, so far off.

}  // namespace

DESCRIBE_CLASS(TitanBGMissile, HXBaseObject) {
    FIELDS(targetAngle, wobbleAmount, wobbleSpeed, speed);
}

void TitanBGMissile::ObjectCreated() {
    activationMode = ALWAYS_ACTIVE;
    lifeTime = kLifeTicks;
    wobbleAngle = wobbleTimer = 0;
    if (!trail) trail = SmokeTrail::Spawn(position);
    if (!trail) return;
    trail->object->SetLayer(object->Layer());
    trail->parentObject = this;
    trail->widthScale = kSmokeWidth;
    trail->position = position;
    // Cleared after it is moved, so that no smoke spans the jump from the trail's last place.
    trail->Clear();
}

void TitanBGMissile::Tick() {
    const float ticks = StageTime::deltaTime;
    lifeTime -= ticks;
    if (lifeTime <= 0) return Die();
    velocity.x = -speed;
    wobbleTimer += ticks / StageTime::kTicksPerSecond * wobbleSpeed;
    wobbleAngle = std::sin(wobbleTimer) * wobbleAmount * static_cast<float>(dir);
    // The object's angle still holds the last tick's weave, so the weave steers the missile as
    // well as tilting it.
    const float turned =
        LerpAngle(object->Angle(), targetAngle, ticks * kTurnShare / StageTime::kTicksPerSecond);
    angle = WrapAngle(turned) + wobbleAngle / kWobbleShare;
    object->SetAngle(angle);
    const float heading = direction == FACING_RIGHT ? angle : angle + 180;
    // `velocity.x` is negative, so the missile moves against `heading`: at a `speed` of 5, facing
    // right at 0 degrees, x falls by 5 a tick.
    position.x += CosDeg(heading) * velocity.x * ticks;
    position.y += SinDeg(heading) * velocity.x * ticks + velocity.y * ticks;
}

void TitanBGMissile::SetColour(Color colour) {
    if (trail) trail->SetColor(colour);
}

void TitanBGMissile::Die() {
    if (trail) {
        trail->Clear();
        trail->Despawn();
    }
    trail = nullptr;
    Despawn();
}

}  // namespace headlong
