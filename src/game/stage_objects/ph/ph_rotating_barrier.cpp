/*
 * Turns a barrier at a growing speed towards targetAngle, which others may move at any time, even
 * during a turn. The way round follows from comparing the plain numbers, not from the shorter arc.
 */
#include "game/stage_objects/ph/ph_rotating_barrier.hpp"

#include <algorithm>

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/scene/world.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

DESCRIBE_CLASS(PHRotatingBarrier, HXBaseObject) {
    FIELDS(rotationSpeed, acceleration, sfxStop);
}

void PHRotatingBarrier::CheckContent(const Node& where) const {
    if (acceleration <= 0)
        where.ReportAt("acceleration", "a rotating barrier needs an acceleration above 0, or it never turns");
}

void PHRotatingBarrier::Begin() {
    useRotation = true;
    angle = object->Angle();
    targetAngle = angle;
    StageObject::Begin();
}

void PHRotatingBarrier::Tick() {
    if (!StageTime::objectsRegistered || HXStage::IsPaused() || !Turning()) return;
    const float t = HXStage::deltaTime;
    currentSpeed = std::min(currentSpeed + acceleration * t, rotationSpeed);
    angle = angle < targetAngle ? std::min(angle + currentSpeed * t, targetAngle)
                                : std::max(angle - currentSpeed * t, targetAngle);
    // The step above is clamped to the target, so the two become exactly equal and this runs once
    // per turn.
    if (!Turning()) Arrive();
}

void PHRotatingBarrier::Arrive() {
    HXAudio::PlaySfx(sfxStop);
    // Both angles shift alike, so they stay equal and no new turn starts: 350 + 90 ends at 440 and
    // becomes 80.
    if (angle >= 360) {
        angle -= 360;
        targetAngle -= 360;
    } else if (angle < 0) {
        angle += 360;
        targetAngle += 360;
    }
}

}  // namespace headlong
