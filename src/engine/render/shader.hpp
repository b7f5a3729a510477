#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/asset.hpp"

namespace headlong {

/// A texture has its top row first, the window its bottom row.
enum class RowOrder { TopFirst, BottomFirst };

/// How a material turns its textures and parameters into a colour. Content gives the GLSL of a
/// `vec4 Shade()` in a `shaders:` section; see docs/content.md. It is compiled when it is first drawn with.
class Shader {
public:
    Shader(std::string shaderOrigin, std::string shaderSource)
        : origin(std::move(shaderOrigin)), source(std::move(shaderSource)) {}
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    /// The texture times the tint.
    static const Shader& Plain();

    struct Uniform {
        int location;
        unsigned type;
    };

    /// For the renderer. One that does not compile is reported, and draws plainly.
    void Use(RowOrder rows) const;
    /// Where content defines it.
    const std::string& Origin() const { return origin; }
    const std::map<std::string, Uniform, std::less<>>& Uniforms() const { return uniforms; }
    /// The textures that its source declares beside `_MainTex`, in the order of their names.
    std::vector<std::string> TextureNames() const;
    /// Whether its source declares the uniform `name`, compiled or not.
    bool Declares(std::string_view name) const {
        return source.find("uniform float " + std::string(name) + ";") != std::string::npos;
    }

private:
    void Compile() const;

    std::string origin;
    std::string source;
    mutable unsigned program = 0;
    mutable int rowSignLocation = -1;
    mutable std::map<std::string, Uniform, std::less<>> uniforms;
};

}  // namespace headlong
