#pragma once

#include <cstdint>
#include <memory>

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

/// A picture's region, which the atlas shares with its sprite. When the atlas packs a page again it may move
/// the picture on the device, and give the place of one that has long gone undrawn to others; a large
/// picture's texture of its own is freed as soon as it has gone undrawn that long. Then `region.texture` is
/// empty, and the picture is painted and packed anew when it is next drawn.
struct AtlasPlace {
    TextureRegion region;
    /// The drawn frame, as the atlas counts them, in which it was last drawn.
    std::uint64_t drawnIn = 0;
};

/// Puts a picture on a page that it shares with others, so that they can be drawn in one batch. Only the
/// part that is not transparent goes there, with a small margin. A large one gets a texture to itself.
std::shared_ptr<AtlasPlace> PackIntoAtlas(const Image& image);

/// For the sprite that is being drawn.
void MarkDrawn(AtlasPlace& place);

/// Counts a drawn frame, before anything is drawn in it. When a page has been opened since the pages were
/// last packed, it packs what they still draw onto as few as it fits, so that the atlas grows only by what is
/// still being drawn: one page a frame, so that no more than one page's storage is replaced at a time.
void AtlasStartsFrame();

/// How many pages the pictures share so far.
int AtlasPageCount();

}  // namespace headlong
