/*
 * Fits background objects to the camera: one passes the view's position to a shader, two rescale
 * their object in `LateTick`, and one shifts a list of objects once and switches itself off.
 * `FitToLine` and `BackgroundScaleModifier` use `HXCamera::stageCamera` unchecked, so it must
 * exist by the time they run.
 */
#include "game/lighting/backgrounds/background_fitting.hpp"

#include "engine/base/log.hpp"
#include "engine/content/description.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/runtime/camera/hx_camera.hpp"

namespace headlong {
namespace {

// Empty while the stage camera, its foreground layer or that layer's camera is absent.
Ref<Object> MainPlaneCamera() {
    const ParallaxLayer* plane =
        HXCamera::stageCamera ? HXCamera::stageCamera->GetParallaxLayer(StageLayerIDs::FG_PLANE) : nullptr;
    return plane && plane->cam ? Ref<Object>(plane->cam->object) : nullptr;
}

}  // namespace

REGISTER_CLASS(LowGravZoneScroll, Component);

void LowGravZoneScroll::Begin() {
    foreCam = MainPlaneCamera();
}

void LowGravZoneScroll::Tick() {
    // Sought again until found, so the component may begin before the camera is ready.
    if (!foreCam) foreCam = MainPlaneCamera();
    if (!foreCam) return;
    const Vec3 at = foreCam->Position();
    object->Get<SpriteRenderer>()->OwnMaterial().SetVector("_Offset", {at.x, at.y, 0, 0});
}

DESCRIBE_CLASS(FitToLine, Component) {
    FIELDS(forePosition, rearPosition, foreLayer, backLayer, layerHeight, getPosOnScreen);
}

// Both layers must be among the camera's, and differ from each other, because `LateTick` uses
// `fore` and `back` as indices and a layer not matched leaves -1. If `foreLayer` equals
// `backLayer`, the first branch takes every match.
void FitToLine::Begin() {
    const Array<ParallaxLayer>& layers = HXCamera::stageCamera->parallaxLayers;
    for (int i = 0; i < layers.Count(); ++i) {
        if (layers[i].layerMask == foreLayer) {
            fore = i;
        } else if (layers[i].layerMask == backLayer) {
            back = i;
        }
    }
}

float FitToLine::GetPositionOnScreen(const Camera& c, float y) const {
    const float h = c.orthographicSize;
    const float relative = y - c.object->Position().y;
    const float fraction = (relative + h) / (2 * h);
    const float result = fraction * 2 * HXCamera::stageCamera->parallaxLayers[fore].cam->orthographicSize;
    if (getPosOnScreen) {
        log::Info("{}", c.object->name);
        log::Info("Pos Relative to Camera = {}", relative);
        log::Info("Pos Relative to Camera base = {}", relative + h);
        log::Info("Pos as % of cam Height  = {}", fraction);
        log::Info("Pos on main came  = {}", result);
    }
    return result;
}

void FitToLine::LateTick() {
    const Array<ParallaxLayer>& layers = HXCamera::stageCamera->parallaxLayers;
    object->SetPosition(Vec3(0, forePosition, 0));
    const float r = GetPositionOnScreen(*layers[back].cam, rearPosition);
    const float f = GetPositionOnScreen(*layers[fore].cam, forePosition);
    const Vec3 scale = object->LocalScale();
    // The gap between both lines over the sprite's own height: lines at 164 and 100 with a
    // `layerHeight` of 32 give a scale of 2. A rear line below the fore one gives a negative scale
    // and turns the sprite over.
    object->SetLocalScale(scale.x, (r - f) / layerHeight, scale.z);
    if (!getPosOnScreen) return;
    log::Info("{} {}", r, f);
    getPosOnScreen = false;
}

DESCRIBE_CLASS(BackgroundScaleModifier, Component) {
    FIELDS(xRatio, xOffset, useX, yRatio, yOffset, useY, capAtZero);
}

void BackgroundScaleModifier::Begin() {
    startScale = object->LocalScale();
}

void BackgroundScaleModifier::LateTick() {
    const HXCamera& camera = *HXCamera::stageCamera;
    const float zoom = camera.GetZoom();
    // Always worked out from `startScale`, so the factor does not build up from frame to frame.
    // With a ratio of 0.001, no offset and a zoom of 1, an edge at 500 gives 1.5 times the size,
    // and one at -1500 gives -0.5, which `capAtZero` holds at 0.
    float x = useX ? startScale.x * ((camera.right + xOffset) * xRatio * zoom + 1) : startScale.x;
    float y = useY ? startScale.y * ((camera.top + yOffset) * yRatio * zoom + 1) : startScale.y;
    if (capAtZero) {
        x = Max(x, 0);
        y = Max(y, 0);
    }
    object->SetLocalScale(x, y, startScale.z);
}

DESCRIBE_CLASS(StartPositionMultiplier, Component) {
    FIELDS(transforms, multiplier, offset);
}

// Scales world positions about the world's origin, not about a parent: x = 100 with a multiplier
// of 1.5 and an offset of 10 goes to 160. An object listed twice is moved twice, ending at 250,
// and no entry may be empty.
void StartPositionMultiplier::Begin() {
    for (const Ref<Object>& each : transforms) {
        const Vec3 at = each->Position();
        each->SetPosition(at.x * multiplier.x + offset.x, at.y * multiplier.y + offset.y, at.z);
    }
    SetEnabled(false);
}

}  // namespace headlong
