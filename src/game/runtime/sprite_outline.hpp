#pragma once

#include "engine/math/color.hpp"
#include "engine/scene/component.hpp"

namespace headlong {

class Renderer;

/// A line round the sprite of its object, drawn by the outline material: while switched on, it keeps the
/// renderer's line at its colour and width, whatever material the renderer has been given since. A width of
/// 0 draws none.
class SpriteOutline final : public Component {
public:
    Color color = kWhite;
    float outlineSize = 1;  ///< Pixels.

    static void Describe(Description<SpriteOutline>& type);

    void Begin() override;
    void LateTick() override;
    void WhenDisabled() override;

    /// Takes the line off a renderer that has the outline material, for as long as that material stays.
    static void Hide(Renderer& renderer);

private:
    void Apply(bool shown);

    Ref<Renderer> renderer;
};

}  // namespace headlong
