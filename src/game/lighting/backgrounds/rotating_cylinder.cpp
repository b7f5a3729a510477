/*
 * Builds a drum by copying one tooth round its x axis, then spins it. Each tooth reads its drum's
 * position, radius and colours to tint its sprites and scale its parent by depth. The drum's
 * `Begin` links teeth to it, and a tooth without a drum does nothing.
 */
#include "game/lighting/backgrounds/rotating_cylinder.hpp"

#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

void LookAtScreen(Object& target, Vec3 up) {
    target.LookAt(target.Position() + Vec3(0, 0, -1), up);
}

}  // namespace

DESCRIBE_CLASS(RotatingCylinder, Component) {
    FIELDS(speed, colFore, colRear, radius, worldUp, tooth, toothCount, rearSize);
}

void RotatingCylinder::Begin() {
    if (toothCount >= 2 && tooth) {
        // The original tooth serves as number 0. Steps are whole degrees, so 7 teeth stand 51
        // apart and the last gap is 54.
        for (int i = 1; i < toothCount; ++i) {
            const Ref<Object> copy = Instantiate(tooth, {.parent = object});
            copy->SetLocalPosition(tooth->LocalPosition());
            copy->SetLocalEulerAngles({static_cast<float>(ToothStep() * i), 0, 0});
        }
    }
    // Teeth that name no drum belong to this one.
    object->VisitInChildren<CylinderTooth>(
        [this](CylinderTooth& part) {
            if (!part.cylinder) part.cylinder = this;
        },
        Inactive::Include);
}

void RotatingCylinder::Tick() {
    object->RotateAround(object->Position(), {-1, 0, 0}, speed * HXStage::deltaTime);
}

DESCRIBE_CLASS(CylinderTooth, Component) {
    FIELDS(sprites, column, cylinder);
}

void CylinderTooth::Tick() {
    if (!cylinder) return;
    const float z0 = cylinder->object->Position().z;
    for (const Ref<SpriteRenderer>& sprite : sprites) {
        const float t = (sprite->object->Position().z - z0) / cylinder->radius;
        // Sprites nearer than the drum's centre become clear.
        sprite->color = t < 0 ? kClear : Lerp(cylinder->colFore, cylinder->colRear, t);
    }
    if (const Ref<Object> parent = object->Parent()) {
        // The clamp keeps teeth in the near half at scale 1. At z 32 behind the centre with radius
        // 64, a `rearSize` of 0.5 gives 0.75.
        const float t = Clamp01((object->Position().z - z0) / cylinder->radius);
        parent->SetLocalScale(LerpUnclamped(1, cylinder->rearSize.x, t),
                              LerpUnclamped(1, cylinder->rearSize.y, t),
                              LerpUnclamped(1, cylinder->rearSize.z, t));
    }
    if (column) LookAtScreen(*column->object, cylinder->worldUp);
}

}  // namespace headlong
