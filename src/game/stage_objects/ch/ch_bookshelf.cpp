#include "game/stage_objects/ch/ch_bookshelf.hpp"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/scalar.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"

namespace headlong {
namespace {

constexpr float kBookDepthStep = 0.1f;  ///< Each book of a row a little nearer than the one before.
constexpr float kEdgeCycle = 30;        ///< Of every 30 picks ...
constexpr float kEdgeFrom = 26;         ///< ... those beyond 26 take an odd book.

}  // namespace

DESCRIBE_CLASS(CHBookshelf, Component) {
    FIELDS(pfShelf, pfTopShelf, pfBook, books, edgeBooks, startX, startHeight, shelfWidth, shelfHeight,
           numberOfShelves, bookWidth);
}

void CHBookshelf::CheckContent(const Node& where) const {
    if (!(bookWidth > 0)) where.ReportAt("bookWidth", "a row of books needs a book width above 0 to end");
    if (books.empty()) where.ReportAt("books", "a bookshelf needs at least one book sprite");
    if (edgeBooks.empty()) where.ReportAt("edgeBooks", "a bookshelf needs at least one odd book sprite");
}

int CHBookshelf::PickIndex(float pick, int count) {
    if (count <= 0 || std::isnan(pick)) return 0;
    constexpr float kLowest = static_cast<float>(std::numeric_limits<int>::min());
    constexpr float kHighest = static_cast<float>(std::numeric_limits<int>::max());
    // Far from the origin the pick leaves the range of an int, where it is held at its end.
    const std::int64_t whole = pick <= kLowest    ? std::numeric_limits<int>::min()
                               : pick >= kHighest ? std::numeric_limits<int>::max()
                                                  : static_cast<std::int64_t>(pick);
    const std::int64_t index = whole % count;
    return static_cast<int>(index < 0 ? index + count : index);
}

bool CHBookshelf::PicksEdgeBook(float pick) {
    if (!std::isfinite(pick)) return false;
    float cycle = std::fmod(pick / kPi, kEdgeCycle);
    if (cycle < 0) cycle += kEdgeCycle;
    return cycle > kEdgeFrom;
}

void CHBookshelf::Begin() {
    // A mirrored bookshelf is built unmirrored and turned over whole, pieces and all.
    const Vec3 scale = object->LocalScale();
    const bool mirrored = scale.x < 0;
    if (mirrored) object->SetLocalScale(-scale.x, scale.y, scale.z);
    for (int shelf = 0; shelf < numberOfShelves; ++shelf) BuildShelf(shelf);
    if (mirrored) object->SetLocalScale(scale);
}

void CHBookshelf::BuildShelf(int shelf) {
    const Vec3 origin = object->Position();
    const Quat turn = object->Rotation();
    const float height = startHeight + shelfHeight * static_cast<float>(shelf);
    if (const Ref<Object> board = shelf == numberOfShelves - 1 ? pfTopShelf : pfShelf) {
        const Ref<Object> copy = Instantiate(board, {.parent = object});
        copy->SetPosition(origin + Vec3(0, height, 0));
        copy->SetRotation(turn);
    }
    // Without a width or a sprite to pick no row could be laid (the content check reports it).
    if (!pfBook || !(bookWidth > 0) || books.empty()) return;
    int place = 1;
    for (float along = -shelfWidth / 2; along < shelfWidth / 2; along += bookWidth, ++place) {
        const Ref<Object> copy = Instantiate(pfBook, {.parent = object});
        const float depth = -kBookDepthStep - kBookDepthStep * static_cast<float>(place);
        copy->SetPosition(origin + Vec3(along + startX, height, depth));
        copy->SetRotation(turn);
        const Ref<SpriteRenderer> look = copy->GetInChildren<SpriteRenderer>(Inactive::Include);
        if (!look) continue;
        const Vec3 at = copy->Position();
        const float pick = at.x * static_cast<float>(place) * at.y * kPi;
        look->sprite = books[PickIndex(pick, static_cast<int>(books.size()))];
        if (!edgeBooks.empty() && PicksEdgeBook(pick))
            look->sprite = edgeBooks[PickIndex(pick, static_cast<int>(edgeBooks.size()))];
    }
}

}  // namespace headlong
