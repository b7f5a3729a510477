#include "game/stage_objects/bf/bf_laser_swarm.hpp"

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "game/items/projectiles/as_cannon_laser.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

DESCRIBE_CLASS(BFLaserSwarm, HXBaseObject) {
    FIELDS(shotFrequency, shotSpread, maxXRange, faction);
}

void BFLaserSwarm::CheckContent(const Node& where) const {
    HXBaseObject::CheckContent(where);
    if (shotFrequency <= 0) where.ReportAt("shotFrequency", "a swarm needs a `shotFrequency` above 0 ticks");
    if (shotSpread < 0) where.ReportAt("shotSpread", "a negative `shotSpread` is no band");
}

void BFLaserSwarm::Begin() {
    start = position;
    StageObject::Begin();
}

void BFLaserSwarm::Tick() {
    if (!HXStage::objectsRegistered) return;
    shootTimer += HXStage::deltaTime;
    if (!signed_ && shootTimer >= shotFrequency - kSignLead) SignNextLaser();
    if (shootTimer < shotFrequency) return;
    // However long the frame, one laser.
    shootTimer -= shotFrequency;
    signed_ = false;
    const float x = Min(HXCamera::stageCamera->right + kBeyondTheView, start.x + maxXRange);
    const float y = start.y + Random::Float(-shotSpread, shotSpread);
    ASCannonLaser::Fire({.at = {x, y}, .angle = angle, .faction = faction});
}

void BFLaserSwarm::SignNextLaser() {
    signed_ = true;
    // Across the whole band, since the laser's height is drawn only as it leaves; held on the view's right
    // edge as the view moves on, until the view comes to the farthest point they leave from.
    AttackWarning{.parent = object,
                  .size = {kSignWidth, 2 * (shotSpread + kSignMargin)},
                  .ticks = Max(shotFrequency - shootTimer, 0.0f) + kSignAfter,
                  .snap = false,
                  .right = true,
                  .at = Vec2(start.x + maxXRange, start.y)}
        .Show();
}

}  // namespace headlong
