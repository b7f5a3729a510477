#include "engine/render/renderer.hpp"

#include <algorithm>

#include "engine/content/description.hpp"
#include "engine/render/material.hpp"

namespace headlong {
namespace {

std::vector<Renderer*> switchedOn;
std::vector<std::weak_ptr<Material>> owned;
size_t ownedAfterPruning = 0;

/// A weak handle keeps its material's block of memory, so those of materials that are gone are let go of as
/// often as the list doubles.
void PruneOwned() {
    std::erase_if(owned, [](const std::weak_ptr<Material>& material) { return material.expired(); });
    ownedAfterPruning = owned.size();
}

}  // namespace

DESCRIBE_CLASS(Renderer, Component) {
    FIELDS(sortingOrder, color, material);
}

void Renderer::WhenEnabled() {
    listedAt = switchedOn.size();
    switchedOn.push_back(this);
}

void Renderer::WhenDisabled() {
    switchedOn[listedAt] = switchedOn.back();
    switchedOn[listedAt]->listedAt = listedAt;
    switchedOn.pop_back();
}

std::span<Renderer* const> Renderer::All() {
    return switchedOn;
}

// Content keeps a reference to each of its materials, so a sole owner has one that was made for it.
Material& Renderer::MakeOwn(Asset<Material>& shared) {
    if (shared.Shared().use_count() != 1) {
        shared = MakeAsset<Material>(shared ? *shared : Material());
        owned.push_back(shared.Shared());
        if (owned.size() >= std::max<size_t>(2 * ownedAfterPruning, 1024)) PruneOwned();
    }
    return *shared;
}

std::vector<Asset<Material>> Renderer::OwnedMaterials() {
    PruneOwned();
    std::vector<Asset<Material>> held;
    for (const std::weak_ptr<Material>& material : owned) held.push_back(Asset<Material>(material.lock()));
    return held;
}

}  // namespace headlong
