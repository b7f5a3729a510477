#include "engine/render/atlas.hpp"

#include <utility>

namespace headlong {
namespace {

constexpr int kPageSize = 1024;
constexpr int kLargestShared = 400;
constexpr int kShelfStep = 16;

/// A row of a page, filled from the left with pictures of about the same height.
struct Shelf {
    Asset<Texture> page;
    int top;
    int height;
    int used = 0;
};

struct Atlas {
    std::vector<Shelf> shelves;
    Asset<Texture> page;
    int pageUsed = kPageSize;

    Shelf& ShelfFor(int width, int height) {
        const int shelfHeight = (height + kShelfStep - 1) / kShelfStep * kShelfStep;
        for (Shelf& shelf : shelves) {
            if (shelf.height == shelfHeight && shelf.used + width <= kPageSize) return shelf;
        }
        if (pageUsed + shelfHeight > kPageSize) {
            page = MakeAsset<Texture>(kPageSize, kPageSize);
            pageUsed = 0;
        }
        return shelves.emplace_back(
            Shelf{page, std::exchange(pageUsed, pageUsed + shelfHeight), shelfHeight});
    }
};

/// Repeats the outermost pixels once more, so that filtering at an edge does not reach a neighbour.
Image WithBorder(const Image& image) {
    Image bordered(image.Width() + 2, image.Height() + 2);
    for (int y = 0; y < bordered.Height(); ++y) {
        const Pixel* from = image.Data() + Clamp(y - 1, 0, image.Height() - 1) * image.Width();
        Pixel* to = &bordered.At(0, y);
        std::copy_n(from, image.Width(), to + 1);
        to[0] = from[0];
        to[image.Width() + 1] = from[image.Width() - 1];
    }
    return bordered;
}

}  // namespace

TextureRegion PackIntoAtlas(const Image& image) {
    if (image.Width() == 0 || image.Height() == 0) return PackIntoAtlas(Image(1, 1));
    if (Max(image.Width(), image.Height()) > kLargestShared) {
        const Asset<Texture> own = MakeAsset<Texture>(image.Width(), image.Height());
        own->Upload(0, 0, image);
        return {own};
    }

    // Never freed: the device may be gone by the time statics are destroyed.
    static Atlas& atlas = *new Atlas;
    const Image bordered = WithBorder(image);
    Shelf& shelf = atlas.ShelfFor(bordered.Width(), bordered.Height());
    shelf.page->Upload(shelf.used, shelf.top, bordered);
    const Vec2 corner(shelf.used + 1, shelf.top + 1);
    shelf.used += bordered.Width();
    constexpr float kTexel = 1.0f / kPageSize;
    return {shelf.page, {corner * kTexel, (corner + Vec2(image.Width(), image.Height())) * kTexel}};
}

}  // namespace headlong
