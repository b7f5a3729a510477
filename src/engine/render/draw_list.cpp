#include "engine/render/draw_list.hpp"

#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/sprite.hpp"

namespace headlong {
namespace {

const Material kPlainMaterial;
const Rect kWholeView{{-1, -1}, {1, 1}};

}  // namespace

void DrawList::Start(const Affine& worldToView) {
    view = toView = worldToView;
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
    if (color.a > 0 && IsVisible(area)) AddQuad(texture, area, uv, color);
}

void DrawList::Quad(const Sprite& sprite, const Rect& area, Color color, const Rect& share) {
    if (!(color.a > 0) || !IsVisible(area)) return;
    // Beyond what its texture holds, the sprite is transparent, so only that part is drawn.
    const TextureRegion& region = sprite.Region();
    const Rect part{glm::max(share.min, region.held.min), glm::min(share.max, region.held.max)};
    if (part.min.x >= part.max.x || part.min.y >= part.max.y) return;
    const auto between = [](Vec2 from, Vec2 to, Vec2 t) { return from * (1.0f - t) + to * t; };
    const auto areaAt = [&](Vec2 at) { return between(area.min, area.max, (at - share.min) / share.Size()); };
    const auto uvAt = [&](Vec2 at) {
        const Vec2 t = (at - region.held.min) / region.held.Size();
        return between(region.uv.min, region.uv.max, {t.x, 1 - t.y});
    };
    AddQuad(*region.texture, {areaAt(part.min), areaAt(part.max)},
            {uvAt({part.min.x, part.max.y}), uvAt({part.max.x, part.min.y})}, color);
}

void DrawList::AddQuad(const Texture& texture, const Rect& area, const Rect& uv, Color color) {
    Join(texture);
    const Pixel tinted = Tinted(color);
    const auto first = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back({toView * Vec2(area.min.x, area.max.y), uv.min, tinted});
    vertices.push_back({toView * area.max, {uv.max.x, uv.min.y}, tinted});
    vertices.push_back({toView * area.min, {uv.min.x, uv.max.y}, tinted});
    vertices.push_back({toView * Vec2(area.max.x, area.min.y), uv.max, tinted});
    indices.insert(indices.end(), {first, first + 1, first + 2, first + 2, first + 1, first + 3});
}

void DrawList::Triangles(std::span<const MeshVertex> corners, std::span<const int> triangles, Color color) {
    const Texture& texture = material->mainTexture ? *material->mainTexture : Texture::White();
    placed.assign(corners.size(), -1);
    for (; triangles.size() >= 3; triangles = triangles.subspan(3)) {
        Vec2 at[3];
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

void DrawList::Join(const Texture& texture) {
    if (!batches.empty() && batches.back().material == material && batches.back().texture == &texture) return;
    batches.push_back({material, &texture, static_cast<int>(indices.size())});
}

Pixel DrawList::Tinted(Color color) const {
    const Color c = color * tint;
    const float alpha = Clamp01(c.a);
    return Pixel::From({Clamp01(c.r) * alpha, Clamp01(c.g) * alpha, Clamp01(c.b) * alpha, alpha});
}

}  // namespace headlong
