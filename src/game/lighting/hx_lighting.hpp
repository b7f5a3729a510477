#pragma once

#include <map>
#include <typeinfo>

#include "engine/math/color.hpp"
#include "engine/scene/world.hpp"
#include "game/lighting/hx_light.hpp"
#include "game/runtime/camera/parallax_layer.hpp"
#include "game/runtime/hx_object_state.hpp"
#include "game/runtime/step_order.hpp"

namespace headlong {

class AnimatorController;
class Camera;
class Material;
class RenderTexture;
class Shader;
class Texture;

/// The look that a stage's lighting was authored with.
struct HXLightingState {
    Color lightingColour;
    Color shadowColour;
    float subR = 0;
    float subG = 0;
    float subB = 0;
};

/// Darkens a stage: lights, lit sprites and the player's field of view are drawn into a texture cleared to
/// the shadow tint, and a quad over the stage's picture multiplies the picture by it. It can fade in and out.
/// Its first child is the field of view that each player gets, and its second the light that shining things
/// get.
class HXLighting final : public Component {
public:
    static constexpr int kBeginOrder = BeginOrder::kLighting;
    static constexpr int kTicksBeforeAttaching = 5;
    /// The layer of the quads that lay the lighting and the HUD over the stage's picture.
    static constexpr int kCompositionLayer = 7;

    static inline Ref<HXLighting> current;

    Array<StageLayerIDs> excludeLayers;
    Array<HXProjectileLight> lightSources;
    std::map<const AnimatorController*, HXLightData> projectileLightData;

    Asset<RenderTexture> lightingTex;
    Asset<RenderTexture> cutoutTexture;
    Asset<RenderTexture> UITex;
    Asset<RenderTexture> foregroundTexture;
    Asset<RenderTexture> objLightingTex;
    Asset<RenderTexture> objCutoutTexture;
    Asset<RenderTexture> objUITex;
    Asset<RenderTexture> objForegroundTexture;
    Vec2 lightingTexInitialSize;
    Vec2 cutoutTextureInitialSize;
    Vec2 uiTexInitialSize;
    Vec2 foregroundTextureInitialSize;

    Ref<Object> lightTarget;  ///< Templates of the two quads.
    Ref<Object> UITarget;
    Ref<Object> lightingLayer;
    Ref<Object> uiLayer;
    Ref<Object> fovObject;
    Ref<Object> lightObject;

    bool init = false;
    int frame = 0;
    Asset<Material> lightingMat;  ///< The quads' own.
    Asset<Material> uiMat;
    /// Takes the place of the lighting material's shader when nothing is excluded, so that no cutout is
    /// drawn.
    Asset<Shader> uncutShader;

    Color lightingColour = kWhite;
    Color shadowTint = kClear;
    float subRed = 0;  ///< How much of each channel the dark takes away.
    float subGreen = 0;
    float subBlue = 0;
    bool startActive = true;

    HXObjectState state;
    float timer = 0;
    float fadeSpeed = 1;  ///< Of `timer`, per second.

    Array<Color> excludeColors;  ///< Parts of the picture of exactly these colours stay lit; eight at most.
    bool excludeForegroundOnly = false;
    HXLightingState startingState;

    static void Describe(Description<HXLighting>& type);

    /// Only excluded layers and colours need to know where a lit layer lies: without them, nothing is drawn
    /// where no layer lies, and the black there stays black however the light falls.
    bool DrawsCutout() const { return !excludeLayers.empty() || !excludeColors.empty() || !uncutShader; }

    void Create() override;
    void Begin() override;
    void Tick() override;

    void State_Idle() {}
    void State_FadeIn();
    void State_FadeOut();

    void SwitchLightingOn();
    void SwitchLightingOff();
    /// Seconds; 0 is at once.
    void FadeLightingIn(float timeToFade);
    void FadeLightingOut(float timeToFade);
    Color GetLightColour() const;
    void SetLightColour(Color lightCol);
    void SetLightingDirect(Color lightCol, Color shadow, Vec3 subValues);
    /// How much of red, green and blue the dark takes away (x, y, z), kept in its fields as the look it
    /// now has; a negative value tints the dark with that channel.
    void SetSubtraction(Vec3 subValues);

    void UpdateTextureFiltering();
    void UpdateTextureFiltering(std::uint8_t filterMode);
    void ResizeRenderTextures();
    void ResizeRenderTextures(float mult);
    bool ResizeLightingTex(float mult);
    bool ResizeCutoutTexture(float mult);
    bool ResizeUITex(float mult);
    bool ResizeForegroundTexture(float mult);

    /// The working copy of each texture; empty without its template.
    Asset<RenderTexture> GetLightingTexInstance(bool refresh = false);
    Asset<RenderTexture> GetCutoutTextureInstance(bool refresh = false);
    Asset<RenderTexture> GetUITexInstance(bool refresh = false);
    Asset<RenderTexture> GetForegroundTextureInstance(bool refresh = false);

    /// Hangs a light on everything in the scene that shines: each `LightSource`, and each particle emitter.
    void AddLights();
    /// On every `T` below `root`, switched off or not.
    template <class T>
    void AddLightToObjectOfType(Object& root, float minRadius, float maxRadius, float pulseSpeed, Color col) {
        root.VisitInChildren<T>(
            [&](T& found) {
                AttachSetUp(found, {col, minRadius, maxRadius, pulseSpeed});
            },
            Inactive::Include);
    }
    /// On every `T` in the scene, only sized.
    template <class T>
    void AddLightToObjectsOfType(float minradius, [[maybe_unused]] float maxradius,
                                 [[maybe_unused]] float pulseSpeed) {
        for (Object* root : SceneRoots()) {
            root->VisitInChildren<T>([&](T& found) { AttachSized(*found.object, minradius); },
                                     Inactive::Include);
        }
    }
    void AddLightToParticleEmitters(Object& root);
    /// A light that has not been set up.
    Ref<HXLight> AddLightToObject(Object& target);
    /// Gives the light the look of shots of that controller, or shrinks it to nothing.
    void CheckProjectileLight(const Asset<AnimatorController>& controller, HXLight& light) const;

private:
    void AttachSetUp(Component& owner, const HXLightData& data);
    void AttachSized(Object& target, float radius);
    void DrawHudOverTheLight();
    void MakeCutoutCameras();
    void ChooseCutoutClearer(const Array<Ref<Camera>>& cameras) const;
    void DrawCutoutsTogether() const;
    void SetUpMaterial();
    void SetUpExcludeColours();
    void AttachFieldsOfView();
    void Fade(Color from, Color to);

    Asset<Texture> excludeTable;
};

}  // namespace headlong
