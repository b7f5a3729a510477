/*
 * Turns quads, sprites and triangles into the vertices, indices and batches of one view, already
 * transformed, tinted and premultiplied. Start comes first, then SetSpace and SetMaterial, whose
 * results the drawing calls read. A drawing call drops what cannot be seen, empties the list when
 * an opaque shape hides the view, joins or opens a batch, and only then appends.
 * MatchGrownTextures closes the gathering.
 */
#include "engine/render/draw_list.hpp"

#include <algorithm>
#include <array>

#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/sprite.hpp"

namespace headlong {
namespace {

// Its address stands for a null material, so neighbours without one still share a batch.
const Material kPlainMaterial;
const Rect kWholeView{{-1, -1}, {1, 1}};

/// The view's corners drawn in a little, yet still outside the centre of every pixel of a target narrower
/// than ten thousand pixels, so that rounding cannot make a cover fall short of the edge.
constexpr float kInner = 1 - 1e-4f;
constexpr Vec2 kViewCorners[] = {{-kInner, -kInner}, {kInner, -kInner}, {kInner, kInner}, {-kInner, kInner}};
/// How far outside an outline's edge a point may lie from rounding and still count as inside.
constexpr float kEdgeSlack = 1e-6f;

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

/// Whether a convex outline, turning either way, holds every pixel of the view.
bool HidesView(std::span<const Vec2> outline) {
    // The sign of the last turn. A turn of the other sign means that the outline is not convex,
    // and a turn of 0 that it has a flat or doubled corner. Both are refused, as the test below
    // holds only for convex outlines.
    float turning = 0;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vec2 from = outline[i];
        const Vec2 edge = outline[(i + 1) % outline.size()] - from;
        const float turn = Cross(edge, outline[(i + 2) % outline.size()] - from);
        if (turn == 0 || turn * turning < 0) return false;
        turning = turn;
        for (const Vec2 corner : kViewCorners) {
            // The cross product is the edge's length times the corner's distance from its line, so
            // scaling the slack by that length makes it a distance. The sign of the turn makes the
            // inner side positive for either winding.
            if (Cross(edge, corner - from) * Sign(turn) < -kEdgeSlack * glm::length(edge)) return false;
        }
    }
    return true;
}

}  // namespace

// Material and tint are kept from before, so SetMaterial has to be called before anything is drawn
// into a new list. Batches hold bare pointers to materials and textures, which must live until the
// list has been played.
void DrawList::Start(const Affine& worldToView) {
    view = toView = worldToView;
    coversView = false;
    vertices.clear();
    indices.clear();
    batches.clear();
}

void DrawList::SetMaterial(const Material* newMaterial, float opacity) {
    material = newMaterial ? newMaterial : &kPlainMaterial;
    tint = material->color.WithAlpha(material->color.a * opacity);
}

bool DrawList::IsVisible(const Rect& area) const {
    return toView.BoundsOf(area).Overlaps(kWholeView);
}

void DrawList::Quad(const Texture& texture, const Rect& area, const Rect& uv, Color color) {
    if (Shows(color) && IsVisible(area)) AddQuad(texture, area, uv, color);
}

void DrawList::Quad(const Sprite& sprite, const Rect& area, Color color, const Rect& share) {
    if (!Shows(color) || !IsVisible(area)) return;
    // Beyond what its texture holds, the sprite is transparent, so only that part is drawn.
    const TextureRegion& region = sprite.Region();
    // For a whole share and a held part from 0.25 to 0.75 across, the middle half of the area is
    // drawn.
    const Rect part{glm::max(share.min, region.held.min), glm::min(share.max, region.held.max)};
    // Also keeps the divisions below from meeting a share or held part of no size.
    if (part.min.x >= part.max.x || part.min.y >= part.max.y) return;
    const auto between = [](Vec2 from, Vec2 to, Vec2 t) { return from * (1.0f - t) + to * t; };
    const auto areaAt = [&](Vec2 at) { return between(area.min, area.max, (at - share.min) / share.Size()); };
    // Where the texture has grown since `uv` was measured, the same row is a smaller share: uvRows
    // 256 in a height of 512 halves v.
    const Vec2 uvScale(1,
                       region.uvRows > 0 ? static_cast<float>(region.uvRows) / region.texture->Height() : 1);
    const auto uvAt = [&](Vec2 at) {
        const Vec2 t = (at - region.held.min) / region.held.Size();
        // Shares count from the bottom and uv from the top, hence 1 - t.y.
        return between(region.uv.min, region.uv.max, {t.x, 1 - t.y}) * uvScale;
    };
    AddQuad(*region.texture, {areaAt(part.min), areaAt(part.max)},
            {uvAt({part.min.x, part.max.y}), uvAt({part.max.x, part.min.y})}, color);
}

void DrawList::AddQuad(const Texture& texture, const Rect& area, const Rect& uv, Color color) {
    const Vec2 topLeft = toView * Vec2(area.min.x, area.max.y);
    const Vec2 topRight = toView * area.max;
    const Vec2 bottomLeft = toView * area.min;
    const Vec2 bottomRight = toView * Vec2(area.max.x, area.min.y);
    // Comes before Join and before `first` is taken, because Cover empties the list; the quad then
    // starts it anew.
    if (IsOpaque() && HidesView(std::array{topLeft, topRight, bottomRight, bottomLeft})) Cover();
    Join(texture);
    const Pixel tinted = Tinted(color);
    const auto first = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back({topLeft, uv.min, tinted});
    vertices.push_back({topRight, {uv.max.x, uv.min.y}, tinted});
    vertices.push_back({bottomLeft, {uv.min.x, uv.max.y}, tinted});
    vertices.push_back({bottomRight, uv.max, tinted});
    indices.insert(indices.end(), {first, first + 1, first + 2, first + 2, first + 1, first + 3});
}

void DrawList::Triangles(std::span<const MeshVertex> corners, std::span<const int> triangles, Color color) {
    if (!Shows(color)) return;
    if (IsOpaque()) CoverIfHiding(corners, triangles);
    const Texture& texture = material->mainTexture ? *material->mainTexture : Texture::White();
    // For each corner, its index in `vertices`, or -1 until a visible triangle needs it, so shared
    // corners are stored once and unused ones not at all.
    placed.assign(corners.size(), -1);
    for (; triangles.size() >= 3; triangles = triangles.subspan(3)) {
        Vec2 at[3];
        // Checks all three indices before `placed` and `corners` are indexed with them directly
        // below.
        for (int i = 0; i < 3; ++i)
            at[i] = Vec2(toView * corners[CheckedIndex(triangles[i], corners.size())].position);
        const Rect bounds{glm::min(at[0], glm::min(at[1], at[2])), glm::max(at[0], glm::max(at[1], at[2]))};
        if (!bounds.Overlaps(kWholeView)) continue;

        Join(texture);
        for (int i = 0; i < 3; ++i) {
            int& index = placed[triangles[i]];
            if (index < 0) {
                const MeshVertex& corner = corners[triangles[i]];
                index = static_cast<int>(vertices.size());
                vertices.push_back({at[i], corner.uv * material->textureScale + material->textureOffset,
                                    Tinted(corner.color * color)});
            }
            indices.push_back(index);
        }
    }
}

void DrawList::CoverIfHiding(std::span<const MeshVertex> corners, std::span<const int> triangles) {
    const auto at = [&](int index) {
        return Vec2(toView * corners[CheckedIndex(index, corners.size())].position);
    };
    for (size_t first = 0; first + 3 <= triangles.size(); first += 3) {
        if (HidesView(std::array{at(triangles[first]), at(triangles[first + 1]), at(triangles[first + 2])})) {
            return Cover();
        }
    }
    // Two triangles that share an edge, as a quad's do, make one outline.
    if (triangles.size() != 6) return;
    const std::span<const int> one = triangles.first(3);
    const std::span<const int> other = triangles.last(3);
    const auto inOther = [&](int index) { return std::ranges::find(other, index) != other.end(); };
    const auto apart =
        std::ranges::find_if(other, [&](int index) { return std::ranges::find(one, index) == one.end(); });
    if (apart == other.end() || std::ranges::count_if(one, inOther) != 2) return;
    for (int i = 0; i < 3; ++i) {
        if (inOther(one[i]) && inOther(one[(i + 1) % 3])) {
            // The lone corner goes between the ends of the shared edge: 0 1 2 and 2 1 3 share 1
            // and 2, which gives the outline 1 3 2 0.
            if (HidesView(std::array{at(one[i]), at(*apart), at(one[(i + 1) % 3]), at(one[(i + 2) % 3])}))
                Cover();
            return;
        }
    }
}

void DrawList::Cover() {
    coversView = true;
    vertices.clear();
    indices.clear();
    batches.clear();
}

/// The plain shader never discards, so with blending off it replaces all that lies beneath.
bool DrawList::IsOpaque() const {
    return material->blend == Blend::Opaque && material->stencil == Stencil::Ignore && !material->shader;
}

void DrawList::Join(const Texture& texture) {
    if (!batches.empty()) {
        const Batch& last = batches.back();
        // Growth counts too: vertices gathered before and after a growth need different
        // corrections, so they must not share a batch.
        if (last.material == material && last.texture == &texture && last.textureGrowths == texture.Growths())
            return;
    }
    batches.push_back({.material = material,
                       .texture = &texture,
                       .firstIndex = static_cast<int>(indices.size()),
                       .firstVertex = static_cast<int>(vertices.size()),
                       .textureRows = texture.Height(),
                       .textureGrowths = texture.Growths()});
}

void DrawList::MatchGrownTextures() {
    for (size_t i = 0; i < batches.size(); ++i) {
        Batch& batch = batches[i];
        if (batch.textureGrowths == batch.texture->Growths()) continue;
        // Gathered at 256 rows and now at 512, v shrinks by 0.5: row 128 moves from 0.5 to 0.25.
        // Noting the new height and count afterwards makes a second call change nothing.
        const float shrink = static_cast<float>(batch.textureRows) / batch.texture->Height();
        const int end =
            i + 1 < batches.size() ? batches[i + 1].firstVertex : static_cast<int>(vertices.size());
        for (int v = batch.firstVertex; v < end; ++v) vertices[v].uv.y *= shrink;
        batch.textureRows = batch.texture->Height();
        batch.textureGrowths = batch.texture->Growths();
    }
}

Pixel DrawList::Tinted(Color color) const {
    const Color c = color * tint;
    // Clamped before multiplying, so no channel exceeds alpha. White at alpha 0.5 under a white
    // tint of alpha 0.5 gives 0.25 in all four.
    const float alpha = Clamp01(c.a);
    return Pixel::From({Clamp01(c.r) * alpha, Clamp01(c.g) * alpha, Clamp01(c.b) * alpha, alpha});
}

}  // namespace headlong
