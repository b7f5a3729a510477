#pragma once

#include "engine/ui/canvas.hpp"

namespace headlong {

/// A stick for the thumb, with a knob that follows it. Its lean is never longer than 1.
class OnScreenJoystick final : public PointerTarget {
public:
    Ref<UiRect> background;  ///< Its own rectangle unless given.
    Ref<UiRect> handle;      ///< May be empty.
    float handleRange = 1;   ///< How far the knob travels, as a share of the way to the rim.
    float deadZone = 0;

    static void Describe(Description<OnScreenJoystick>& type);

    void Create() override;
    void OnPointerDown(Vec2 screenPoint) override { OnDrag(screenPoint); }
    void OnDrag(Vec2 screenPoint) override;
    void OnPointerUp(Vec2 /*screenPoint*/) override { SetInput({}); }
    /// It would not hear of the finger being lifted.
    void WhenDisabled() override { SetInput({}); }

    float Horizontal() const { return lean.x; }
    float Vertical() const { return lean.y; }
    void SetInput(Vec2 normalized);

private:
    Vec2 lean;
};

}  // namespace headlong
