#pragma once

#include <memory>
#include <optional>

#include "engine/math/color.hpp"
#include "engine/scene/component.hpp"
#include "game/runtime/camera/parallax_layer.hpp"
#include "game/runtime/step_order.hpp"
#include "game/save/settings.hpp"

namespace headlong {

class HXBaseObject;
class HXCameraHotspot;
class RenderTexture;
class StagePlayer;

/// A wish to keep the ordinary camera, which beats hotspots of the same priority or less.
struct CameraHotspotsIgnoreRequest {
    Ref<Component> requestSender;
    int priority = 0;
    std::optional<float> duration;  ///< Ticks; without it, until it is withdrawn.
    bool excludeInactive = true;    ///< It ends when the sender is switched off.

    bool HasSender() const;
    bool IsValid() const;
};

using HotspotsIgnoreRequest = std::shared_ptr<CameraHotspotsIgnoreRequest>;

/// One of the pictures that the stage is drawn into, at the native size times the internal scale.
struct StageTarget {
    Asset<RenderTexture> model;
    Asset<RenderTexture> instance;
    Vec2 initialSize;

    static void Describe(Description<StageTarget>& type);

    /// A copy of the model, made on first use. Empty without a model.
    Asset<RenderTexture> Instance(bool refresh = false);
};

/// The one camera of a stage. It follows its target inside a dead zone and four boundaries, and places a
/// camera for each parallax layer.
class HXCamera final : public Component {
public:
    static constexpr int kBeginOrder = BeginOrder::kCamera;
    static constexpr int kLateOrder = LateOrder::kCamera;

    static constexpr float ZoomPriority_Low = 25;
    static constexpr float ZoomPriority_Medium = 50;
    static constexpr float ZoomPriority_High = 75;
    static constexpr float ZoomPriority_VeryHigh = 100;
    /// Pixels of the view, at a zoom of 1, that the HUD's gauges cover at its top,
    static constexpr float kUnderTheGauges = 64;
    /// and that the move guide and a boss bar cover at its foot.
    static constexpr float kOverTheControls = 76;

    /// The quad that shows the stage on the screen.
    static constexpr std::string_view kPictureName = "Pixel Art Target";

    static inline Ref<HXCamera> stageCamera;
    static constexpr float& screenShakeModifier = Settings::screenShakeModifier;

    // The view of this frame, in the world.
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
    float zoom = 1;  ///< Above 1 shows more of the stage.
    float xSize = 640;
    float ySize = 360;
    float xCenter = 0;
    float yCenter = 0;

    // Following.
    Ref<HXBaseObject> target;
    Ref<StagePlayer> targetPlayer;
    float xpos = 0;  ///< The centre of the view, before it looks anywhere.
    float ypos = 0;
    float xSlack = 24;  ///< Half the dead zone at rest.
    float ySlack = 48;
    float xSlackActual = 0;
    float ySlackActual = 0;
    float lookX = 0;
    float lookY = 0;
    float lookOffsetX = 0;  ///< What `lookX` is on its way to.
    float lookOffsetY = 0;  ///< It lasts for one frame.
    /// Pixels over the hero's head that what the hero drives reaches, which stays under the gauges as the
    /// hero does; it lasts for one frame.
    float targetHeadroom = 0;
    float lookAheadSize = 64;
    float lookUpSize = 64;
    float lookDownSize = -64;

    // Boundaries. Each is on its way to its `new` value; those left equal come from the main plane.
    float xBoundaryL = 0;
    float xBoundaryR = 0;
    float yBoundaryT = 0;
    float yBoundaryB = 0;
    float newXboundaryL = 0;
    float newXboundaryR = 0;
    float newYboundaryT = 0;
    float newYboundaryB = 0;
    float boundaryMoveSpeed = 1;   ///< At which they widen; infinity snaps them.
    bool enforceBoundaryL = true;  ///< The player is kept inside it.
    bool enforceBoundaryR = true;
    bool enforceBoundaryT = false;
    bool enforceBoundaryB = false;
    bool enableFallingKO = false;

    float screenShake = 0;  ///< Ticks left.
    float shakeX = 0;
    float shakeY = 0;

    // Layers.
    Array<ParallaxLayer> parallaxLayers;
    float movementX = 0;  ///< Shifts the picture, but not the view.
    float movementY = 0;
    float heightOffset = 0;    ///< Shifts all but the main plane, by their y factors.
    float heightModifier = 0;  ///< The same for each pixel that the view has moved right.
    Vec3 camResult;            ///< Where the last layer's camera was put.
    Ref<Camera> uiCam;
    Ref<Camera> lightingCamera;
    Ref<Object> mobileCanvas;

    // The lighting fills in the last three before the camera begins.
    StageTarget renderTarget;
    StageTarget lightingTarget;
    StageTarget uiTarget;
    Color shadowTint = kClear;

    Ref<HXCameraHotspot> currentHotspot;
    HotspotsIgnoreRequest currentHotspotsIgnoreRequest;

    static void Describe(Description<HXCamera>& type);

    void Begin() override;
    void LateTick() override;

    void UpdateCamera();
    Rect View() const { return {{left, bottom}, {right, top}}; }

    /// Shakes the screen for at least this many ticks.
    static void Shake(float ticks) { stageCamera->screenShake = Max(stageCamera->screenShake, ticks); }

    /// Nothing happens when there is no such object.
    static void SetCameraTarget(std::string_view objectName);
    /// Pans over to it, without a jump.
    static void SetCameraTarget(Ref<Object> targetObject);

    /// Widens the dead zone by a jump of the target, so that the view does not jump with it.
    void AddSlack(float x, float y);
    void SetSlack(float x, float y);
    /// Back to the whole stage.
    void SetBoundaries(bool smooth);

    float GetZoom() const { return zoom; }
    /// For the next update only. The highest priority wins, then the smaller zoom.
    void RequestZoom(float zoomValue, float priority = ZoomPriority_Low);
    /// The next step of easing out to 1.5, and back in to 1.
    static float GetStandardZoomIncrementedValue();
    static float GetStandardZoomDecrementedValue();

    /// Null when there is none.
    ParallaxLayer* GetParallaxLayer(StageLayerIDs layer);
    /// Keeps the backgrounds still while the world is moved by `amount`.
    void PushLayers(Vec2 amount);
    /// A further camera on a layer and its lights, for the caller to attach.
    static Ref<Camera> CreateNewCamera(const ParallaxLayer& layer, Asset<RenderTexture> texture);

    void UpdateScreenFilter(std::uint8_t filterMode = Settings::screenFiltering);
    void ResizeRenderTextures(float mult = Settings::screenInternalScale);
    /// False, and nothing changes, without a texture or when a side would be less than 1.
    static bool ResizeProvidedRenderTexture(const Asset<RenderTexture>& texture, Vec2 initialSize,
                                            float mult);

    bool SetRequestCameraHotspot(Ref<HXCameraHotspot> hotspot);
    bool ResetRequestCameraHotspot(Ref<HXCameraHotspot> hotspot);
    /// Null when the values make no sense.
    HotspotsIgnoreRequest SetRequestIgnoreCameraHotspots(Ref<Component> sender, int priority,
                                                         std::optional<float> duration = {},
                                                         bool excludeInactive = true);
    bool ResetRequestIgnoreCameraHotspots(const HotspotsIgnoreRequest& request);
    void ResetAllRequestsCameraHotspotsIgnore(int priorityThreshold = std::numeric_limits<int>::max(),
                                              bool cullPrioritiesEqualToThreshold = true);

private:
    void Follow();
    void LookAhead(const StagePlayer& player);
    void RecoverSlack();
    void GlideSlack();
    void KeepInsideBoundaries(StagePlayer& player) const;
    void UpdateShake();
    void SmoothLook();
    void MoveBoundaries();
    void UpdateZoom();
    void FrameView();
    void KeepThePlayerUnderTheGauges();
    void FitView();
    void TakeTarget(const Object& targetObject);
    void MirrorPicture();

    void MakeLayerCameras();
    void MakeUiCamera();
    void TakeDefaultBoundaries();
    void PlaceLayers();
    template <class Visitor>
    void ForEachTexture(Visitor visit);

    void UpdateCameraHotspotsIgnoreRequests();
    void ProcessCameraHotspotRequests();

    bool storedBoundaryL = false;
    bool storedBoundaryR = false;
    bool storedBoundaryT = false;
    bool storedBoundaryB = false;
    float requestedZoomValue = 1;
    float requestedZoomPriority = -kInfinity;
    Array<Ref<HXCameraHotspot>> listRequestedCameraHotspots;
    Array<HotspotsIgnoreRequest> listCameraHotspotsIgnoreRequests;
};

}  // namespace headlong
