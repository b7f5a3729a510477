/*
 * Turns a sprite into textured quads. `Draw` picks a path by `drawMode`: one quad, nine parts
 * around the border, or a grid of tiles. Rectangles are worked out unflipped in the object's
 * space, and their corners are multiplied by `Flip()` last, so a mirrored picture is one whose
 * `min` lies beyond its `max`. `DrawSliced` and `DrawTiled` use the sprite without a check because
 * `Draw` has already returned when there is none.
 */
#include "engine/render/sprite_renderer.hpp"

#include "engine/content/description.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/sprite.hpp"

namespace headlong {
namespace {

/// `share` runs from the sprite's bottom left to its top right.
void DrawPart(DrawList& list, const Sprite& sprite, const Rect& area, const Rect& share, Color color) {
    // Compares for equality, not order, since a flipped part has `min` beyond `max` and must still
    // be drawn. Borders of zero make empty parts.
    if (area.min.x == area.max.x || area.min.y == area.max.y) return;
    list.Quad(sprite, area, color, share);
}

}  // namespace

DESCRIBE_CLASS(SpriteRenderer, Renderer) {
    FIELDS(sprite, flipX, flipY, drawMode, size);
}

void SpriteRenderer::Draw(DrawList& list) const {
    if (!sprite) return;
    switch (drawMode) {
        case DrawMode::Simple: return list.Quad(*sprite, Area(), color);
        case DrawMode::Sliced: return DrawSliced(list);
        case DrawMode::Tiled: return DrawTiled(list);
    }
}

Rect SpriteRenderer::UnflippedArea() const {
    if (!sprite) return {};
    if (drawMode == DrawMode::Simple) return sprite->Bounds();
    return {-sprite->shape.pivot * size, (1.0f - sprite->shape.pivot) * size};
}

// The pivot is the origin, so a change of sign mirrors around it: x from -10 to 30 becomes 10 to
// -30 under `flipX`.
Rect SpriteRenderer::Area() const {
    const Rect area = UnflippedArea();
    return {area.min * Flip(), area.max * Flip()};
}

Rect SpriteRenderer::Bounds() const {
    return object->World().BoundsOf(Area());
}

void SpriteRenderer::LookLike(const SpriteRenderer& other) {
    sprite = other.sprite;
    color = other.color;
    material = other.material;
    sortingOrder = other.sortingOrder;
    flipX = other.flipX;
    flipY = other.flipY;
    drawMode = other.drawMode;
    size = other.size;
}

void SpriteRenderer::DrawSliced(DrawList& list) const {
    const Rect area = UnflippedArea();
    const Vec2 low(sprite->shape.border.x, sprite->shape.border.y);
    const Vec2 high(sprite->shape.border.z, sprite->shape.border.w);
    // Shrinks borders that don't fit: two of 20 in a width of 30 give 30 / 40 = 0.75, so each
    // takes 15 and the middle is empty. The lower bound avoids dividing by zero without a border,
    // and the sign lets the cuts follow a negative size.
    const Vec2 squeeze =
        glm::min(glm::abs(size) / glm::max(low + high, Vec2(1e-3f)), Vec2(1)) * glm::sign(size);
    const Vec2 cuts[] = {area.min, area.min + low * squeeze, area.max - high * squeeze, area.max};
    // Uses the full border, not the squeezed one, so a shrunken border still shows all of its
    // picture.
    const Vec2 shares[] = {{0, 0}, low / sprite->Size(), 1.0f - high / sprite->Size(), {1, 1}};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            DrawPart(list, *sprite,
                     {Vec2(cuts[x].x, cuts[y].y) * Flip(), Vec2(cuts[x + 1].x, cuts[y + 1].y) * Flip()},
                     {{shares[x].x, shares[y].y}, {shares[x + 1].x, shares[y + 1].y}}, color);
        }
    }
}

void SpriteRenderer::DrawTiled(DrawList& list) const {
    const Vec2 tile = sprite->Size();
    // Tiles under a pixel would make the counts below explode, or divide by zero.
    if (tile.x < 1 || tile.y < 1 || !list.IsVisible(Area())) return;
    const Rect area = UnflippedArea();
    for (int row = 0; row < CeilToInt(size.y / tile.y); ++row) {
        const float bottom = area.min.y + tile.y * static_cast<float>(row);
        if (!list.IsVisible({Vec2(area.min.x, bottom) * Flip(), Vec2(area.max.x, bottom + tile.y) * Flip()}))
            continue;
        for (int column = 0; column < CeilToInt(size.x / tile.x); ++column) {
            const Vec2 from = area.min + tile * Vec2(column, row);
            // The last tile is cut, not squashed: a width of 250 with tiles of 100 gives three
            // columns, the third 50 wide and showing a share of 0.5.
            const Vec2 to = glm::min(from + tile, area.max);
            DrawPart(list, *sprite, {from * Flip(), to * Flip()}, {{0, 0}, (to - from) / tile}, color);
        }
    }
}

}  // namespace headlong
