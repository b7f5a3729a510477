/*
 * Lays a lighting picture over the stage's picture and hands out the lights and views that shape
 * it. `Create` makes the working textures, the quads and their materials; `Begin` builds the
 * cutout cameras on top of them and sets filtering and sizes. `Tick` first waits, then gives each
 * active player a field of view and hangs lights on the scene once, and from then on runs the
 * current state, idle or a fade. Working textures are copied from their templates on first
 * request, so that cameras, materials and resizing share the same copy.
 */
#include "game/lighting/hx_lighting.hpp"

#include <cmath>

#include "engine/base/log.hpp"
#include "engine/content/description.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/shader.hpp"
#include "engine/render/texture.hpp"
#include "game/items/effects/hx_particle_emitter.hpp"
#include "game/lighting/field_of_view.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_base_object.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/runtime/stage_player.hpp"
#include "game/save/settings.hpp"

namespace headlong {
namespace {

constexpr std::string_view kStageCameraName = "Stage Camera";
constexpr float kLightingQuadZ = -1;
// One unit nearer the composer's camera, at -10, than the lighting quad.
constexpr float kUiQuadZ = -2;
constexpr float kComposerCameraZ = -10;
constexpr float kComposerDepth = 2;  ///< After every layer.
constexpr float kHudDepth = 3;
constexpr float kCutoutDepthOffset = -1000;
constexpr int kMostExcludedColours = 8;  ///< As many as the "Lighting" shader compares.
constexpr HXLightData kEmberLight{{1, 0.5f, 0.2f, 1}, 72, 128, 1};

Vec2 SizeOf(const Asset<RenderTexture>& texture) {
    return texture ? Vec2(texture->Width(), texture->Height()) : Vec2();
}

// Returns the working copy of `model`, made on the first call and kept in `instance`, which is the
// caller's own member. Without a template the result is null. A refresh releases the old copy and
// makes another; cameras and materials that were given the old one are not redirected here.
Asset<RenderTexture> InstanceOf(const Asset<RenderTexture>& model, Asset<RenderTexture>& instance,
                                bool refresh) {
    if (refresh && instance) {
        instance->Release();
        instance = nullptr;
    }
    if (!instance && model) instance = model->Duplicate();
    return instance;
}

/// The camera's layers are drawn into the lighting texture only when it has a lighting layer.
void GiveLightingLayer(HXCamera& camera) {
    // A camera that already has the layer keeps its own factors, and no second layer is added.
    if (camera.GetParallaxLayer(StageLayerIDs::LIGHTING)) return;
    camera.parallaxLayers.push_back(
        {.layerMask = StageLayerIDs::LIGHTING, .xFactor = 1, .yFactor = 1, .zoomFactor = 1});
}

/// The quads are laid over the stage's picture by a camera of their own, at the picture's resolution, so
/// that the screen shows one picture as in a stage without lighting. The mirror lens and the letterboxing
/// then treat the lighting and the HUD as they treat the picture.
Ref<Object> MakeComposer(HXCamera& stageCamera) {
    const Ref<Object> composer = CreateObject("Lighting Composer");
    composer->SetLayer(HXLighting::kCompositionLayer);
    // Scaled to the whole picture, so that a quad of unit size placed under it at scale 1 covers
    // the picture exactly.
    composer->SetLocalScale(Settings::INT32_NativeResolution_Width, Settings::INT32_NativeResolution_Height,
                            1);
    const Ref<Camera> camera = CreateObject("Lighting Composer Camera", composer)->Add<Camera>();
    camera->object->SetLocalPosition(0, 0, kComposerCameraZ);
    camera->orthographicSize = Settings::INT32_NativeResolution_Height / 2.0f;
    camera->cullingMask = 1u << HXLighting::kCompositionLayer;
    camera->depth = kComposerDepth;
    // The target already holds the stage's layers when this camera draws, and clearing would wipe
    // them.
    camera->clearMode = ClearMode::Nothing;
    camera->targetTexture = stageCamera.renderTarget.Instance();
    return composer;
}

Ref<Object> PlaceQuad(const Ref<Object>& model, const Ref<Object>& composer, float z) {
    const Ref<Object> quad = Instantiate(model, {.position = composer->Position(), .parent = composer});
    quad->SetLayer(HXLighting::kCompositionLayer);
    quad->SetLocalRotation({1, 0, 0, 0});
    quad->SetLocalPosition(0, 0, z);
    quad->SetLocalScale(1, 1, 1);
    return quad;
}

Asset<Material> OwnMaterialOf(Object& quad) {
    const Ref<MeshRenderer> renderer = quad.Get<MeshRenderer>();
    // Called for its effect before `material` is read: callers keep the shared handle, not the
    // reference that this returns.
    renderer->OwnMaterial();
    return renderer->material;
}

/// Points the material at the working copy where it names the template.
void Redirect(Material& material, std::string_view parameter, const Asset<RenderTexture>& model,
              const Asset<RenderTexture>& instance) {
    if (model && material.GetTexture(parameter) == Asset<Texture>(model))
        material.SetTexture(parameter, instance);
}

void PutUnder(const Ref<Camera>& camera, const ParallaxLayer& layer) {
    camera->object->SetParent(layer.cam->object, Keep::LocalPose);
    // With no offset of its own, the camera stays exactly on the layer's camera as that moves.
    camera->object->SetLocalPosition(0, 0, 0);
    // One without a texture would draw on the screen.
    if (!camera->targetTexture) camera->SetEnabled(false);
}

}  // namespace

DESCRIBE_CLASS(HXLighting, Component) {
    FIELDS(excludeLayers, lightSources, lightingTex, cutoutTexture, UITex, foregroundTexture, lightTarget,
           UITarget);
    FIELDS(lightingColour, shadowTint, subRed, subGreen, subBlue, startActive, fadeSpeed, excludeColors,
           excludeForegroundOnly, uncutShader);
}

void HXLighting::Create() {
    current = this;
    const Ref<HXCamera> camera = FindObject<HXCamera>(kStageCameraName);
    // Taken from the templates, so that each later resize starts from the original size and scales
    // do not build up.
    lightingTexInitialSize = SizeOf(lightingTex);
    uiTexInitialSize = SizeOf(UITex);
    camera->lightingTarget = {lightingTex, GetLightingTexInstance(), lightingTexInitialSize};
    camera->uiTarget = {UITex, GetUITexInstance(), uiTexInitialSize};
    camera->shadowTint = shadowTint;
    GiveLightingLayer(*camera);

    const Ref<Object> composer = MakeComposer(*camera);
    lightingLayer = PlaceQuad(lightTarget, composer, kLightingQuadZ);
    uiLayer = PlaceQuad(UITarget, composer, kUiQuadZ);

    // The templates are found by position: the first child is the field of view, the second the
    // light. Reordering the children would swap them.
    fovObject = object->Child(0);
    lightObject = object->Child(1);
    for (const HXProjectileLight& source : lightSources) {
        // When two entries name the same controller, the first one counts.
        projectileLightData.try_emplace(source.animator.Get(), source.data);
    }
    cutoutTextureInitialSize = SizeOf(cutoutTexture);
    foregroundTextureInitialSize = SizeOf(foregroundTexture);

    // Has to come before the next two steps, which write to the material it fetches. The clear
    // colour in particular must follow it, or the lighting colour would replace it.
    SetUpMaterial();
    if (!excludeColors.empty()) SetUpExcludeColours();
    // The lighting then stays invisible until a switch, a fade or a direct colour shows it.
    if (!startActive) lightingMat->SetColor("_Color", kClear);

    uiMat = OwnMaterialOf(*uiLayer);
    Redirect(*uiMat, "_MainTex", UITex, GetUITexInstance());
    // Keeps the loaded values, which `SetSubtraction` overwrites in the members later on.
    startingState = {lightingColour, shadowTint, subRed, subGreen, subBlue};
}

void HXLighting::SetUpMaterial() {
    lightingMat = OwnMaterialOf(*lightingLayer);
    lightingMat->SetColor("_Color", lightingColour);
    Redirect(*lightingMat, "_MainTex", lightingTex, GetLightingTexInstance());
    Redirect(*lightingMat, "_CutTex", cutoutTexture, GetCutoutTextureInstance());
    Redirect(*lightingMat, "_FGTex", foregroundTexture, GetForegroundTextureInstance());
    SetSubtraction({subRed, subGreen, subBlue});
    // `MakeCutoutCameras` disables its cameras under the same condition, so the shader and the
    // cameras have to agree.
    if (!DrawsCutout()) lightingMat->shader = uncutShader;
}

void HXLighting::SetUpExcludeColours() {
    if (excludeColors.Count() > kMostExcludedColours)
        log::Warning("Only the first {} of the colours excluded from lighting stay unlit",
                     kMostExcludedColours);
    const int count = Min(excludeColors.Count(), kMostExcludedColours);
    lightingMat->SetInt("_Exclude", count);
    // One row with a pixel for each colour: three colours make a 3 by 1 texture, and ten are cut
    // to 8 by 1.
    Image table(count, 1);
    for (int i = 0; i < count; ++i) table.At(i, 0) = Pixel::From(excludeColors[i]);
    const Asset<Texture> texture = MakeAsset<Texture>(std::move(table));
    // Smoothing would mix neighbouring entries into colours that are not in the list.
    texture->filter = Filter::Point;
    excludeTable = texture;
    lightingMat->SetTexture("_ExcludeCols", texture);
    lightingMat->SetInt("_FGExclude", excludeForegroundOnly ? 1 : 0);
}

void HXLighting::Begin() {
    DrawHudOverTheLight();
    MakeCutoutCameras();
    // No fade runs at first; `FadeLightingIn` and `FadeLightingOut` swap the state.
    state = &HXLighting::State_Idle;
    UpdateTextureFiltering();
    ResizeRenderTextures();
}

// The HUD is drawn onto the picture once the lighting is laid over it, which looks as the UI texture laid
// over the lighting would, without two more passes over the whole picture. The UI texture and its quad are
// kept for whatever resizes or refilters them, but nothing draws them.
void HXLighting::DrawHudOverTheLight() {
    HXCamera& camera = *HXCamera::stageCamera;
    camera.uiCam->targetTexture = camera.renderTarget.Instance();
    // The HUD comes at depth 3, after the composer at 2, into the same texture. Clearing here
    // would erase the stage and its lighting.
    camera.uiCam->clearMode = ClearMode::Nothing;
    camera.uiCam->depth = kHudDepth;
    uiLayer->Get<MeshRenderer>()->SetEnabled(false);
}

void HXLighting::MakeCutoutCameras() {
    Array<Ref<Camera>> cameras;
    for (ParallaxLayer& layer : HXCamera::stageCamera->parallaxLayers) {
        bool isExcluded = false;
        for (const StageLayerIDs excluded : excludeLayers) {
            if (excluded != layer.layerMask) continue;
            log::Info("Excluding layer {} from lighting", NameOf(layer.layerMask));
            isExcluded = true;
        }
        // `Create` has added the lighting layer to this same list, so it must be passed over, or
        // it would get a cutout camera too.
        if (!isExcluded && layer.layerMask != StageLayerIDs::LIGHTING) {
            const Ref<Camera> camera = HXCamera::CreateNewCamera(layer, GetCutoutTextureInstance());
            // The old camera's object goes first, since the assignment drops the layer's reference
            // to it.
            if (layer.cutoutcam) Destroy(layer.cutoutcam->object);
            layer.cutoutcam = camera;
            PutUnder(camera, layer);
            // Without a cutout the camera is still made and kept on its layer, only switched off.
            if (!DrawsCutout()) camera->SetEnabled(false);
            if (cutoutTexture) layer.cutoutcamRenderTextureOrigSize = cutoutTextureInitialSize;
            cameras.push_back(camera);
        }
        if (!excludeColors.empty() && excludeForegroundOnly && layer.IsMainPlane()) {
            const Ref<Camera> camera = HXCamera::CreateNewCamera(layer, GetForegroundTextureInstance());
            if (layer.cutoutcam) Destroy(layer.cutoutcam->object);
            layer.cutoutcam = camera;
            PutUnder(camera, layer);
            camera->object->name = "FOREGROUND EXCLUDE CAMERA";
            // This camera is not in `cameras`, so `ChooseCutoutClearer` cannot pick it, and it has
            // to clear its own texture.
            camera->clearMode = ClearMode::SolidColor;
            camera->backgroundColor = kClear;
            if (foregroundTexture) layer.cutoutcamRenderTextureOrigSize = foregroundTextureInitialSize;
        }
    }
    // Runs before the depths are shifted, because it compares them with 0 to tell what lies behind
    // the main plane.
    ChooseCutoutClearer(cameras);
    DrawCutoutsTogether();
}

// Each cutout camera draws with its layer's depth, which puts it between the layers' cameras, and the device
// then switches between the picture and the cutout for each layer. Drawn together and first, in the same
// order, they make the same pictures with one switch.
void HXLighting::DrawCutoutsTogether() const {
    for (const ParallaxLayer& layer : HXCamera::stageCamera->parallaxLayers) {
        // The same shift for each keeps their order: depths of -3 and 1 become -1003 and -999.
        if (layer.cutoutcam) layer.cutoutcam->depth += kCutoutDepthOffset;
    }
}

// The camera of the backmost layer clears the texture, or the first when none lies behind the main plane.
void HXLighting::ChooseCutoutClearer(const Array<Ref<Camera>>& cameras) const {
    if (cameras.empty()) return;
    Ref<Camera> chosen = cameras.front();
    // Starting at 0 lets only negative depths win: 0, -2 and -1 choose the camera at -2, while 0
    // and 1 leave the first. Of two equal depths, the earlier stays.
    float lowest = 0;
    for (const Ref<Camera>& camera : cameras) {
        if (camera->depth >= lowest) continue;
        chosen = camera;
        lowest = camera->depth;
    }
    chosen->clearMode = ClearMode::SolidColor;
    chosen->backgroundColor = kClear;
}

// The cutout texture is cleared by its backmost camera in each frame, so its storage is kept.
void HXLighting::Tick() {
    // Once the views are attached, a tick does nothing but run the state. Fades asked for earlier
    // therefore wait until then.
    if (init) {
        state.Run(*this);
        return;
    }
    if (frame < kTicksBeforeAttaching) {
        ++frame;
        return;
    }
    AttachFieldsOfView();
    // With no active player `init` stays false and the next tick tries again, so the lights are
    // hung once, after a player exists.
    if (!init) return;
    AddLights();
    // Both are only templates. Their copies are switched on one by one, so hiding these does not
    // touch them.
    fovObject->SetActive(false);
    lightObject->SetActive(false);
}

void HXLighting::AttachFieldsOfView() {
    for (StagePlayer& player : StagePlayer::Active()) {
        // Takes the player's place in the plane but the template's depth.
        const Ref<Object> view = Instantiate(
            fovObject, {.position = Vec3(Vec2(player.object->Position()), fovObject->Position().z),
                        .angle = player.object->Angle()});
        view->SetActive(true);
        const Ref<FieldOfView> field = view->Get<FieldOfView>();
        field->target = player.object;
        HXStage::currentStage->playerFOV = field;
        init = true;
    }
}

void HXLighting::Fade(Color from, Color to) {
    // A fade time of 0 makes the speed infinite. It is handled apart, because infinity times a
    // `deltaTime` of 0 is not a number.
    timer = std::isinf(fadeSpeed)
                ? 1
                : Clamp01(timer + HXStage::deltaTime / StageTime::kTicksPerSecond * fadeSpeed);
    lightingMat->SetColor("_Color", Lerp(from, to, timer));
    // The final colour has been written by now, so going idle leaves it in place.
    if (timer < 1) return;
    state = &HXLighting::State_Idle;
    timer = 0;
}

void HXLighting::State_FadeIn() {
    // Starts from fully clear, whatever colour is showing when the fade begins.
    Fade(kClear, lightingColour);
}

void HXLighting::State_FadeOut() {
    Fade(lightingColour, kClear);
}

void HXLighting::SwitchLightingOn() {
    // Changes the colour but not the state, so a fade in progress writes its own colour again on
    // its next tick.
    lightingMat->SetColor("_Color", lightingColour);
}

void HXLighting::SwitchLightingOff() {
    lightingMat->SetColor("_Color", kClear);
}

void HXLighting::FadeLightingIn(float timeToFade) {
    timer = 0;
    // The speed is a share per second: 2 seconds give 0.5, so the blend is half done after one
    // second.
    fadeSpeed = 1 / timeToFade;
    state = &HXLighting::State_FadeIn;
}

void HXLighting::FadeLightingOut(float timeToFade) {
    timer = 0;
    fadeSpeed = 1 / timeToFade;
    state = &HXLighting::State_FadeOut;
}

Color HXLighting::GetLightColour() const {
    return lightingMat->GetColor("_Color");
}

void HXLighting::SetLightColour(Color lightCol) {
    // `lightingColour` stays as it was, so a later `SwitchLightingOn` or fade returns to that and
    // not to this colour.
    lightingMat->SetColor("_Color", lightCol);
}

void HXLighting::SetLightingDirect(Color lightCol, Color shadow, Vec3 subValues) {
    lightingMat->SetColor("_Color", lightCol);
    // The shadow is the lighting camera's background, which shows wherever no light is drawn.
    // Without such a camera this part is skipped.
    if (const Ref<Camera> camera = HXCamera::stageCamera->lightingCamera) camera->backgroundColor = shadow;
    SetSubtraction(subValues);
}

void HXLighting::SetSubtraction(Vec3 subValues) {
    // The members and the shader's values are set together, so that they agree.
    subRed = subValues.x;
    subGreen = subValues.y;
    subBlue = subValues.z;
    lightingMat->SetFloat("_SubBlue", subBlue);
    lightingMat->SetFloat("_SubGreen", subGreen);
    lightingMat->SetFloat("_SubRed", subRed);
}

void HXLighting::UpdateTextureFiltering() {
    UpdateTextureFiltering(Settings::screenFiltering);
}

void HXLighting::UpdateTextureFiltering(std::uint8_t filterMode) {
    for (const Asset<RenderTexture>& texture : {GetLightingTexInstance(), GetCutoutTextureInstance(),
                                                GetUITexInstance(), GetForegroundTextureInstance()}) {
        // A texture without a template is null and skipped. Only mode 1 smooths; the others give
        // hard pixels.
        if (texture) texture->filter = filterMode == 1 ? Filter::Bilinear : Filter::Point;
    }
}

void HXLighting::ResizeRenderTextures() {
    ResizeRenderTextures(Settings::screenInternalScale);
}

void HXLighting::ResizeRenderTextures(float mult) {
    ResizeLightingTex(mult);
    ResizeCutoutTexture(mult);
    ResizeUITex(mult);
    ResizeForegroundTexture(mult);
}

bool HXLighting::ResizeLightingTex(float mult) {
    return HXCamera::ResizeProvidedRenderTexture(GetLightingTexInstance(), lightingTexInitialSize, mult);
}

bool HXLighting::ResizeCutoutTexture(float mult) {
    return HXCamera::ResizeProvidedRenderTexture(GetCutoutTextureInstance(), cutoutTextureInitialSize, mult);
}

bool HXLighting::ResizeUITex(float mult) {
    return HXCamera::ResizeProvidedRenderTexture(GetUITexInstance(), uiTexInitialSize, mult);
}

bool HXLighting::ResizeForegroundTexture(float mult) {
    return HXCamera::ResizeProvidedRenderTexture(GetForegroundTextureInstance(), foregroundTextureInitialSize,
                                                 mult);
}

Asset<RenderTexture> HXLighting::GetLightingTexInstance(bool refresh) {
    return InstanceOf(lightingTex, objLightingTex, refresh);
}

Asset<RenderTexture> HXLighting::GetCutoutTextureInstance(bool refresh) {
    return InstanceOf(cutoutTexture, objCutoutTexture, refresh);
}

Asset<RenderTexture> HXLighting::GetUITexInstance(bool refresh) {
    return InstanceOf(UITex, objUITex, refresh);
}

Asset<RenderTexture> HXLighting::GetForegroundTextureInstance(bool refresh) {
    return InstanceOf(foregroundTexture, objForegroundTexture, refresh);
}

void HXLighting::AddLights() {
    // Works on a copy of the list, since hanging lights creates objects while the loop runs.
    const Array<Object*> roots(SceneRoots().begin(), SceneRoots().end());
    for (Object* root : roots) {
        // Inactive objects count too: this pass happens once, and pooled ones that wake later
        // would otherwise have no light.
        const Array<Ref<LightSource>> sources = root->GetAllInChildren<LightSource>(Inactive::Include);
        for (const Ref<LightSource>& source : sources) AttachSetUp(*source, source->Data());
        AddLightToParticleEmitters(*root);
    }
}

void HXLighting::AddLightToParticleEmitters(Object& root) {
    for (const Ref<HXParticleEmitter>& emitter :
         root.GetAllInChildren<HXParticleEmitter>(Inactive::Include)) {
        const Ref<HXLight> light = AddLightToObject(*emitter->object);
        // Other emitters keep the look that the light template has.
        if (emitter->type == HXParticleEmitterType::EMBER) light->SetUpLight(kEmberLight);
    }
}

Ref<HXLight> HXLighting::AddLightToObject(Object& target) {
    const Ref<Object> copy =
        Instantiate(lightObject, {.position = target.Position(), .angle = target.Angle(), .parent = &target});
    // `Tick` hides the template after the first pass, so a later copy has to be switched on here.
    copy->SetActive(true);
    copy->SetLocalPosition(0, 0, 0);
    return copy->Get<HXLight>();
}

void HXLighting::AttachSetUp(Component& owner, const HXLightData& data) {
    const Ref<HXLight> light = AddLightToObject(*owner.object);
    // Gives a game object a reference to its light; an owner without an `HXBaseObject` just
    // carries the light as a child.
    if (const Ref<HXBaseObject> body = owner.object->Get<HXBaseObject>()) body->lightObj = light;
    light->SetUpLight(data);
}

void HXLighting::AttachSized(Object& target, float radius) {
    // Sets the scale alone, so colour and pulse stay the template's: a radius of 45 gives 0.25. A
    // template that pulses would write the scale again in its own `Tick`.
    AddLightToObject(target)->object->SetLocalScale(radius / HXLight::kSpriteRadius,
                                                    radius / HXLight::kSpriteRadius, 1);
}

void HXLighting::CheckProjectileLight(const Asset<AnimatorController>& controller, HXLight& light) const {
    const auto found = projectileLightData.find(controller.Get());
    if (found != projectileLightData.end()) {
        light.SetUpLight(found->second);
    } else {
        // A controller that is not listed puts the light out: a clear colour, a scale of 0 and no
        // pulse. That also removes whatever the light showed before.
        light.SetUpLight(kClear, 0, 0, 0);
    }
}

}  // namespace headlong
