#pragma once

#include <compare>
#include <span>
#include <vector>

#include "engine/render/material.hpp"
#include "engine/render/texture.hpp"

namespace headlong {

/// What the graphics driver builds a draw's code for: the program, how it blends and tests the stencil, and
/// how its picture is sampled. Draws that differ only in their parameters' values share that code.
struct DrawState {
    const Shader* shader = nullptr;  ///< Null for the plain one.
    Blend blend = Blend::Alpha;
    Stencil stencil = Stencil::Ignore;
    Filter filter = Filter::Bilinear;
    bool repeats = false;

    auto operator<=>(const DrawState&) const = default;
};

/// Each state that the materials' draws can come in, once: each material with an atlas page's sampling, and
/// those that lay a whole picture over another (opaque, multiplied) with one drawn by its pixels too.
std::vector<DrawState> DrawStatesOf(std::span<const Material* const> materials);

/// The states of the plain material and of every material that content has made so far.
std::vector<DrawState> DrawStatesOfMadeMaterials();

}  // namespace headlong
