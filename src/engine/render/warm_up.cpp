#include "engine/render/warm_up.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "engine/content/catalog.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/shader.hpp"

namespace headlong {
namespace {

bool IsPowerOfTwo(int side) {
    return side > 0 && (side & (side - 1)) == 0;
}

// Atlas pages are a power of two on each side, filtered and clamped.
constexpr Sampling kAtlasPage{};
// A picture with a texture of its own is as large as its visible part, which may be a power of two on either
// side by chance.
constexpr Sampling kOwnPicture{.powerOfTwoWide = false, .powerOfTwoHigh = false};
constexpr Sampling kOwnPictures[] = {
    kOwnPicture,
    {.powerOfTwoWide = false},
    {.powerOfTwoHigh = false},
};

/// Pictures drawn by their pixels (a view, the lighting's pictures, snapshots, glyphs of pixel fonts) come in
/// every size.
constexpr Sampling kByPixels[] = {
    {.filter = Filter::Point, .powerOfTwoWide = false, .powerOfTwoHigh = false},
    {.filter = Filter::Point},
    {.filter = Filter::Point, .powerOfTwoWide = false},
    {.filter = Filter::Point, .powerOfTwoHigh = false},
};

std::string_view NameOf(DrawTarget target) {
    switch (target) {
        case DrawTarget::Picture: return "a texture";
        case DrawTarget::Window: return "the window";
    }
    return "";
}

std::string Describe(const Sampling& sampling) {
    return fmt::format("{}{}{}", sampling.filter == Filter::Point ? "by pixels" : "filtered",
                       sampling.repeats ? ", repeating" : "",
                       sampling.powerOfTwoWide && sampling.powerOfTwoHigh ? ""
                       : sampling.powerOfTwoWide                          ? ", a power of two wide"
                       : sampling.powerOfTwoHigh                          ? ", a power of two high"
                                                                          : ", of any size");
}

}  // namespace

Sampling Sampling::Of(const Texture& texture) {
    return {.filter = texture.filter,
            .repeats = texture.repeats,
            .powerOfTwoWide = IsPowerOfTwo(texture.Width()),
            .powerOfTwoHigh = IsPowerOfTwo(texture.Height())};
}

DrawState DrawStateOf(const Material& material, const Sampling& drawn, DrawTarget target) {
    DrawState state{.shader = material.shader.Get(),
                    .blend = material.blend,
                    .stencil = material.stencil,
                    .sampling = drawn,
                    .target = target};
    if (state.shader) {
        for (const std::string& name : state.shader->TextureNames()) {
            const Asset<Texture> texture = material.GetTexture(name);
            state.parameters.push_back(Sampling::Of(texture ? *texture : Texture::White()));
        }
    }
    return state;
}

std::vector<DrawState> DrawStatesOf(std::span<const Material* const> materials,
                                    std::span<const Texture* const> textures) {
    std::vector<DrawState> states;
    const auto add = [&](const Material& material, const Sampling& drawn) {
        states.push_back(DrawStateOf(material, drawn, DrawTarget::Picture));
        // The game draws the views that it lays over the picture by their pixels, unless the player smooths
        // them, and sets that only as the scene begins.
        if (states.back().parameters.empty()) return;
        states.push_back(states.back());
        for (Sampling& parameter : states.back().parameters) parameter.filter = Filter::Point;
    };
    for (const Material* material : materials) {
        add(*material, kAtlasPage);
        add(*material, kOwnPicture);
        // Whole pictures laid over a view (its copy to the window, the lighting's shade) go by their pixels.
        if (material->blend == Blend::Opaque || material->blend == Blend::Multiply)
            add(*material, kByPixels[0]);
        if (material->mainTexture) {
            Sampling own = Sampling::Of(*material->mainTexture);
            add(*material, own);
            own.filter = Filter::Point;
            add(*material, own);
        }
    }

    // Sprites are drawn plainly, whatever their picture.
    for (const Blend blend : {Blend::Add, Blend::Opaque}) {
        Material plain;
        plain.blend = blend;
        add(plain, kOwnPicture);
    }
    const Material plain;
    for (const Sampling& own : kOwnPictures) add(plain, own);
    for (const Sampling& byPixels : kByPixels) add(plain, byPixels);
    for (const Texture* texture : textures) add(plain, Sampling::Of(*texture));

    // A view reaches the window as an opaque picture.
    for (size_t i = 0, count = states.size(); i < count; ++i) {
        if (states[i].blend == Blend::Opaque) {
            states.push_back(states[i]);
            states.back().target = DrawTarget::Window;
        }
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
    const std::vector<Asset<Material>> owned = Renderer::OwnedMaterials();
    for (const Asset<Material>& material : owned) materials.push_back(material.Get());
    const std::vector<Asset<Texture>> madeTextures = Catalog::Made<Texture>();
    const std::vector<Asset<RenderTexture>> madeTargets = Catalog::Made<RenderTexture>();
    std::vector<const Texture*> textures;
    for (const Asset<Texture>& texture : madeTextures) textures.push_back(texture.Get());
    for (const Asset<RenderTexture>& texture : madeTargets) textures.push_back(texture.Get());
    return DrawStatesOf(materials, textures);
}

std::vector<DrawState> DrawStatesOfEveryMaterial() {
    const Material plain;
    std::vector<Asset<Material>> offered;
    for (const std::string& name : Catalog::Names<Material>()) {
        if (Asset<Material> material = Catalog::MakeApart<Material>(name))
            offered.push_back(std::move(material));
    }
    // A shader that no material names is one that code puts on a material of its own, in whatever blending.
    std::vector<Material> shaderOnly;
    for (const std::string& name : Catalog::Names<Shader>()) {
        const Asset<Shader> shader = Catalog::Find<Shader>(name);
        const auto names = [&](const Asset<Material>& material) { return material->shader == shader; };
        if (!shader || std::ranges::any_of(offered, names)) continue;
        for (const Blend blend : {Blend::Alpha, Blend::Add, Blend::Multiply, Blend::Opaque}) {
            Material& material = shaderOnly.emplace_back();
            material.shader = shader;
            material.blend = blend;
        }
    }
    std::vector<const Material*> materials{&plain};
    for (const Asset<Material>& material : offered) materials.push_back(material.Get());
    for (const Material& material : shaderOnly) materials.push_back(&material);
    std::vector<DrawState> states = DrawStatesOf(materials, {});
    // Which textures a scene makes is not known before it loads, so the plain material is built for every
    // way of sampling one.
    for (const Filter filter : {Filter::Point, Filter::Bilinear}) {
        for (const int bits : {0, 1, 2, 3, 4, 5, 6, 7}) {
            const Sampling sampling{.filter = filter,
                                    .repeats = (bits & 1) != 0,
                                    .powerOfTwoWide = (bits & 2) != 0,
                                    .powerOfTwoHigh = (bits & 4) != 0};
            states.push_back(DrawStateOf(plain, sampling, DrawTarget::Picture));
        }
    }
    std::ranges::sort(states);
    states.erase(std::unique(states.begin(), states.end()), states.end());
    return states;
}

std::string Describe(const DrawState& state) {
    std::string parameters;
    for (const Sampling& sampling : state.parameters) parameters += fmt::format("; {}", Describe(sampling));
    return fmt::format("{}, {}, stencil {}, into {}, a picture {}{}",
                       state.shader ? state.shader->Origin() : "the plain shader", NameOf(state.blend),
                       NameOf(state.stencil), NameOf(state.target), Describe(state.sampling), parameters);
}

}  // namespace headlong
