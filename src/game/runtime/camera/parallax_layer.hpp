#pragma once

#include <cstdint>

#include "engine/base/enum.hpp"
#include "engine/base/ref.hpp"
#include "engine/math/vector.hpp"

namespace headlong {

class Camera;
template <class T>
class Description;

// clang-format off
/// Masks of the engine's layers. The main plane is layers 8 to 11, `BG_LAYER_0` is 12, and so on.
enum class StageLayerIDs : std::uint32_t {
    LAYER_3D = 1, FG_PLANE = 0xf00,
    BG_LAYER_0 = 1 << 12, BG_LAYER_1 = 1 << 13, BG_LAYER_2 = 1 << 14, BG_LAYER_3 = 1 << 15,
    BG_LAYER_4 = 1 << 16, BG_LAYER_5 = 1 << 17, BG_LAYER_6 = 1 << 18, BG_LAYER_7 = 1 << 19,
    BG_LAYER_8 = 1 << 20, BG_LAYER_9 = 1 << 21, BG_LAYER_10 = 1 << 22, BG_LAYER_11 = 1 << 23,
    BG_LAYER_12 = 1 << 24, BG_LAYER_13 = 1 << 25, BG_LAYER_14 = 1 << 26, BG_LAYER_15 = 1 << 27,
    LIGHTING = 0x30000000,
};
DESCRIBE_ENUM(StageLayerIDs, LAYER_3D, FG_PLANE, BG_LAYER_0, BG_LAYER_1, BG_LAYER_2, BG_LAYER_3, BG_LAYER_4,
    BG_LAYER_5, BG_LAYER_6, BG_LAYER_7, BG_LAYER_8, BG_LAYER_9, BG_LAYER_10, BG_LAYER_11, BG_LAYER_12,
    BG_LAYER_13, BG_LAYER_14, BG_LAYER_15, LIGHTING)
// clang-format on

/// The engine layer of the HUD and the menus.
inline constexpr int kHudLayer = 5;

/// One plane of the picture, with a camera of its own that moves more or less than the view.
struct ParallaxLayer {
    StageLayerIDs layerMask = StageLayerIDs::FG_PLANE;
    float layerDepth = 0;  ///< Higher is further back.
    float xSize = 0;       ///< Of the main plane, the size of the stage.
    float ySize = 0;       ///< Authored positive; negative once the camera has begun.
    bool wrapX = false;
    bool wrapY = false;
    float xFactor = 0;  ///< How far it moves for each pixel that the view moves.
    float yFactor = 0;
    float zoomFactor = 0;   ///< How much of the zoom it follows.
    float xFactorAlt = -1;  ///< In place of `xFactor` when background effects are reduced; negative for none.
    float xMoveSpeed = 0;   ///< Its own scrolling.
    float yMoveSpeed = 0;
    float xMoveSpeedAlt = 0;  ///< With `useAltSpeed`, when background effects are at their lowest.
    bool useAltSpeed = false;

    Ref<Camera> cam;
    Ref<Camera> cutoutcam;    ///< The lighting's.
    Ref<Camera> causticscam;  ///< The water's.
    Vec2 cutoutcamRenderTextureOrigSize;
    Vec2 causticscamRenderTextureOrigSize;

    float xFactorOrig = 0;  ///< The authored factor while the alternative is in force.
    float xMoveSpeedCurrent = 0;
    float xMovePos = 0;
    float yMovePos = 0;
    float xpos = 0;
    float ypos = 0;
    float xSizeOriginal = 0;
    float ySizeOriginal = 0;

    static void Describe(Description<ParallaxLayer>& type);

    bool IsMainPlane() const { return layerMask == StageLayerIDs::FG_PLANE; }

    /// Scrolls it for one frame. `base` is where the top left of an unzoomed view lies.
    void Follow(Vec2 base);

private:
    void ApplyEffectsSetting();
};

}  // namespace headlong
