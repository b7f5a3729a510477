#pragma once

#include "engine/scene/component.hpp"
#include "game/runtime/step_order.hpp"

namespace headlong {

class OnScreenJoystick;

/// Makes the four direction bindings follow an on-screen stick.
class MobileJoystickInput final : public Component {
public:
    /// Before anything that reads the bindings, so that the stick is not a frame late.
    static constexpr int kTickOrder = TickOrder::kRuntime - 1;

    Ref<OnScreenJoystick> joystick;  ///< The one on its own object unless given.

    static void Describe(Description<MobileJoystickInput>& type);

    void Create() override;
    void Tick() override;
    void WhenDisabled() override;
};

}  // namespace headlong
