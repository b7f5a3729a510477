#include "engine/render/renderer.hpp"

#include "engine/content/description.hpp"
#include "engine/render/material.hpp"

namespace headlong {
namespace {

std::vector<Renderer*> switchedOn;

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
    if (shared.Shared().use_count() != 1) shared = MakeAsset<Material>(shared ? *shared : Material());
    return *shared;
}

}  // namespace headlong
