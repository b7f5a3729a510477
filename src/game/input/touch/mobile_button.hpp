#pragma once

#include "engine/ui/canvas.hpp"
#include "game/input/controls.hpp"

namespace headlong {

/// An on-screen button that holds a binding for as long as a finger is on it.
class MobileButton final : public PointerTarget {
public:
    bool forcePause = false;  ///< It is the pause button, whatever `inputButton` says.
    MobileInputButton inputButton = MobileInputButton::Jump;

    static void Describe(Description<MobileButton>& type);

    void OnPointerDown(Vec2 /*screenPoint*/) override { Press(true); }
    void OnPointerUp(Vec2 /*screenPoint*/) override { Press(false); }
    void WhenDisabled() override { Press(false); }

    void Press(bool pressed);
};

}  // namespace headlong
