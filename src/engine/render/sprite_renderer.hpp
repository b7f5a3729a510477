#pragma once

#include "engine/base/enum.hpp"
#include "engine/render/renderer.hpp"

namespace headlong {

class Sprite;

/// `Sliced` stretches all but the sprite's border to the renderer's size; `Tiled` repeats the sprite over it.
enum class DrawMode { Simple, Sliced, Tiled };
DESCRIBE_ENUM(DrawMode, Simple, Sliced, Tiled)

class SpriteRenderer : public Renderer {
public:
    Asset<Sprite> sprite;
    bool flipX = false;
    bool flipY = false;
    DrawMode drawMode = DrawMode::Simple;
    Vec2 size;  ///< Unless it is `Simple`.

    static void Describe(Description<SpriteRenderer>& type);

    void Draw(DrawList& list) const override;

    /// What it covers in its object's space. A flip puts `min` beyond `max`.
    Rect Area() const;
    /// What it covers in the world.
    Rect Bounds() const;

    /// Takes the other's sprite and everything that decides how it is drawn.
    void LookLike(const SpriteRenderer& other);

private:
    Vec2 Flip() const { return {flipX ? -1 : 1, flipY ? -1 : 1}; }
    Rect UnflippedArea() const;
    void DrawSliced(DrawList& list) const;
    void DrawTiled(DrawList& list) const;
};

}  // namespace headlong
