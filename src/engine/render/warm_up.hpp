#pragma once

#include <compare>
#include <span>
#include <string>
#include <vector>

#include "engine/render/material.hpp"
#include "engine/render/texture.hpp"

namespace headlong {

/// How a picture is sampled, as far as the driver's code for a draw depends on it: its filter, whether it
/// repeats, and whether each side is a power of two.
struct Sampling {
    Filter filter = Filter::Bilinear;
    bool repeats = false;
    bool powerOfTwoWide = true;
    bool powerOfTwoHigh = true;

    static Sampling Of(const Texture& texture);

    auto operator<=>(const Sampling&) const = default;
};

/// What a draw goes into: the window lays out its pixels otherwise than a texture.
enum class DrawTarget { Picture, Window };

/// What the graphics driver builds a draw's code for: the program, how it blends and tests the stencil, how
/// each of its pictures is sampled, and what it draws into. Draws that differ only in their parameters'
/// values, or in their pictures' sizes but for being powers of two, share that code.
struct DrawState {
    const Shader* shader = nullptr;  ///< Null for the plain one.
    Blend blend = Blend::Alpha;
    Stencil stencil = Stencil::Ignore;
    Sampling sampling;                 ///< Of the picture drawn.
    std::vector<Sampling> parameters;  ///< Of the shader's other textures, in the order of their names.
    DrawTarget target = DrawTarget::Picture;

    auto operator<=>(const DrawState&) const = default;
};

/// The state of a draw of `drawn` with the material into `target`.
DrawState DrawStateOf(const Material& material, const Sampling& drawn, DrawTarget target);

/// How the draws of a scene can come, each once: each material with an atlas page and with a large picture
/// that has a texture of its own, those that lay a whole picture over another (opaque, multiplied) with a
/// view drawn by its pixels, and each with its own texture, its other textures as they are and drawn by their
/// pixels; the plain one with large pictures in other blendings, pictures drawn by their pixels, and
/// `textures`; into a texture, and the opaque ones into the window too, where a view is shown.
std::vector<DrawState> DrawStatesOf(std::span<const Material* const> materials,
                                    std::span<const Texture* const> textures);

/// The states of the plain material, of every material and texture that content has made so far, and of the
/// materials that renderers have made their own.
std::vector<DrawState> DrawStatesOfMadeMaterials();

/// The states of every material that content offers, and of the plain one with a picture sampled in each
/// way: what scenes to come can draw in, as far as it is known before they load. The materials are made
/// apart, so that the scenes' own warm-ups still build only what they hold.
std::vector<DrawState> DrawStatesOfEveryMaterial();

/// For the log: the state in words.
std::string Describe(const DrawState& state);

}  // namespace headlong
