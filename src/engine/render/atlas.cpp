#include "engine/render/atlas.hpp"

#include <optional>
#include <utility>
#include <vector>

namespace headlong {
namespace {

constexpr int kPageSize = 1024;
constexpr int kLargestShared = 400;
/// A page's texture holds only the rows down to its lowest picture, rounded up to a power of two from this,
/// so that the last page opened is not mostly empty.
constexpr int kFewestRows = 64;
/// Transparent pixels kept round what is visible, for shaders that draw just beyond a picture's silhouette.
constexpr int kKeptMargin = 2;

/// A page's free space is what lies above its skyline: a run of steps across its width, each with the height
/// to which the pictures below it reach. A picture goes where it would sit lowest, which packs pictures of
/// any mix of sizes tightly.
class Page {
public:
    Page() : texture(MakeAsset<Texture>(kPageSize, kFewestRows)) {}

    /// Where the picture's top left goes, or nothing when it does not fit.
    std::optional<std::pair<int, int>> Place(int width, int height) {
        size_t best = steps.size();
        int bestTop = kPageSize;
        int bestWidth = kPageSize;
        for (size_t i = 0; i < steps.size() && steps[i].x + width <= kPageSize; ++i) {
            const int top = TopOver(i, width);
            if (top + height > kPageSize) continue;
            if (top < bestTop || (top == bestTop && steps[i].width < bestWidth)) {
                best = i;
                bestTop = top;
                bestWidth = steps[i].width;
            }
        }
        if (best == steps.size()) return std::nullopt;
        const int x = steps[best].x;
        Raise(best, width, bestTop + height);
        int rows = texture->Height();
        while (rows < bestTop + height) rows *= 2;
        texture->GrowTo(rows);
        return std::pair(x, bestTop);
    }

    Asset<Texture> texture;

private:
    struct Step {
        int x;
        int width;
        int top;
    };

    /// The lowest that a picture of this width can sit, starting at the step.
    int TopOver(size_t first, int width) const {
        int top = 0;
        for (size_t i = first; i < steps.size() && steps[i].x < steps[first].x + width; ++i)
            top = Max(top, steps[i].top);
        return top;
    }

    void Raise(size_t first, int width, int top) {
        const int x = steps[first].x;
        const int right = x + width;
        size_t last = first;
        while (last < steps.size() && steps[last].x + steps[last].width <= right) ++last;
        if (last < steps.size() && steps[last].x < right) {
            steps[last].width -= right - steps[last].x;
            steps[last].x = right;
        }
        steps.erase(steps.begin() + static_cast<std::ptrdiff_t>(first),
                    steps.begin() + static_cast<std::ptrdiff_t>(last));
        steps.insert(steps.begin() + static_cast<std::ptrdiff_t>(first), Step{x, width, top});
        if (first + 1 < steps.size() && steps[first + 1].top == top) {
            steps[first].width += steps[first + 1].width;
            steps.erase(steps.begin() + static_cast<std::ptrdiff_t>(first) + 1);
        }
        if (first > 0 && steps[first - 1].top == top) {
            steps[first - 1].width += steps[first].width;
            steps.erase(steps.begin() + static_cast<std::ptrdiff_t>(first));
        }
    }

    std::vector<Step> steps{{0, kPageSize, 0}};
};

struct Atlas {
    static Atlas& Shared() {
        // Never freed: the device may be gone by the time statics are destroyed.
        static Atlas& atlas = *new Atlas;
        return atlas;
    }

    std::vector<Page> pages;

    /// The page and the top left corner for a picture, on a new page when none has room.
    std::pair<Asset<Texture>, Vec2> Place(int width, int height) {
        for (Page& page : pages) {
            if (const auto corner = page.Place(width, height))
                return {page.texture, Vec2(corner->first, corner->second)};
        }
        Page& page = pages.emplace_back();
        const auto corner = page.Place(width, height);
        return {page.texture, Vec2(corner->first, corner->second)};
    }
};

/// A rectangle of pixels, from the top left.
struct Crop {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

/// What is not transparent, and the margin round it; a corner pixel when nothing is visible.
Crop VisiblePart(const Image& image) {
    int left = image.Width();
    int top = image.Height();
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < image.Height(); ++y) {
        const Pixel* row = image.Data() + static_cast<size_t>(y) * image.Width();
        for (int x = 0; x < image.Width(); ++x) {
            if (row[x].a == 0) continue;
            left = Min(left, x);
            right = Max(right, x);
            top = Min(top, y);
            bottom = y;
        }
    }
    if (right < 0) return {0, 0, 1, 1};
    left = Max(left - kKeptMargin, 0);
    top = Max(top - kKeptMargin, 0);
    right = Min(right + kKeptMargin, image.Width() - 1);
    bottom = Min(bottom + kKeptMargin, image.Height() - 1);
    return {left, top, right - left + 1, bottom - top + 1};
}

/// The part of the picture, with its outermost pixels repeated once more, so that filtering at an edge does
/// not reach a neighbour.
Image BorderedPart(const Image& image, const Crop& part) {
    Image bordered(part.width + 2, part.height + 2);
    for (int y = 0; y < bordered.Height(); ++y) {
        const int row = part.y + Clamp(y - 1, 0, part.height - 1);
        const Pixel* from = image.Data() + static_cast<size_t>(row) * image.Width() + part.x;
        Pixel* to = &bordered.At(0, y);
        std::copy_n(from, part.width, to + 1);
        to[0] = from[0];
        to[part.width + 1] = from[part.width - 1];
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

    const Crop part = VisiblePart(image);
    const Image bordered = BorderedPart(image, part);
    const auto [page, topLeft] = Atlas::Shared().Place(bordered.Width(), bordered.Height());
    page->Upload(ToInt(topLeft.x), ToInt(topLeft.y), bordered);
    const Vec2 corner = topLeft + Vec2(1, 1);
    constexpr float kTexel = 1.0f / kPageSize;
    const Vec2 size(image.Width(), image.Height());
    const Vec2 partTopLeft(part.x, part.y);
    const Vec2 partSize(part.width, part.height);
    return {.texture = page,
            .uv = {corner * kTexel, (corner + partSize) * kTexel},
            .uvRows = kPageSize,
            .held = {Vec2(partTopLeft.x, size.y - partTopLeft.y - partSize.y) / size,
                     Vec2(partTopLeft.x + partSize.x, size.y - partTopLeft.y) / size}};
}

int AtlasPageCount() {
    return static_cast<int>(Atlas::Shared().pages.size());
}

}  // namespace headlong
