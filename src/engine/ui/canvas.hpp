#pragma once

#include <optional>

#include "engine/scene/object.hpp"

namespace headlong {

class Camera;

/// Controls laid over the screen. It is as large as the view of the `Camera` on its own object, which draws
/// it, so it is as tall on every screen and as wide as the screen's shape makes it. Its images are ordinary
/// sprite renderers.
class Canvas final : public Component {
public:
    static constexpr int kLateOrder = 1000;

    void Create() override;
    void Begin() override { LayOut(); }
    void LateTick() override { LayOut(); }
    void WhenEnabled() override;
    void WhenDisabled() override;
    void CheckContent(const Node& where) const override;

    /// Places every rectangle below it, and fades every group.
    void LayOut();

    /// For the engine: hands this frame's pointer events to the controls under them.
    static void DispatchPointerEvents();

private:
    Ref<Camera> camera;
};

/// The area of a control on a canvas, and where it sits in the area above it.
class UiRect final : public Component {
public:
    /// A point of the parent's area, from its bottom left (0, 0) to its top right (1, 1).
    Vec2 anchor{0.5f};
    Vec2 anchoredPosition;
    Vec2 size{64};
    Vec2 pivot{0.5f};

    static void Describe(Description<UiRect>& type);

    /// In its object's space.
    Rect Area() const { return {-pivot * size, (1.0f - pivot) * size}; }

    /// Empty when it is on no canvas.
    std::optional<Vec2> ScreenToLocal(Vec2 screenPoint) const;
};

/// A control and its children, taken as one.
class ElementGroup final : public Component {
public:
    float alpha = 1;
    bool interactable = true;    ///< Without it, pointers are caught but nothing comes of them.
    bool blocksPointers = true;  ///< Without it, they pass through.

    static void Describe(Description<ElementGroup>& type);
};

/// A control that reacts to pointers, on or above the `UiRect` that they touch. A pointer that goes down on
/// it stays with it until it is lifted, wherever it is dragged; a second one on the same control waits, and
/// takes over then. A control that is switched off hears no more of its press.
class PointerTarget : public Component {
public:
    virtual void OnPointerDown(Vec2 /*screenPoint*/) {}
    virtual void OnDrag(Vec2 /*screenPoint*/) {}
    /// When the last pointer on it is lifted.
    virtual void OnPointerUp(Vec2 /*screenPoint*/) {}

    /// Whether the groups around it let it take input. One that is locked while held is still released.
    bool IsInteractable() const;
};

}  // namespace headlong
