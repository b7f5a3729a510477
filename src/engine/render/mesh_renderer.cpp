/*
 * Makes flat meshes from outlines in content and draws meshes part by part. `ReadMesh`
 * triangulates an outline into a single part, and `Draw` pairs each part with its material.
 */
#include "engine/render/mesh_renderer.hpp"

#include "engine/content/catalog.hpp"
#include "engine/content/description.hpp"
#include "engine/math/polygon.hpp"
#include "engine/render/draw_list.hpp"

namespace headlong {
namespace {

/// A flat outline, with the texture stretched over its bounds.
Asset<Mesh> ReadMesh(const Node& definition) {
    const auto outline = ReadAs<Array<Vec2>>(definition);
    if (outline.Count() < 3) definition.Fail("a mesh needs at least three points");
    // Starting from the first point, not from zero, keeps the origin out of the bounds of an
    // outline that lies away from it.
    Rect bounds{outline[0], outline[0]};
    for (const Vec2 point : outline) bounds = {glm::min(bounds.min, point), glm::max(bounds.max, point)};

    const Asset<Mesh> mesh = MakeAsset<Mesh>();
    for (const Vec2 point : outline) {
        const Vec2 share = (point - bounds.min) / bounds.Size();
        // Textures have their top row first, so v runs against y: with y from 2 to 6, a point at 3
        // has the share 0.25 and v 0.75.
        mesh->vertices.push_back({{point, 0}, {share.x, 1 - share.y}});
    }
    mesh->parts = {Triangulate(outline)};
    return mesh;
}

const Catalog::Section meshes("meshes", [](const std::string& name, const Node& definition) {
    Catalog::Offer<Mesh>(name, definition, [&definition] { return ReadMesh(definition); });
});

}  // namespace

DESCRIBE_CLASS(MeshRenderer, Renderer) {
    FIELDS(mesh, moreMaterials);
}

void MeshRenderer::Draw(DrawList& list) const {
    if (!mesh) return;
    // Three parts with one extra material draw only the first two.
    for (int part = 0; part < Min(mesh->parts.Count(), MaterialCount()); ++part) {
        // The list comes with `material` already set, so only later parts set their own, found one
        // place lower in `moreMaterials`.
        if (part > 0) {
            if (!moreMaterials[part - 1]) continue;
            list.SetMaterial(moreMaterials[part - 1].Get(), opacity);
        }
        list.Triangles(mesh->vertices, mesh->parts[part], color);
    }
}

}  // namespace headlong
