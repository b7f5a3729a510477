/*
 * Moves a leg back and forth by running one state function a tick: a rest counts down, a swing
 * blends the joint angles, and the rest begins again. One timer serves both, as seconds left and
 * then as progress. Begin must come before Activate, since it resets timer and state.
 */
#include "game/bosses/vurezaro/vurezaro_leg_animator.hpp"

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/scalar.hpp"
#include "engine/scene/object.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

DESCRIBE_CLASS(VurezaroLegAnimator, Component) {
    FIELDS(mid, end, rotation1, rotation2, setAngle, flip, moving);
}

void VurezaroLegAnimator::CheckContent(const Node& where) const {
    if (!mid) where.ReportAt("mid", "a leg swings three joints: give its middle one");
    if (!end) where.ReportAt("end", "a leg swings three joints: give its end one");
}

// Corrects by a single turn: 210 becomes -150, but 600 would only come down to 240.
float VurezaroLegAnimator::sanitise(float f) {
    if (f < -180) return f + 360;
    if (f > 180) return f - 360;
    return f;
}

Vec3 VurezaroLegAnimator::Read() const {
    return {object->LocalAngle(), mid ? mid->LocalAngle() : 0, end ? end->LocalAngle() : 0};
}

void VurezaroLegAnimator::SetRotation(Vec3 degrees) {
    object->SetLocalAngle(sanitise(degrees.x));
    if (mid) mid->SetLocalAngle(sanitise(degrees.y));
    if (end) end->SetLocalAngle(sanitise(degrees.z));
}

// The placement shows one of the two poses; the other is authored. Every leg then starts in the first.
void VurezaroLegAnimator::Begin() {
    const Vec3 placed = Read();
    if (setAngle) {
        rotation1 = placed;
    } else {
        rotation2 = {sanitise(placed.x), sanitise(placed.y), sanitise(placed.z)};
    }
    state = &VurezaroLegAnimator::State_Idle;
    timer = kRestSeconds;
    // Swing blends the raw numbers, so both upper angles must lie in 0 to 360: a first pose of 20
    // becomes 200, and the way to 170 is then 30 degrees, not 330.
    if (flip) {
        rotation1.x -= 180;
        if (rotation1.x < 0) rotation1.x += 360;
        if (rotation2.x < 0) rotation2.x += 360;
    }
    SetRotation(rotation1);
}

// Adds to the rest set by Begin: an offset of 0.25 gives a first swing after 0.75 seconds.
void VurezaroLegAnimator::Activate(float offset) {
    timer += offset;
    state = &VurezaroLegAnimator::State_Counting;
}

void VurezaroLegAnimator::Tick() {
    if (moving) state.Run(*this);
}

void VurezaroLegAnimator::State_Counting() {
    timer -= HXStage::deltaTime / HXStage::kTicksPerSecond;
    if (timer > 0) return;
    timer = 0;
    speed = kStepSpeed;
    state = position ? &VurezaroLegAnimator::State_Closing : &VurezaroLegAnimator::State_Opening;
}

bool VurezaroLegAnimator::Swing(Vec3 from, Vec3 to) {
    // The clamp lets the last step land exactly on `to`, however long the tick.
    timer = Clamp(timer + HXStage::deltaTime / HXStage::kTicksPerSecond * speed, 0.0f, 1.0f);
    SetRotation(from + (to - from) * timer);
    if (timer < 1) return false;
    timer = kRestSeconds;
    state = &VurezaroLegAnimator::State_Counting;
    return true;
}

void VurezaroLegAnimator::State_Opening() {
    if (Swing(rotation1, rotation2)) position = true;
}

void VurezaroLegAnimator::State_Closing() {
    if (Swing(rotation2, rotation1)) position = false;
}

}  // namespace headlong
