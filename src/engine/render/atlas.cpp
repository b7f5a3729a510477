#include "engine/render/atlas.hpp"

#include <algorithm>
#include <functional>
#include <optional>
#include <span>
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
/// A picture left undrawn for this many frames (20 seconds at 60 a second) gives up its place when the
/// atlas needs room; it is painted again when it comes back into view.
constexpr std::uint64_t kStaleFrames = 1200;
/// A page is packed again only when what it keeps covers at most this share of it, so that each time frees
/// at least half a page.
constexpr float kMostKeptToRepack = 0.5f;
constexpr float kTexel = 1.0f / kPageSize;

int RowsFor(int bottom) {
    int rows = kFewestRows;
    while (rows < bottom) rows *= 2;
    return rows;
}

/// The free space of a page is what lies above its skyline: a run of steps across its width, each with the
/// height to which the pictures below it reach. A picture goes where it would sit lowest, which packs
/// pictures of any mix of sizes tightly.
class Skyline {
public:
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
        bottom = Max(bottom, bestTop + height);
        return std::pair(x, bestTop);
    }

    /// How far down the pictures reach.
    int Bottom() const { return bottom; }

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
    int bottom = 0;
};

/// A picture on a page, with the border that it is uploaded with.
struct Held {
    std::shared_ptr<AtlasPlace> place;
    int x;
    int y;
    int width;
    int height;

    /// Whether its sprite still exists and has been drawn of late.
    bool IsKept(std::uint64_t frame) const {
        return place.use_count() > 1 && frame - place->drawnIn < kStaleFrames;
    }

    int Area() const { return width * height; }
};

struct Page {
    Page() : texture(MakeAsset<Texture>(kPageSize, kFewestRows)) {}

    std::optional<std::pair<int, int>> Place(int width, int height) {
        const auto corner = skyline.Place(width, height);
        if (corner) texture->GrowTo(RowsFor(skyline.Bottom()));
        return corner;
    }

    int KeptArea(std::uint64_t frame) const {
        int area = 0;
        for (const Held& picture : held) area += picture.IsKept(frame) ? picture.Area() : 0;
        return area;
    }

    Asset<Texture> texture;
    Skyline skyline;
    std::vector<Held> held;
};

void PointAt(AtlasPlace& place, const Asset<Texture>& texture, int x, int y, int width, int height) {
    const Vec2 corner = Vec2(x, y) + Vec2(1, 1);
    place.region.texture = texture;
    place.region.uv = {corner * kTexel, (corner + Vec2(width - 2, height - 2)) * kTexel};
}

struct Atlas {
    static Atlas& Shared() {
        // Never freed: the device may be gone by the time statics are destroyed.
        static Atlas& atlas = *new Atlas;
        return atlas;
    }

    /// The page and the top left corner for a picture, on a new page when none has room.
    std::pair<Page*, std::pair<int, int>> Place(int width, int height) {
        for (Page& page : pages) {
            if (const auto corner = page.Place(width, height)) return {&page, *corner};
        }
        Page& page = pages.emplace_back();
        return {&page, *page.Place(width, height)};
    }

    void StartFrame() {
        ++frame;
        ReleaseStaleOwnTextures();
        if (pages.size() <= settledPages) return;
        settledPages = pages.size();
        if (pages.size() < 2) return;
        const auto keepsLeast = std::ranges::min_element(
            pages.begin(), pages.end() - 1, {}, [&](const Page& page) { return page.KeptArea(frame); });
        if (keepsLeast->KeptArea(frame) > kMostKeptToRepack * kPageSize * kPageSize) return;
        if (Repack(*keepsLeast, pages.back())) {
            pages.pop_back();
            settledPages = pages.size();
        }
    }

    /// A large picture has its texture to itself, which it gives up as soon as it goes stale.
    void ReleaseStaleOwnTextures() {
        std::erase_if(ownTextures, [&](const std::shared_ptr<AtlasPlace>& place) {
            if (place.use_count() > 1 && frame - place->drawnIn < kStaleFrames) return false;
            place->region = {};
            return true;
        });
    }

    /// Packs what the page keeps tightly again, and the pictures of the newest page with them when they all
    /// fit, which it tells. Pictures that are not kept lose their place.
    bool Repack(Page& page, Page& newest) {
        std::vector<const Held*> kept;
        for (const Held& picture : page.held) {
            if (picture.IsKept(frame)) kept.push_back(&picture);
        }
        const auto tallestFirst = [](const Held* picture) {
            return std::pair(picture->height, picture->width);
        };
        std::ranges::sort(kept, std::greater{}, tallestFirst);
        Skyline skyline;
        std::vector<Held> placed;
        std::vector<Texture::Move> moves;
        const auto placeAll = [&](std::span<const Held* const> pictures, const Texture& from) {
            for (const Held* picture : pictures) {
                const auto corner = skyline.Place(picture->width, picture->height);
                if (!corner) return false;
                placed.push_back(
                    {picture->place, corner->first, corner->second, picture->width, picture->height});
                moves.push_back({.from = &from,
                                 .fromX = picture->x,
                                 .fromY = picture->y,
                                 .toX = corner->first,
                                 .toY = corner->second,
                                 .width = picture->width,
                                 .height = picture->height});
            }
            return true;
        };
        if (!placeAll(kept, *page.texture)) return false;

        std::vector<const Held*> arrivals;
        for (const Held& picture : newest.held) {
            if (picture.place.use_count() > 1) arrivals.push_back(&picture);
        }
        std::ranges::sort(arrivals, std::greater{}, tallestFirst);
        const Skyline keptOnly = skyline;
        const size_t keptCount = placed.size();
        const bool takesNewest = placeAll(arrivals, *newest.texture);
        if (!takesNewest) {
            skyline = keptOnly;
            placed.resize(keptCount);
            moves.resize(keptCount);
        }

        page.texture->Rearrange(RowsFor(skyline.Bottom()), moves);
        for (const Held& picture : page.held) {
            if (!picture.IsKept(frame)) picture.place->region = {};
        }
        for (const Held& picture : placed)
            PointAt(*picture.place, page.texture, picture.x, picture.y, picture.width, picture.height);
        page.held = std::move(placed);
        page.skyline = skyline;
        return takesNewest;
    }

    std::vector<Page> pages;
    std::vector<std::shared_ptr<AtlasPlace>> ownTextures;
    /// The pages there were when the atlas was last packed again.
    size_t settledPages = 0;
    std::uint64_t frame = 1;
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

std::shared_ptr<AtlasPlace> PackIntoAtlas(const Image& image) {
    if (image.Width() == 0 || image.Height() == 0) return PackIntoAtlas(Image(1, 1));
    const auto place = std::make_shared<AtlasPlace>();
    place->drawnIn = Atlas::Shared().frame;
    if (Max(image.Width(), image.Height()) > kLargestShared) {
        const Asset<Texture> own = MakeAsset<Texture>(image.Width(), image.Height());
        own->Upload(0, 0, image);
        place->region = {own};
        Atlas::Shared().ownTextures.push_back(place);
        return place;
    }

    const Crop part = VisiblePart(image);
    const Image bordered = BorderedPart(image, part);
    const auto [page, topLeft] = Atlas::Shared().Place(bordered.Width(), bordered.Height());
    const auto [x, y] = topLeft;
    page->texture->Upload(x, y, bordered);
    page->held.push_back({place, x, y, bordered.Width(), bordered.Height()});
    PointAt(*place, page->texture, x, y, bordered.Width(), bordered.Height());
    const Vec2 size(image.Width(), image.Height());
    const Vec2 partTopLeft(part.x, part.y);
    const Vec2 partSize(part.width, part.height);
    place->region.uvRows = kPageSize;
    place->region.held = {Vec2(partTopLeft.x, size.y - partTopLeft.y - partSize.y) / size,
                          Vec2(partTopLeft.x + partSize.x, size.y - partTopLeft.y) / size};
    return place;
}

void MarkDrawn(AtlasPlace& place) {
    place.drawnIn = Atlas::Shared().frame;
}

void AtlasStartsFrame() {
    Atlas::Shared().StartFrame();
}

int AtlasPageCount() {
    return static_cast<int>(Atlas::Shared().pages.size());
}

}  // namespace headlong
