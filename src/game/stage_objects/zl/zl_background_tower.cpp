#include "game/stage_objects/zl/zl_background_tower.hpp"

#include <cmath>

#include "engine/content/description.hpp"
#include "engine/scene/object.hpp"
#include "game/runtime/stage/stage_time.hpp"

namespace headlong {
namespace {

constexpr float kPhaseRate = 2;  ///< Degrees per tick.
constexpr float kPhaseEnd = 300;
constexpr float kDrop = 480;
constexpr float kRise = 320;
constexpr float kNearZero = 0.001f;  ///< Radians, within which sin t / t is taken as 1.

}  // namespace

DESCRIBE_CLASS(ZLBackgroundTower, Component) {
    FIELDS(step);
}

void ZLBackgroundTower::Begin() {
    startY = object->LocalPosition().y;
}

// The car's height follows cos(sin t / t): high round phase 0, low at either end of the cycle.
float ZLBackgroundTower::HeightAt(float phase) {
    const float t = phase * kDegToRad;
    const float ratio = std::abs(t) < kNearZero ? 1 : std::sin(t) / t;
    return kRise - kDrop * std::cos(ratio);
}

void ZLBackgroundTower::Tick() {
    if (StageTime::state != HXStageState::STATE_RUNNING) return;
    step += kPhaseRate * StageTime::deltaTime;
    if (step > kPhaseEnd) step -= 2 * kPhaseEnd;
    const Vec3 at = object->LocalPosition();
    object->SetLocalPosition(at.x, startY + HeightAt(step), at.z);
}

}  // namespace headlong
