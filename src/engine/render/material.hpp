#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/asset.hpp"
#include "engine/base/enum.hpp"
#include "engine/math/color.hpp"
#include "engine/math/vector.hpp"

namespace headlong {

class Shader;
class Texture;

enum class Blend { Alpha, Add, Multiply, Opaque };
DESCRIBE_ENUM(Blend, Alpha, Add, Multiply, Opaque)

/// A `Mask` shows nothing, but marks where it lies for everything else that the same camera draws.
enum class Stencil { Ignore, Mask, Inside, Outside };
DESCRIBE_ENUM(Stencil, Ignore, Mask, Inside, Outside)

/// A shader with values for its parameters, and how the result meets the picture. A parameter that the
/// shader does not have does nothing, and one that was never set reads as zero. Content's materials are
/// shared: to change one for a single renderer, take `Renderer::OwnMaterial`.
class Material {
public:
    Asset<Shader> shader;  ///< Empty for the plain one.
    Blend blend = Blend::Alpha;
    Stencil stencil = Stencil::Ignore;

    Color color = kWhite;        ///< "_Color", which tints whatever is drawn.
    Asset<Texture> mainTexture;  ///< "_MainTex", for meshes and lines. Sprites bring their own.
    Vec2 textureOffset;          ///< Of `mainTexture`.
    Vec2 textureScale{1};

    float Float(std::string_view name) const { return Vector(name).x; }
    void SetFloat(std::string_view name, float value) { SetVector(name, {value, 0, 0, 0}); }
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    Vec4 Vector(std::string_view name) const;
    void SetVector(std::string_view name, Vec4 value);
    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, Color value);
    Asset<Texture> GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, Asset<Texture> texture);

private:
    struct Parameter {
        std::string name;
        Vec4 value;
        Asset<Texture> texture;
    };

    const Parameter* Find(std::string_view name) const;
    Parameter& FindOrAdd(std::string_view name);

    std::vector<Parameter> parameters;
};

}  // namespace headlong
