/*
 * Plays a gathered draw list through OpenGL ES: it binds and clears the target, uploads all
 * vertices and indices at once, then issues one indexed draw per batch, setting material state
 * only where the material changes. A second path draws triangles with no area through the same
 * helpers, so that the driver builds the code for given states early. Both paths rely on texture
 * unit 0 being active between steps and on the buffers staying bound after Upload. A warm-up fills
 * the set of built states, and later draws are checked against it.
 */
#include "engine/render/device.hpp"

#include <GLES3/gl3.h>

#include <array>
#include <map>
#include <memory>
#include <set>

#include "engine/base/log.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/material.hpp"
#include "engine/render/shader.hpp"
#include "engine/render/texture.hpp"
#include "engine/render/warm_up.hpp"

namespace headlong::Device {
namespace {

// The one vertex array and pair of buffers that the draws here share. The first Upload makes them,
// so the graphics context has to be current by then.
struct Buffers {
    Buffers() {
        glGenVertexArrays(1, &layout);
        glGenBuffers(1, &vertices);
        glGenBuffers(1, &indices);
        // Has to come before the attributes: glVertexAttribPointer records whichever buffer is
        // bound at that moment.
        Bind();
        Attribute(0, 2, GL_FLOAT, offsetof(DrawList::Vertex, position));
        Attribute(1, 2, GL_FLOAT, offsetof(DrawList::Vertex, uv));
        Attribute(2, 4, GL_UNSIGNED_BYTE, offsetof(DrawList::Vertex, color));
        glDisable(GL_DITHER);
    }

    void Bind() const {
        glBindVertexArray(layout);
        glBindBuffer(GL_ARRAY_BUFFER, vertices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
    }

    static void Attribute(GLuint location, GLint size, GLenum type, size_t offset) {
        glEnableVertexAttribArray(location);
        // Bytes are normalised, so a colour of 255 reaches the shader as 1.
        glVertexAttribPointer(location, size, type, type != GL_FLOAT, sizeof(DrawList::Vertex),
                              reinterpret_cast<void*>(offset));
    }

    GLuint layout = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
};

void Upload(std::span<const DrawList::Vertex> vertices, std::span<const std::uint32_t> indices) {
    static const Buffers buffers;
    buffers.Bind();
    glBufferData(GL_ARRAY_BUFFER, vertices.size_bytes(), vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size_bytes(), indices.data(), GL_STREAM_DRAW);
}

void Enable(GLenum capability, bool enabled) {
    enabled ? glEnable(capability) : glDisable(capability);
}

// Expects premultiplied colours. With Alpha, half-transparent red (0.5, 0, 0, 0.5) over opaque
// white gives (1, 0.5, 0.5, 1). Add and Multiply leave the target's alpha as it was, and with
// Multiply a wholly transparent source, all zeros, leaves the colour as well.
void ApplyBlend(Blend blend) {
    Enable(GL_BLEND, blend != Blend::Opaque);
    switch (blend) {
        case Blend::Alpha: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
        case Blend::Add: glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE); break;
        case Blend::Multiply:
            glBlendFuncSeparate(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
            break;
        case Blend::Opaque: break;
    }
}

void ApplyStencil(Stencil stencil) {
    // A mask writes 1 to the stencil and no colour. Inside then draws where the stencil is 1, and
    // the remaining case where it is not. With Ignore the test is off, so the function set below
    // has no effect.
    const bool isMask = stencil == Stencil::Mask;
    Enable(GL_STENCIL_TEST, stencil != Stencil::Ignore);
    glColorMask(!isMask, !isMask, !isMask, !isMask);
    glStencilFunc(isMask ? GL_ALWAYS : stencil == Stencil::Inside ? GL_EQUAL : GL_NOTEQUAL, 1, 0xff);
    glStencilOp(GL_KEEP, GL_KEEP, isMask ? GL_REPLACE : GL_KEEP);
}

/// Each sampler's texture goes to a unit of its own, from 1 up, in the order of their names.
template <class TextureOf>
void ApplyParameters(const Material& material, const Shader& shader, TextureOf textureOf) {
    // Unit 0 is left for the batch's own texture, so the count is raised before its first use.
    int unit = 0;
    for (const auto& [name, uniform] : shader.Uniforms()) {
        const Vec4 value = material.Vector(name);
        switch (uniform.type) {
            case GL_INT: glUniform1i(uniform.location, ToInt(value.x)); break;
            case GL_FLOAT: glUniform1f(uniform.location, value.x); break;
            case GL_FLOAT_VEC2: glUniform2fv(uniform.location, 1, &value.x); break;
            case GL_FLOAT_VEC3: glUniform3fv(uniform.location, 1, &value.x); break;
            case GL_FLOAT_VEC4: glUniform4fv(uniform.location, 1, &value.x); break;
            case GL_SAMPLER_2D: {
                glActiveTexture(GL_TEXTURE0 + ++unit);
                textureOf(name).Bind();
                glUniform1i(uniform.location, unit);
                break;
            }
        }
    }
    // Later Bind calls act on the active unit, so it goes back to 0 for the batch's texture.
    glActiveTexture(GL_TEXTURE0);
}

void Apply(const Material& material, RowOrder rows) {
    const Shader& shader = material.shader ? *material.shader : Shader::Plain();
    // glUniform calls set values in the program in use, so this comes before the parameters.
    shader.Use(rows);
    ApplyParameters(material, shader, [&](const std::string& name) -> const Texture& {
        const Asset<Texture> texture = material.GetTexture(name);
        return texture ? *texture : Texture::White();
    });
    ApplyBlend(material.blend);
    ApplyStencil(material.stencil);
}

void Prepare(const RenderTexture* target, std::optional<Color> clearTo, bool usesStencil) {
    if (target) {
        // Every texture drawn into holds a stencil, used or not: the driver builds other code for draws into
        // one without, so a texture's first mask would otherwise bring new code for all that it draws.
        target->BindAsTarget(true);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, Display::Width(), Display::Height());
    }
    // A mask drawn last leaves colour writes off, and glClear obeys that, so they are turned on
    // before it.
    glColorMask(true, true, true, true);
    if (clearTo)
        glClearColor(clearTo->r * clearTo->a, clearTo->g * clearTo->a, clearTo->b * clearTo->a, clearTo->a);
    const GLbitfield cleared =
        (clearTo ? GL_COLOR_BUFFER_BIT : 0) | (usesStencil ? GL_STENCIL_BUFFER_BIT : 0);
    if (cleared != 0) glClear(cleared);
}

/// The states drawn since the last scene was warmed up, and those that it warmed.
std::set<DrawState>& BuiltStates() {
    static std::set<DrawState> built;
    return built;
}
bool hasWarmedUp = false;

/// A state first drawn after a scene was warmed up is one that its warm-up did not foresee: its code is built
/// in the middle of a run, with the compiler's memory on top of all that the scene holds, unless the scene
/// before happened to build it.
void NoteBuilt(const Material& material, const Texture& texture, DrawTarget target) {
    const DrawState state = DrawStateOf(material, Sampling::Of(texture), target);
    // The insertion tells whether the state is new, so each is logged once at most until the next
    // warm-up replaces the set. Before the first warm-up, states are only collected.
    if (BuiltStates().insert(state).second && hasWarmedUp)
        log::Info("A draw came up that was not built as the scene loaded: {}", Describe(state));
}

}  // namespace

void Draw(const DrawList& list, const RenderTexture* target, std::optional<Color> clearTo) {
    const std::span batches = list.Batches();
    // An empty list with a colour still goes on, for the clear alone; Camera::RenderAll uses that
    // to blacken the screen.
    if (batches.empty() && !clearTo) return;
    Window::RequireGraphics();
    const auto usesStencil = [](const DrawList::Batch& batch) {
        return batch.material->stencil != Stencil::Ignore;
    };
    Prepare(target, clearTo, std::ranges::any_of(batches, usesStencil));
    Upload(list.Vertices(), list.Indices());

    const RowOrder rows = target ? RowOrder::TopFirst : RowOrder::BottomFirst;
    const DrawTarget drawnInto = target ? DrawTarget::Picture : DrawTarget::Window;
    for (size_t i = 0; i < batches.size(); ++i) {
        const DrawList::Batch& batch = batches[i];
        // A batch ends where the next begins. Two quads followed by one with another texture give
        // firstIndex 0 and 12 among 18 indices, so 12 are drawn, then 6.
        const int end =
            i + 1 < batches.size() ? batches[i + 1].firstIndex : static_cast<int>(list.Indices().size());
        const bool newMaterial = i == 0 || batch.material != batches[i - 1].material;
        if (newMaterial) Apply(*batch.material, rows);
        if (newMaterial || batch.texture != batches[i - 1].texture)
            NoteBuilt(*batch.material, *batch.texture, drawnInto);
        batch.texture->Bind();
        glDrawElements(GL_TRIANGLES, end - batch.firstIndex, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(batch.firstIndex * sizeof(std::uint32_t)));
    }
}

void WarmUp(std::span<const DrawState> states) {
    if (states.empty()) return;
    // Replaces the set, so states known only from before count as unforeseen again. With no states
    // given, the early return keeps the old set.
    BuiltStates() = {states.begin(), states.end()};
    BuildAhead(states);
    hasWarmedUp = true;
}

void BuildAhead(std::span<const DrawState> states) {
    if (states.empty()) return;
    Window::RequireGraphics();
    // A triangle with no area: the driver builds the code for its state, and no pixel is touched.
    const DrawList::Vertex corner{.position = {0, 0}, .uv = {0, 0}, .color = {255, 255, 255, 255}};
    const std::array vertices{corner, corner, corner};
    const std::array<std::uint32_t, 3> indices{0, 1, 2};
    std::map<Sampling, std::unique_ptr<Texture>> pictures;
    const auto pictureOf = [&](const Sampling& sampling) -> const Texture& {
        // One picture per sampling, made when first asked for. Of the sizes below only 64 is a
        // power of two, so a sampling flagged wide but not high gets 64 by 24.
        std::unique_ptr<Texture>& picture = pictures[sampling];
        if (!picture) {
            picture = std::make_unique<Texture>(sampling.powerOfTwoWide ? 64 : 40,
                                                sampling.powerOfTwoHigh ? 64 : 24);
            picture->filter = sampling.filter;
            picture->repeats = sampling.repeats;
        }
        return *picture;
    };
    const RenderTexture picture(8, 8);
    static const Material unset;
    for (const DrawTarget target : {DrawTarget::Picture, DrawTarget::Window}) {
        bool prepared = false;
        for (const DrawState& state : states) {
            if (state.target != target) continue;
            // The exchange returns the old value, so a target is bound and the triangle uploaded
            // once, and not at all when no state needs that target. Nothing is cleared, so the
            // window keeps its picture.
            if (!std::exchange(prepared, true)) {
                Prepare(target == DrawTarget::Window ? nullptr : &picture, std::nullopt, false);
                Upload(vertices, indices);
            }
            const Shader& shader = state.shader ? *state.shader : Shader::Plain();
            shader.Use(target == DrawTarget::Window ? RowOrder::BottomFirst : RowOrder::TopFirst);
            std::map<std::string, Sampling, std::less<>> parameters;
            const std::vector<std::string> names = shader.TextureNames();
            // Sampler names and the state's samplings are paired by position; a name without a
            // sampling falls back to the white texture below.
            for (size_t i = 0; i < names.size() && i < state.parameters.size(); ++i)
                parameters[names[i]] = state.parameters[i];
            ApplyParameters(unset, shader, [&](const std::string& name) -> const Texture& {
                const auto found = parameters.find(name);
                return found == parameters.end() ? Texture::White() : pictureOf(found->second);
            });
            ApplyBlend(state.blend);
            ApplyStencil(state.stencil);
            pictureOf(state.sampling).Bind();
            glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr);
        }
    }
    // Waits for the driver, so that the cost is paid here and not at the next real draw.
    glFinish();
}

void Finish() {
    Window::RequireGraphics();
    glFinish();
}

}  // namespace headlong::Device
