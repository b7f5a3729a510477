/*
 * Builds the stage's cameras when it begins, and after each update puts them where the view is.
 * The steps of Begin depend on each other: the main plane gets its size before the layer cameras
 * are made, the HUD camera looks for the lighting camera made there, and the default boundaries
 * read heights that have been negated by then. Layers that share a texture are drawn over one
 * another in order of depth, so the one at the back has to clear it.
 */
#include <fmt/format.h>

#include "engine/content/description.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/scene/world.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_base_object.hpp"

namespace headlong {
namespace {

constexpr std::uint32_t kWaterLayerMask = 1 << 4;
constexpr std::uint32_t kLightLayerMask = 1 << 28;
constexpr float kCameraZ = -10;
constexpr float kNearClip = -64;
constexpr float kFarClip = 1024;
constexpr float kUiFarClip = 256;
constexpr float kDefaultStageWidth = 8000;
constexpr float kDefaultStageHeight = 1200;

// Clears nothing by default, so each camera adds to what the earlier ones drew into the same
// texture. The one that draws first has to be given a clear mode by the caller.
Ref<Camera> MakeCamera(std::string_view name, Ref<Object> parent, std::uint32_t mask, float depth,
                       Asset<RenderTexture> texture) {
    const Ref<Camera> camera = CreateObject(name, parent)->Add<Camera>();
    camera->cullingMask = mask;
    camera->depth = depth;
    camera->targetTexture = std::move(texture);
    camera->clearMode = ClearMode::Nothing;
    camera->nearClip = kNearClip;
    camera->farClip = kFarClip;
    return camera;
}

void ClearTo(Camera& camera, Color color) {
    camera.clearMode = ClearMode::SolidColor;
    camera.backgroundColor = color;
}

std::uint32_t MaskOf(const ParallaxLayer& layer) {
    return static_cast<std::uint32_t>(layer.layerMask);
}

void ShowOnPicture(const Asset<RenderTexture>& texture) {
    const Ref<MeshRenderer> picture = FindObject<MeshRenderer>(HXCamera::kPictureName);
    if (picture && picture->material) picture->OwnMaterial().mainTexture = texture;
}

/// A main plane with no size of its own reaches to the boundaries, so that a hotspot gives those back.
void SizeMainPlane(HXCamera& camera) {
    // Runs before MakeLayerCameras negates the heights, so ySize is still positive here: a bottom
    // boundary of -1500 gives 1500.
    ParallaxLayer* plane = camera.GetParallaxLayer(StageLayerIDs::FG_PLANE);
    if (!plane) return;
    if (plane->xSize == 0) plane->xSize = camera.xBoundaryR > 0 ? camera.xBoundaryR : kDefaultStageWidth;
    if (plane->ySize == 0) plane->ySize = camera.yBoundaryB < 0 ? -camera.yBoundaryB : kDefaultStageHeight;
}

void ReadModel(StageTarget& stageTarget, const Node& node) {
    stageTarget.model = ReadAs<Asset<RenderTexture>>(node);
}

}  // namespace

DESCRIBE_RECORD(StageTarget) {
    FIELDS(model);
    type.Shorthand<ReadModel>();
}

DESCRIBE_CLASS(HXCamera, Component) {
    FIELDS(target, xpos, ypos, xSize, ySize, xSlack, ySlack, lookAheadSize, lookUpSize, lookDownSize);
    FIELDS(xBoundaryL, xBoundaryR, yBoundaryT, yBoundaryB, enableFallingKO);
    FIELDS(enforceBoundaryL, enforceBoundaryR, enforceBoundaryT, enforceBoundaryB);
    FIELDS(parallaxLayers, heightOffset, heightModifier, renderTarget);
}

// Hands out the same copy until a refresh, which is how several cameras come to share one texture.
// A refresh does not update cameras that already hold the old copy.
Asset<RenderTexture> StageTarget::Instance(bool refresh) {
    if (refresh) instance = nullptr;
    if (!instance && model) instance = model->Duplicate();
    return instance;
}

void HXCamera::Begin() {
    stageCamera = this;
    const bool isMenu = Scenes::CurrentPath().find("/Scenes/Menu/") != std::string::npos;
    if (const Ref<Object> controls = isMenu ? nullptr : FindTemplate("MobileCanvas")) {
        mobileCanvas = Instantiate(controls, {.parent = object});
    }
    // The description sets only target; this looks up the player on the same object, which
    // UpdateCamera needs to choose its path.
    if (target) TakeTarget(*target->object);
    // Starts the dead zone at its resting size; from 0 it would have to grow during the first
    // ticks.
    SetSlack(xSlack, ySlack);
    xCenter = xSize / 2;
    yCenter = ySize / 2;

    ShowOnPicture(renderTarget.Instance());
    for (StageTarget* each : {&renderTarget, &lightingTarget, &uiTarget}) {
        // Sizes come from the model, which is never resized here. Measured on the instance, each
        // change of the scale would multiply the one before.
        if (each->model) each->initialSize = {each->model->Width(), each->model->Height()};
    }
    SizeMainPlane(*this);
    MakeLayerCameras();
    MakeUiCamera();
    TakeDefaultBoundaries();
    UpdateScreenFilter();
    ResizeRenderTextures();
}

void HXCamera::MakeLayerCameras() {
    const ParallaxLayer* backmost = nullptr;
    for (ParallaxLayer& layer : parallaxLayers) {
        const bool isLighting = layer.layerMask == StageLayerIDs::LIGHTING;
        // The camera's depth is the negated layerDepth, so that layers further back draw first:
        // depths 0, 5 and 10 become 0, -5 and -10.
        layer.cam = MakeCamera(fmt::format("{} parallax layer Camera", NameOf(layer.layerMask)), object,
                               MaskOf(layer) | (layer.IsMainPlane() ? kWaterLayerMask : 0), -layer.layerDepth,
                               (isLighting ? lightingTarget : renderTarget).Instance());
        if (isLighting) {
            ClearTo(*layer.cam, shadowTint);
            lightingCamera = layer.cam;
        }
        // A height of 1200 becomes -1200, the y of the plane's lower edge. The originals are taken
        // after this, so that RestoreCamera puts back values with the right sign.
        layer.ySize = -layer.ySize;
        layer.xSizeOriginal = layer.xSize;
        layer.ySizeOriginal = layer.ySize;
        // A deeper layer replaces the one found so far, and on a tie the first stays. The pointer
        // stays valid because the array does not grow in this loop.
        if (layer.layerDepth > (backmost ? backmost->layerDepth : -1)) backmost = &layer;
    }
    if (backmost) backmost->cam->clearMode = ClearMode::SolidColor;
}

void HXCamera::MakeUiCamera() {
    // With lighting, the HUD gets a texture of its own, which must then be cleared; without it,
    // the HUD is drawn over the stage and must not clear anything.
    uiCam = MakeCamera("UI display Camera", nullptr, 1 << kHudLayer, 1,
                       (lightingCamera ? uiTarget : renderTarget).Instance());
    uiCam->farClip = kUiFarClip;
    uiCam->orthographicSize = yCenter;
    // Puts the HUD's origin at the top left corner: for 640 by 360 the centre is at 320 and -180,
    // so the view covers x from 0 to 640 and y from 0 down to -360.
    uiCam->object->SetPosition(xCenter, -yCenter, kCameraZ);
    if (lightingCamera) ClearTo(*uiCam, kClear);
}

void HXCamera::TakeDefaultBoundaries() {
    if (const ParallaxLayer* plane = GetParallaxLayer(StageLayerIDs::FG_PLANE)) {
        // Equal ends mean that no boundary was given on this axis, and the main plane supplies it.
        if (xBoundaryL == xBoundaryR) std::tie(xBoundaryL, xBoundaryR) = std::pair(0.0f, plane->xSize);
        if (yBoundaryT == yBoundaryB) std::tie(yBoundaryT, yBoundaryB) = std::pair(0.0f, plane->ySize);
    }
    // The goals start where the boundaries are; left at 0, they would make MoveBoundaries pull all
    // four there.
    newXboundaryL = xBoundaryL;
    newXboundaryR = xBoundaryR;
    newYboundaryT = yBoundaryT;
    newYboundaryB = yBoundaryB;
    // Remembers the stage's own flags, since hotspots switch the live ones off.
    storedBoundaryL = enforceBoundaryL;
    storedBoundaryR = enforceBoundaryR;
    storedBoundaryT = enforceBoundaryT;
    storedBoundaryB = enforceBoundaryB;
}

void HXCamera::PlaceLayers() {
    // The base is 0 when the view sits at the stage's top left corner: with edges 0, 640, 0 and
    // -360, both centres cancel out. Shake and movement are added here only, so left, right, top
    // and bottom stay steady for code that reads them.
    const Vec2 base(movementX + shakeX + (left + right) / 2 - xCenter,
                    movementY + shakeY + (top + bottom) / 2 + yCenter);
    for (ParallaxLayer& layer : parallaxLayers) {
        layer.Follow(base);
        // With a heightOffset of 20, a heightModifier of 0.01, a left of 1000 and a yFactor of
        // 0.5, the layer's camera sinks by 15.
        if (!layer.IsMainPlane()) layer.ypos -= (heightOffset + left * heightModifier) * layer.yFactor;
        // Rounds down to whole pixels for the camera alone; the layer keeps its fractions, so slow
        // movement is not lost.
        camResult = {Floor(layer.xpos) + xCenter, Floor(layer.ypos) - yCenter, kCameraZ};
        layer.cam->object->SetPosition(camResult);
        for (const Ref<Camera>& camera : {layer.cam, layer.cutoutcam, layer.causticscam}) {
            // A zoomFactor of 0 ignores the zoom and 1 follows it fully. A zoom of 1.5 with a
            // factor of 0.5 gives 1.25 times yCenter.
            if (camera) camera->orthographicSize = yCenter * (1 - layer.zoomFactor + zoom * layer.zoomFactor);
        }
    }
}

ParallaxLayer* HXCamera::GetParallaxLayer(StageLayerIDs layer) {
    // Returns the first match as a pointer into parallaxLayers, so it must not be kept across a
    // change of that array.
    const auto found = std::ranges::find(parallaxLayers, layer, &ParallaxLayer::layerMask);
    return found == parallaxLayers.end() ? nullptr : &*found;
}

void HXCamera::PushLayers(Vec2 amount) {
    for (ParallaxLayer& layer : parallaxLayers) {
        if (layer.IsMainPlane()) continue;
        // Takes off just the share of the move that the layer would follow: 100 pixels at a factor
        // of 0.5 are 50. The main plane is left out, as it has to move with the world.
        layer.xMovePos -= amount.x * layer.xFactor;
        layer.yMovePos -= amount.y * layer.yFactor;
    }
}

Ref<Camera> HXCamera::CreateNewCamera(const ParallaxLayer& layer, Asset<RenderTexture> texture) {
    // Reads the depth from the layer's own camera, so it can be called only after
    // MakeLayerCameras.
    const Ref<Camera> camera =
        MakeCamera(fmt::format("LightingCamLayer {}", NameOf(layer.layerMask)), nullptr,
                   MaskOf(layer) | kLightLayerMask, layer.cam->depth, std::move(texture));
    camera->backgroundColor = kClear;
    return camera;
}

// May pass an empty texture, or the same one more than once, so each visitor has to cope with
// both.
template <class Visitor>
void HXCamera::ForEachTexture(Visitor visit) {
    for (StageTarget* each : {&renderTarget, &lightingTarget, &uiTarget})
        visit(each->Instance(), each->initialSize);
    for (const ParallaxLayer& layer : parallaxLayers) {
        if (layer.cutoutcam) visit(layer.cutoutcam->targetTexture, layer.cutoutcamRenderTextureOrigSize);
        if (layer.causticscam)
            visit(layer.causticscam->targetTexture, layer.causticscamRenderTextureOrigSize);
    }
}

void HXCamera::UpdateScreenFilter(std::uint8_t filterMode) {
    ForEachTexture([&](const Asset<RenderTexture>& texture, Vec2) {
        if (texture) texture->filter = filterMode == 1 ? Filter::Bilinear : Filter::Point;
    });
}

void HXCamera::ResizeRenderTextures(float mult) {
    // Textures already done are skipped, so the first size that worked decides for a shared one. A
    // failed attempt is not noted, and a later visit with a usable size can still succeed.
    Array<Asset<RenderTexture>> resized;
    ForEachTexture([&](const Asset<RenderTexture>& texture, Vec2 initialSize) {
        if (!resized.Contains(texture) && ResizeProvidedRenderTexture(texture, initialSize, mult))
            resized.push_back(texture);
    });
}

bool HXCamera::ResizeProvidedRenderTexture(const Asset<RenderTexture>& texture, Vec2 initialSize,
                                           float mult) {
    // Always scales from the initial size: 640 at 1.5 gives 960, whatever size the texture has
    // now.
    const int width = RoundToInt(initialSize.x * mult);
    const int height = RoundToInt(initialSize.y * mult);
    if (!texture || width <= 0 || height <= 0) return false;
    texture->Resize(width, height);
    return true;
}

}  // namespace headlong
