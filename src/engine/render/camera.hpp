#pragma once

#include <span>

#include "engine/base/enum.hpp"
#include "engine/base/event.hpp"
#include "engine/render/image.hpp"
#include "engine/scene/object.hpp"

namespace headlong {

class RenderTexture;

enum class ClearMode { Nothing, SolidColor };
DESCRIBE_ENUM(ClearMode, Nothing, SolidColor)

/// An orthographic view along its object's z axis. Its object's scale plays no part.
class Camera final : public Component {
public:
    float orthographicSize = 180;  ///< Half the height of the view; the target's shape gives the width.
    std::uint32_t cullingMask = ~0u;
    float depth = 0;  ///< Cameras draw from the lowest to the highest.
    ClearMode clearMode = ClearMode::SolidColor;
    Color backgroundColor = kBlack;
    Asset<RenderTexture> targetTexture;  ///< Empty for the screen.
    float nearClip = -1000;
    float farClip = 1000;
    bool mirrored = false;  ///< Left and right change places.

    static void Describe(Description<Camera>& type);

    void WhenEnabled() override;
    void WhenDisabled() override;

    /// Draws now, also when it is switched off.
    void Render() const;
    /// The same into another texture.
    void RenderInto(const RenderTexture& target) const;

    /// All but its pose.

    /// Screen points are pixels of its target, from the bottom left.
    Vec2 ScreenToWorld(Vec2 point) const;
    Vec2 WorldToScreen(Vec2 point) const;
    Vec2 ViewSize() const;

    /// Those that are switched on, in the order in which they draw.
    static std::span<Camera* const> All();

    /// Draws a frame: every camera that is switched on.
    static void RenderAll();
    /// Fires as a frame begins to be drawn, before any camera draws: what draws a picture of its own for
    /// others to show draws it here, once a frame, and never while the game runs without a window.
    static inline Event<> willDraw;
    /// The same, with a picture standing in for the window.
    static Image Screenshot();

private:
    static void RenderAll(const RenderTexture* screen);
    void Render(const RenderTexture* target) const;
    Vec2 TargetSize() const;
    Affine WorldToView(Vec2 targetSize) const;
};

}  // namespace headlong
