/*
 * Builds GLSL programs around the `Shade()` that content supplies. The first `Use` compiles, so it
 * needs a current GL context; `Compile` links the source with a fixed vertex stage, or the plain
 * source if that fails, and then notes the program's uniforms. `Uniforms` is therefore empty
 * before the first `Use`, while `TextureNames` searches the text and works at any time.
 */
#include "engine/render/shader.hpp"

#include <GLES3/gl3.h>
#include <fmt/format.h>

#include <algorithm>

#include "engine/content/catalog.hpp"
#include "engine/content/node.hpp"

namespace headlong {
namespace {

// The vertex data must match these three locations. `screenUV` is taken before `rowSign` flips the
// position, so it is the same for both row orders: -1 gives 0 and 1 gives 1.
constexpr const char* kVertexSource = R"(#version 300 es
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 textureAt;
layout(location = 2) in vec4 color;
uniform float rowSign;
out vec2 uv;
out vec2 screenUV;
out vec4 tint;
void main() {
    gl_Position = vec4(position.x, position.y * rowSign, 0.0, 1.0);
    uv = textureAt;
    screenUV = position * 0.5 + 0.5;
    tint = color;
})";

constexpr std::string_view kFragmentSource = R"(#version 300 es
precision highp float;
in vec2 uv;
in vec2 screenUV;
in vec4 tint;
uniform sampler2D _MainTex;
out vec4 shaded;
#line 1
{}
void main() {{ shaded = Shade(); }})";

constexpr std::string_view kPlainSource = "vec4 Shade() { return texture(_MainTex, uv) * tint; }";

const Catalog::Section shaders("shaders", [](const std::string& name, const Node& source) {
    Catalog::Offer<Shader>(
        name, source, [&source] { return MakeAsset<Shader>(source.Where(), std::string(source.AsText())); });
});

/// Returns the compiler's complaints, if it has any.
std::string Attach(GLuint program, GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    char complaints[1024] = "";
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    // The log is read only after a failure, so warnings from a shader that compiled do not count
    // as complaints.
    if (!compiled) glGetShaderInfoLog(shader, sizeof complaints, nullptr, complaints);
    glAttachShader(program, shader);
    // GL only marks an attached shader for deletion, so it stays until the program goes.
    glDeleteShader(shader);
    return complaints;
}

/// 0, with `complaints`, when it does not link.
GLuint Link(std::string_view source, std::string& complaints) {
    const GLuint program = glCreateProgram();
    complaints = Attach(program, GL_VERTEX_SHADER, kVertexSource);
    complaints += Attach(program, GL_FRAGMENT_SHADER, fmt::format(kFragmentSource, source).c_str());
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) glDeleteProgram(program);
    return linked ? program : 0;
}

}  // namespace

Shader::~Shader() {
    // A shader that was never drawn with has no program, and its end calls nothing in GL.
    if (program != 0) glDeleteProgram(program);
}

const Shader& Shader::Plain() {
    // Never freed: the device may be gone by the time statics are destroyed.
    static const Shader& plain = *new Shader("the plain shader", std::string(kPlainSource));
    return plain;
}

std::vector<std::string> Shader::TextureNames() const {
    // The match is by exact spelling: "uniform sampler2D _Noise;" gives "_Noise". `_MainTex` is
    // declared in the surrounding frame, not in the source.
    constexpr std::string_view kDeclaration = "uniform sampler2D ";
    std::vector<std::string> names;
    for (size_t at = source.find(kDeclaration); at != std::string::npos; at = source.find(kDeclaration, at)) {
        // Moving past the match also keeps the next search from finding it again.
        at += kDeclaration.size();
        const size_t end = source.find_first_of("; \n", at);
        if (end == std::string::npos) break;
        names.push_back(source.substr(at, end - at));
    }
    std::ranges::sort(names);
    return names;
}

void Shader::Use(RowOrder rows) const {
    if (program == 0) Compile();
    glUseProgram(program);
    glUniform1f(rowSignLocation, rows == RowOrder::TopFirst ? 1 : -1);
}

void Shader::Compile() const {
    std::string complaints;
    program = Link(source, complaints);
    if (program == 0) {
        ReportFault(fmt::format("{}: the shader does not compile: {}", origin, complaints));
        // With the plain program in place, `program` is no longer 0, so later uses neither compile
        // nor report again.
        program = Link(kPlainSource, complaints);
    }

    // Locations belong to one linked program, so they are looked up after the fallback has been
    // settled.
    rowSignLocation = glGetUniformLocation(program, "rowSign");
    GLint count = 0;
    // Only active uniforms are listed: one that is declared but has no effect on the result may be
    // absent.
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char name[64];
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, i, sizeof name, nullptr, &size, &type, name);
        const GLint location = glGetUniformLocation(program, name);
        // The row sign is set by `Use` and `_MainTex` belongs to the frame, so neither is listed
        // as a parameter.
        if (location != rowSignLocation && std::string_view(name) != "_MainTex")
            uniforms[name] = {location, type};
    }
}

}  // namespace headlong
