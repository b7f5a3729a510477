#include "engine/render/warm_up.hpp"

#include <algorithm>

#include "engine/content/catalog.hpp"

namespace headlong {

std::vector<DrawState> DrawStatesOf(std::span<const Material* const> materials) {
    std::vector<DrawState> states;
    for (const Material* material : materials) {
        const Shader* shader = material->shader.Get();
        states.push_back({shader, material->blend, material->stencil, Filter::Bilinear, false});
        // Whole pictures laid over a view (its copy to the window, the lighting's shade) go by their pixels.
        if (material->blend == Blend::Opaque || material->blend == Blend::Multiply)
            states.push_back({shader, material->blend, material->stencil, Filter::Point, false});
    }
    std::ranges::sort(states);
    states.erase(std::unique(states.begin(), states.end()), states.end());
    return states;
}

std::vector<DrawState> DrawStatesOfMadeMaterials() {
    const Material plain;
    const std::vector<Asset<Material>> made = Catalog::Made<Material>();
    std::vector<const Material*> materials{&plain};
    for (const Asset<Material>& material : made) materials.push_back(material.Get());
    return DrawStatesOf(materials);
}

}  // namespace headlong
