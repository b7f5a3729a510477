#pragma once

#include "engine/scene/component.hpp"
#include "game/runtime/step_order.hpp"

namespace headlong {

/// The one camera of a stage.
class HXCamera final : public Component {
public:
    static constexpr int kBeginOrder = BeginOrder::kCamera;
    static constexpr int kLateOrder = LateOrder::kCamera;

    static inline Ref<HXCamera> stageCamera;

    // The view of this frame, in the world.
    float left = 0;
    float top = 0;
    float right = 640;
    float bottom = -360;

    void Begin() override { stageCamera = this; }
};

}  // namespace headlong
