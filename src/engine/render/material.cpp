/*
 * Reads materials from content and keeps their parameters by name. Keys with a leading underscore
 * go to `ReadParameter`, which picks the kind from the form of the value; the others are the
 * material's own settings. Numbers and colours all pass through `Vector` and `SetVector`, which
 * divert `_Color` to `color`, as the texture methods divert `_MainTex`. The rest is a list in
 * which one entry can hold both a vector and a texture.
 */
#include "engine/render/material.hpp"

#include "engine/content/catalog.hpp"
#include "engine/content/value_types.hpp"

namespace headlong {
namespace {

constexpr std::string_view kColor = "_Color";
constexpr std::string_view kMainTexture = "_MainTex";

void ReadParameter(Material& material, const std::string& name, const Node& value) {
    if (value.IsList()) {
        // Items left out keep these values: [0.5, 1] becomes (0.5, 1, 0, 1).
        Vec4 vector(0, 0, 0, 1);
        for (size_t i = 0; const Node& item : value.Items()) vector[CheckedIndex(i++, 4)] = item.AsFloat();
        material.SetVector(name, vector);
        return;
    }
    const std::string_view text = value.AsText();
    // Colour names are tried before textures, because they too start with a letter and would be
    // taken for textures below.
    if (text.starts_with('#') || Catalog::Has<Color>(text)) {
        material.SetColor(name, ReadAs<Color>(value));
    } else if (!text.empty() && std::isalpha(static_cast<unsigned char>(text.front()))) {
        material.SetTexture(name, ReadAs<Asset<Texture>>(value));
    } else {
        material.SetFloat(name, value.AsFloat());
    }
}

Asset<Material> ReadMaterial(const Node& definition) {
    const Asset<Material> material = MakeAsset<Material>();
    for (const auto& [key, value] : definition.Entries()) {
        const std::string name(key.AsText());
        if (name.starts_with('_')) {
            ReadParameter(*material, name, value);
        } else if (name == "shader") {
            material->shader = ReadAs<Asset<Shader>>(value);
        } else if (name == "blend") {
            material->blend = ReadAs<Blend>(value);
        } else if (name == "stencil") {
            material->stencil = ReadAs<Stencil>(value);
        } else if (name == "textureScale") {
            material->textureScale = ReadAs<Vec2>(value);
        } else {
            key.Report("unknown key '" + name + "'");
        }
    }
    return material;
}

const Catalog::Section materials("materials", [](const std::string& name, const Node& definition) {
    // The reader holds the definition by reference, so the node must live for as long as the
    // reader may be called.
    Catalog::Offer<Material>(name, definition, [&definition] { return ReadMaterial(definition); });
});

}  // namespace

Vec4 Material::Vector(std::string_view name) const {
    if (name == kColor) return {color.r, color.g, color.b, color.a};
    const Parameter* parameter = Find(name);
    return parameter ? parameter->value : Vec4();
}

void Material::SetVector(std::string_view name, Vec4 value) {
    // `SetFloat` passes zeros for the other three components, so using it on `_Color` sets the
    // alpha to 0 as well.
    if (name == kColor) {
        color = {value.x, value.y, value.z, value.w};
    } else {
        FindOrAdd(name).value = value;
    }
}

Color Material::GetColor(std::string_view name) const {
    const Vec4 value = Vector(name);
    return {value.x, value.y, value.z, value.w};
}

void Material::SetColor(std::string_view name, Color value) {
    // Only this way in clamps: a red of 2 is stored as 1 here, while `SetVector` keeps the 2.
    SetVector(name, glm::clamp(Vec4(value.r, value.g, value.b, value.a), 0.0f, 1.0f));
}

Asset<Texture> Material::GetTexture(std::string_view name) const {
    if (name == kMainTexture) return mainTexture;
    const Parameter* parameter = Find(name);
    return parameter ? parameter->texture : nullptr;
}

void Material::SetTexture(std::string_view name, Asset<Texture> texture) {
    (name == kMainTexture ? mainTexture : FindOrAdd(name).texture) = std::move(texture);
}

// The pointer lasts until `FindOrAdd` next adds an entry, which may move the list.
const Material::Parameter* Material::Find(std::string_view name) const {
    const auto found = std::ranges::find(parameters, name, &Parameter::name);
    return found == parameters.end() ? nullptr : &*found;
}

Material::Parameter& Material::FindOrAdd(std::string_view name) {
    const auto found = std::ranges::find(parameters, name, &Parameter::name);
    // A new entry starts with no texture, whichever setter made it. Use the reference at once,
    // since a later addition may move it.
    return found != parameters.end() ? *found : parameters.emplace_back(Parameter{std::string(name)});
}

}  // namespace headlong
