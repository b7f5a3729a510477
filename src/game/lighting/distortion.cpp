/*
 * Turns or scrolls a mesh by a looping phase and, for caustics, also steps a noise texture through
 * its frames. `Begin` finds the renderer and calls `SetUpCaustics`, which must come before the
 * first `Ripple` because it fills the frames, `foreCam` and `startPos`. The caustics camera is
 * kept on the main plane's layer, so that several of these components share one camera and one
 * render texture. Each unpaused `Tick` turns by the current phase, advances it, and then ripples.
 */
#include "game/lighting/distortion.hpp"

#include <fmt/format.h>

#include "engine/content/catalog.hpp"
#include "engine/content/description.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/texture.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/settings.hpp"

namespace headlong {
namespace {

// 360 / 640 is 0.5625 degrees for each unit of phase; at 2 units a tick, a full turn takes 320
// ticks.
constexpr float kDegreesPerPhase = 360 / Distortion::kPhaseLength;
constexpr float kPhasePerTick = 2;
constexpr int kCausticOrder = 11;
constexpr int kPlainOrder = 12;
constexpr std::string_view kCausticsTexture = "CausticsRT";
constexpr std::string_view kCausticsCameraName = "Caustics Distortion Camera";

/// The share of the view's movement that a layer follows. The first layer is never looked at.
float FactorOf(StageLayerIDs layerMask) {
    const Array<ParallaxLayer>& layers = HXCamera::stageCamera->parallaxLayers;
    for (int i = 1; i < layers.Count(); ++i) {
        if (layers[i].layerMask == layerMask) return layers[i].xFactor;
    }
    // A layer that is not in the list follows the view fully.
    return 1;
}

/// The main plane's camera shows what this one draws, so it draws first: the ripples are not a frame late.
float DepthBeforeTheLayers() {
    float depth = 0;
    for (const ParallaxLayer& layer : HXCamera::stageCamera->parallaxLayers)
        depth = Min(depth, layer.cam->depth);
    return depth - 1;
}

}  // namespace

DESCRIBE_CLASS(Distortion, Component) {
    FIELDS(distortionType, distortionLayer, offset, caustic, stationary, causticsColor, causticsAnimSpeed,
           lightDropOff);
}

void Distortion::Begin() {
    meshRenderer = object->Get<Renderer>();
    if (caustic) SetUpCaustics();
}

ParallaxLayer* Distortion::ForegroundLayer() const {
    return HXCamera::stageCamera->GetParallaxLayer(StageLayerIDs::FG_PLANE);
}

void Distortion::SetUpCaustics() {
    caustTex.clear();
    for (int i = 1; i <= kCausticFrames; ++i)
        caustTex.push_back(FindAsset<Texture>(fmt::format("Caustics/HXWater_{}", i)));

    // The loaded texture stays untouched as the template, and is compared with the material's
    // texture further down. Only the duplicate is resized and refiltered.
    const Asset<RenderTexture> loaded = FindAsset<RenderTexture>(kCausticsTexture);
    Asset<RenderTexture> copy = loaded->Duplicate();
    rtInitialSize = {loaded->Width(), loaded->Height()};
    HXCamera::ResizeProvidedRenderTexture(copy, rtInitialSize, Settings::screenInternalScale);
    copy->filter = Settings::screenFiltering == 1 ? Filter::Bilinear : Filter::Point;

    ParallaxLayer* foreLayer = ForegroundLayer();
    if (!foreLayer) Fail("caustics need the main plane among the stage camera's layers");
    startPos = Vec2(foreLayer->cam->object->Position());
    foreCam = foreLayer->cam;

    // The first component to get here makes the camera. Later ones find it on the layer, release
    // their own duplicate and take the camera's texture, so that they show the picture that is
    // really drawn.
    if (!foreLayer->causticscam) {
        const Ref<Camera> camera = HXCamera::CreateNewCamera(*foreLayer, copy);
        foreLayer->causticscam = camera;
        camera->object->name = kCausticsCameraName;
        camera->depth = DepthBeforeTheLayers();
        camera->object->SetParent(foreLayer->cam->object, Keep::LocalPose);
        camera->object->SetLocalPosition(0, 0, 0);
        camera->clearMode = ClearMode::SolidColor;
        camera->backgroundColor = kClear;
        foreLayer->causticscamRenderTextureOrigSize = rtInitialSize;
    } else if (const Asset<RenderTexture> shared = foreLayer->causticscam->targetTexture) {
        copy->Release();
        copy = shared;
    }
    causticsTexture = copy;

    Material& material = meshRenderer->OwnMaterial();
    // Only a material that still names the template is pointed at the copy; one with another
    // picture keeps it.
    if (material.GetTexture("_MainTex") == Asset<Texture>(loaded)) material.SetTexture("_MainTex", copy);
    material.SetFloat("_Lightness", lightDropOff);
    material.SetColor("_Color", causticsColor);
}

void Distortion::Tick() {
    if (HXStage::IsPaused()) return;
    if (!stationary) Turn();
    meshRenderer->sortingOrder = caustic ? kCausticOrder : kPlainOrder;
    offset += kPhasePerTick * HXStage::deltaTime;
    // Subtracting keeps the remainder, so the motion stays even: 639 + 2 gives 641, which becomes
    // 1.
    if (offset >= kPhaseLength) offset -= kPhaseLength;
    if (caustic) Ripple();
}

void Distortion::Turn() {
    const float turned = offset * kDegreesPerPhase;
    switch (distortionType) {
        case HXDistortionType::SPHERE: object->SetLocalEulerAngles({turned, -90, 90}); break;
        case HXDistortionType::CYLINDER: object->SetLocalEulerAngles({0, turned, 0}); break;
        case HXDistortionType::CYLINDER_SIDE: object->SetLocalEulerAngles({turned, 0, 90}); break;
        case HXDistortionType::PLANE:
        case HXDistortionType::PLANE_FIXED: {
            // The scroll runs from 0 to 1 over the phase, so 160 gives 0.25. Caustics leave the
            // texture offset alone and move through `_Offset` in `Ripple`.
            if (!caustic) meshRenderer->OwnMaterial().textureOffset = {0, offset / kPhaseLength};
            if (distortionType == HXDistortionType::PLANE_FIXED) break;
            const HXCamera& camera = *HXCamera::stageCamera;
            // Follows the view sideways by the layer's share and keeps its own height. A
            // `PLANE_FIXED` has left the switch by now and stays where it was placed.
            object->SetPosition(FactorOf(distortionLayer) * camera.left + camera.xCenter,
                                object->Position().y);
            break;
        }
    }
}

void Distortion::Ripple() {
    Material& material = meshRenderer->OwnMaterial();
    if (!stationary) {
        const Vec2 moved = Vec2(foreCam->object->Position()) - startPos;
        const float zoom = HXCamera::stageCamera->GetZoom();
        // Movement is measured in zoomed views: at zoom 1, travelling one native width gives 1,
        // and at zoom 2 the same distance gives 0.5.
        material.SetVector("_Offset", {moved.x / (zoom * Settings::INT32_NativeResolution_Width),
                                       moved.y / (zoom * Settings::INT32_NativeResolution_Height), 0, 0});
        material.SetFloat("_Scale", zoom);
    }
    timer += HXStage::deltaTime;
    if (timer < causticsAnimSpeed) return;
    timer = 0;
    // The index wraps after the last frame. At 6 ticks a frame, the 32 frames repeat every 192
    // ticks.
    texId = (texId + 1) % kCausticFrames;
    material.SetTexture("_NoiseTex", caustTex[texId]);
}

}  // namespace headlong
