/*
 * Sends one flame at a time along the nozzle's axis, at a speed and from a place that both follow
 * the sine of its turn. Tick only decides when to fire, by `shootTimer`; where the flame goes
 * comes from the shared platform clock, so nozzles with equal settings stay in step whenever each
 * began.
 */
#include "game/stage_objects/bs/bs_rotating_flamethrower.hpp"

#include <cmath>

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

DESCRIBE_CLASS(BSRotatingFlamethrower, HXBaseObject) {
    FIELDS(faction, flameAnimator, flameVelocity, rotationSpeed, rotationOffset);
}

void BSRotatingFlamethrower::CheckContent(const Node& where) const {
    StageObject::CheckContent(where);
    if (!flameAnimator) where.ReportAt("flameAnimator", "its flames need a `flameAnimator`");
}

void BSRotatingFlamethrower::Begin() {
    StageObject::Begin();
    object->SetActive(false);
}

float BSRotatingFlamethrower::Turn() const {
    // `fmod` keeps the sign of what it divides, so a turn of -30 comes out negative and is brought
    // to 330 below.
    const float turn = std::fmod(HXStage::platformTimer * rotationSpeed + rotationOffset, 360.0f);
    return turn < 0 ? turn + 360 : turn;
}

void BSRotatingFlamethrower::Tick() {
    if (CountsDown()) shootTimer += HXStage::deltaTime;
    if (shootTimer < kShotSpacing) return;
    // The excess is dropped, so a tick sends one flame at most. With ticks of 2 one leaves every 4
    // ticks, not every 3.
    shootTimer = 0;
    Fire();
}

// One carried along by something that moves it only counts while it is within reach of the view.
bool BSRotatingFlamethrower::CountsDown() const {
    if (!allowFloatPositions) return true;
    const HXCamera& camera = *HXCamera::stageCamera;
    const float y = object->Position().y;
    // Only height is tested: with a view from 0 to 200 and an `activationRange.y` of 50, it counts
    // between -50 and 250.
    return y > camera.bottom - activationRange.y && y < camera.top + activationRange.y;
}

void BSRotatingFlamethrower::Fire() {
    const float turn = Turn();
    const float theta = object->Angle();
    // The sign picks the side, the size the reach: at a turn of 30 the flame starts 8 pixels out
    // at half speed, at 270 it starts 16 out on the other side at full speed.
    const float sweep = SinDeg(turn);
    const Vec2 axis(SinDeg(theta), CosDeg(theta));
    const Ref<ProjectileBasic> flame = SpawnShot({.at = position + axis * (sweep * kMuzzle),
                                                  .velocity = axis * (sweep * flameVelocity),
                                                  .direction = direction,
                                                  .look = flameAnimator,
                                                  .ending = HXExplodeType::FIREBURST,
                                                  .owner = this,
                                                  .faction = faction,
                                                  .element = HXResources::ELEMENT_FIRE,
                                                  .attackPower = Projectile::kDefaultPower,
                                                  .destroyOnHit = true,
                                                  .ignoreTerrain = true});
    if (!flame) return;
    flame->gravityStrength = 0;
    // Depth runs from 4 at a turn of 0, through 0 at full sweep, to -4 at 180.
    flame->object->SetPosition(Vec3(flame->position, kDepth * CosDeg(turn)));
}

// Near its pole, a foe is struck from the ground.
bool BSRotatingFlamethrower::Overhead(const HXPlayer& hero) {
    constexpr float kSweep = 200;  ///< Pixels to either side of its pole.
    return Abs(position.x - hero.position.x) < kSweep && position.y > hero.position.y;
}

}  // namespace headlong
