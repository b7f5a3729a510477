#pragma once

#include "engine/math/vector.hpp"
#include "engine/render/texture.hpp"

namespace headlong {

/// Where a picture lies in a texture. `uv.min` is its top left.
struct TextureRegion {
    Asset<Texture> texture;
    Rect uv{{0, 0}, {1, 1}};
};

/// Puts a picture on a page that it shares with others, so that they can be drawn in one batch.
/// A large one gets a texture to itself.
TextureRegion PackIntoAtlas(const Image& image);

/// How many pages the pictures share so far.
int AtlasPageCount();

}  // namespace headlong
