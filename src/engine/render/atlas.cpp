#include "engine/render/atlas.hpp"

#include <algorithm>
#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace headlong {
namespace {

/// A page is half as tall as it is wide, so that the atlas grows and shrinks by that much at a time, and
/// packing a page again needs no more than that beside it.
constexpr int kPageWidth = 1024;
constexpr int kPageRows = 512;
constexpr int kLargestShared = 400;
/// A page's texture holds only the rows down to its lowest picture, rounded up to a power of two from this,
/// so that the last page opened is not mostly empty.
constexpr int kFewestRows = 64;
/// Transparent pixels kept round what is visible, for shaders that draw just beyond a picture's silhouette.
constexpr int kKeptMargin = 2;
/// A picture left undrawn for this many frames (5 seconds at 60 a second) gives up its place when the atlas
/// needs room; it is painted again when it comes back into view. What a stage shows in 5 seconds is what the
/// hero runs past, the foes about and the hero's own moves; longer, the pages fill with what is behind.
constexpr std::uint64_t kStaleFrames = 300;
/// The pages are packed again only when that frees at least this many rows of them.
constexpr int kFewestRowsFreed = kPageRows / 4;
const Vec2 kTexel(1.0f / kPageWidth, 1.0f / kPageRows);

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
        int bestTop = kPageRows;
        int bestWidth = kPageWidth;
        for (size_t i = 0; i < steps.size() && steps[i].x + width <= kPageWidth; ++i) {
            const int top = TopOver(i, width);
            if (top + height > kPageRows) continue;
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

    std::vector<Step> steps{{0, kPageWidth, 0}};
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
    Page() : texture(MakeAsset<Texture>(kPageWidth, kFewestRows)) {}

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
    /// Waiting for its turn in a packing: until then it takes no new pictures, which the plan would not know.
    bool waiting = false;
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
            if (page.waiting) continue;
            if (const auto corner = page.Place(width, height)) return {&page, *corner};
        }
        Page& page = pages.emplace_back();
        return {&page, *page.Place(width, height)};
    }

    void StartFrame() {
        ++frame;
        ReleaseStaleOwnTextures();
        if (!packing && pages.size() > settledPages) {
            if (pages.size() >= 2) PlanPacking();
            settledPages = pages.size();
        }
        if (packing) TakeTurn();
    }

    /// A large picture has its texture to itself, which it gives up as soon as it goes stale.
    void ReleaseStaleOwnTextures() {
        std::erase_if(ownTextures, [&](const std::shared_ptr<AtlasPlace>& place) {
            if (place.use_count() > 1 && frame - place->drawnIn < kStaleFrames) return false;
            place->region = {};
            return true;
        });
    }

    /// How a page is to be laid out again.
    struct Plan {
        Skyline skyline;
        std::vector<Held> placed;
        std::vector<Texture::Move> moves;
        /// For each picture placed from a later page, after its own, that page.
        std::vector<size_t> cameFrom;
        /// When what it keeps no longer fits tightly packed, it stays as it is.
        bool untouched = false;

        bool Place(const Held& picture, const Texture& from) {
            const auto corner = skyline.Place(picture.width, picture.height);
            if (!corner) return false;
            placed.push_back({picture.place, corner->first, corner->second, picture.width, picture.height});
            moves.push_back({.from = &from,
                             .fromX = picture.x,
                             .fromY = picture.y,
                             .toX = corner->first,
                             .toY = corner->second,
                             .width = picture.width,
                             .height = picture.height});
            return true;
        }

        int Rows(const Page& page) const {
            if (untouched) return page.texture->Height();
            return placed.empty() ? 0 : RowsFor(skyline.Bottom());
        }
    };

    /// Plans to pack what the pages still draw into as few as it fits. Each page in turn takes what it keeps
    /// and then, tallest first, what the pages after it keep, so a page's old storage is never needed after
    /// its own turn. Pictures that are not kept lose their place. Done only when it frees a good part of a
    /// page.
    void PlanPacking() {
        const auto tallestFirst = [](const Held* picture) {
            return std::pair(picture->height, picture->width);
        };
        std::vector<std::vector<const Held*>> kept(pages.size());
        for (size_t i = 0; i < pages.size(); ++i) {
            for (const Held& picture : pages[i].held) {
                if (picture.IsKept(frame)) kept[i].push_back(&picture);
            }
            std::ranges::sort(kept[i], std::greater{}, tallestFirst);
        }

        std::vector<Plan> plans(pages.size());
        for (size_t i = 0; i < pages.size(); ++i) {
            Plan& plan = plans[i];
            const bool ownFit = std::ranges::all_of(
                kept[i], [&](const Held* picture) { return plan.Place(*picture, *pages[i].texture); });
            if (!ownFit) {
                plan = {.untouched = true};
                continue;
            }
            kept[i].clear();
            std::vector<std::pair<const Held*, size_t>> later;
            for (size_t j = i + 1; j < pages.size(); ++j) {
                for (const Held* picture : kept[j]) later.emplace_back(picture, j);
            }
            std::ranges::stable_sort(later, std::greater{},
                                     [&](const auto& entry) { return tallestFirst(entry.first); });
            for (const auto& [picture, from] : later) {
                if (!plan.Place(*picture, *pages[from].texture)) continue;
                std::erase(kept[from], picture);
                plan.cameFrom.push_back(from);
            }
        }

        int rowsNow = 0;
        int rowsAfter = 0;
        for (size_t i = 0; i < pages.size(); ++i) {
            rowsNow += pages[i].texture->Height();
            rowsAfter += plans[i].Rows(pages[i]);
        }
        if (rowsNow - rowsAfter < kFewestRowsFreed) return;
        for (Page& page : pages) page.waiting = true;
        packing = Packing{.plans = std::move(plans)};
    }

    /// Lays out the pages of the plan in turn, up to the first that is given new storage, so that the storage
    /// it replaces is gone, once this frame has been drawn, before the next page's is made.
    void TakeTurn() {
        while (packing->nextPage < packing->plans.size()) {
            const size_t turn = packing->nextPage++;
            Page& page = pages[turn];
            page.waiting = false;
            Plan& plan = packing->plans[turn];
            if (plan.untouched) continue;
            const bool replacesStorage = !plan.placed.empty();
            LayOut(page, plan);
            if (replacesStorage) break;
        }
        if (packing->nextPage < packing->plans.size()) return;
        // Pages opened meanwhile are counted as opened since the packing, and may start the next.
        const size_t planned = packing->plans.size();
        const size_t opened = pages.size() - planned;
        for (size_t i = planned; i-- > 0;) {
            if (!packing->plans[i].untouched && pages[i].held.empty())
                pages.erase(pages.begin() + static_cast<std::ptrdiff_t>(i));
        }
        settledPages = pages.size() - opened;
        packing.reset();
    }

    void LayOut(Page& page, Plan& plan) {
        std::vector<const AtlasPlace*> placed;
        for (const Held& picture : plan.placed) placed.push_back(picture.place.get());
        std::ranges::sort(placed);
        for (const Held& picture : page.held) {
            if (!std::ranges::binary_search(placed, picture.place.get())) picture.place->region = {};
        }
        // What moves here from a later page leaves that page's list; the later page keeps its storage until
        // its own turn.
        const size_t ownCount = plan.placed.size() - plan.cameFrom.size();
        for (size_t k = 0; k < plan.cameFrom.size(); ++k) {
            const AtlasPlace* moved = plan.placed[ownCount + k].place.get();
            std::erase_if(pages[plan.cameFrom[k]].held,
                          [&](const Held& picture) { return picture.place.get() == moved; });
        }
        if (plan.placed.empty()) {
            // Emptied: nothing draws from its storage, and no later turn copies from it.
            page.texture = MakeAsset<Texture>(kPageWidth, kFewestRows);
        } else {
            page.texture->Rearrange(RowsFor(plan.skyline.Bottom()), plan.moves);
        }
        for (const Held& picture : plan.placed)
            PointAt(*picture.place, page.texture, picture.x, picture.y, picture.width, picture.height);
        page.held = std::move(plan.placed);
        page.skyline = plan.skyline;
    }

    /// A packing under way, one page a frame.
    struct Packing {
        std::vector<Plan> plans;
        size_t nextPage = 0;
    };

    std::vector<Page> pages;
    std::optional<Packing> packing;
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
    place->region.uvRows = kPageRows;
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
