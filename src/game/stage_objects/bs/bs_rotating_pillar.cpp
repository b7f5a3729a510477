/*
 * Derives the pillar's turn, height and drawn frame from the left edge of the stage camera's view
 * alone. Nothing is carried over between ticks, so panning back restores the earlier look exactly.
 */
#include "game/stage_objects/bs/bs_rotating_pillar.hpp"

#include <cmath>

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/object.hpp"
#include "game/runtime/camera/hx_camera.hpp"

namespace headlong {

DESCRIBE_CLASS(BSRotatingPillar, Component) {
    FIELDS(cube, sprite, spriteRotationFrames, angleOffset);
}

void BSRotatingPillar::CheckContent(const Node& where) const {
    if (!sprite) where.Report("`sprite` shows the pillar's frames: it is needed");
    if (spriteRotationFrames.empty()) where.Report("`spriteRotationFrames` needs one frame at least");
}

int BSRotatingPillar::FrameAt(float cameraLeft) const {
    const int frames = static_cast<int>(spriteRotationFrames.Count());
    if (frames == 0) return 0;
    // The lead of 15 is half a step when there are 12 frames. With no offset, a left edge of 200
    // gives 25 and frame 0, and 300 gives 30 and frame 1.
    float turn = std::fmod(kTurnPerPixel * cameraLeft + angleOffset + kFrameLead, 360.0f);
    if (turn < 0) turn += 360;
    const int frame = static_cast<int>(std::floor(turn / (360.0f / static_cast<float>(frames))));
    // A tiny negative turn can round to exactly 360 above, which would index one past the end.
    return Min(frame, frames - 1);
}

void BSRotatingPillar::Tick() {
    if (!HXCamera::stageCamera) return;
    const float cameraLeft = HXCamera::stageCamera->left;
    // Its parent, a backdrop's layer say, places it; within that it sinks as the view pans.
    const Vec3 at = object->LocalPosition();
    object->SetLocalPosition(at.x, -kSinkPerPixel * cameraLeft, at.z);
    if (cube) cube->SetLocalEulerAngles(Vec3(0, kTurnPerPixel * cameraLeft + angleOffset, kCubeTilt));
    if (sprite && !spriteRotationFrames.empty()) sprite->sprite = spriteRotationFrames[FrameAt(cameraLeft)];
}

}  // namespace headlong
