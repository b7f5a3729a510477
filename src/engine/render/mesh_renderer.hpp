#pragma once

#include "engine/render/mesh.hpp"
#include "engine/render/renderer.hpp"

namespace headlong {

class MeshRenderer final : public Renderer {
public:
    Asset<Mesh> mesh;
    /// For the mesh's parts after the first, which has `material`. A part without one is not drawn.
    Array<Asset<Material>> moreMaterials;

    static void Describe(Description<MeshRenderer>& type);

    void Draw(DrawList& list) const override;

    int MaterialCount() const { return 1 + moreMaterials.Count(); }
    Material& OwnMaterial(int part = 0) { return MakeOwn(part == 0 ? material : moreMaterials[part - 1]); }
};

}  // namespace headlong
