#pragma once

#include "engine/math/vector.hpp"
#include "engine/render/texture.hpp"

namespace headlong {

/// Where a picture lies in a texture. `uv.min` is its top left.
struct TextureRegion {
    Asset<Texture> texture;
    Rect uv{{0, 0}, {1, 1}};
    /// The rows that `uv` measures shares of, where the texture grows down as it fills; 0 for its own height.
    int uvRows = 0;
    /// The part of the picture that the texture holds, as shares of its size from its bottom left. All
    /// around it the picture is transparent.
    Rect held{{0, 0}, {1, 1}};
};

/// Puts a picture on a page that it shares with others, so that they can be drawn in one batch. Only the
/// part that is not transparent goes there, with a small margin. A large one gets a texture to itself.
TextureRegion PackIntoAtlas(const Image& image);

/// How many pages the pictures share so far.
int AtlasPageCount();

}  // namespace headlong
