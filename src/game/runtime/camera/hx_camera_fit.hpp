#pragma once

#include "engine/math/vector.hpp"
#include "engine/scene/component.hpp"
#include "game/runtime/step_order.hpp"

namespace headlong {

class Camera;

/// Fits the stage's picture to the screen. It stands on the camera that looks at the picture's quad, under
/// it.
class HXCameraFit final : public Component {
public:
    static constexpr int kLateOrder = LateOrder::kCamera;

    static constexpr int LetterboxingMode_Stretch = 0;
    static constexpr int LetterboxingMode_OneSide = 1;
    static constexpr int LetterboxingMode_BothSides = 2;

    void Create() override;
    void LateTick() override;

    /// To the window and the setting. An unknown mode counts as `LetterboxingMode_OneSide`.
    void Rescale();
    void Rescale(Vec2 resolution, int mode);

private:
    Ref<Camera> cam;
    Vec2 fittedResolution;
    int prevMode = 0;
    bool updateRequiered = true;
};

}  // namespace headlong
