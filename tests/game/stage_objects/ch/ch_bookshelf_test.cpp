#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/object.hpp"
#include "game/stage_objects/ch/ch_bookshelf.hpp"
#include "support/engine_test.hpp"

namespace headlong {
namespace {

using testing::HasSubstr;

class CHBookshelfTest : public EngineTest {
protected:
    /// The sprite names of the books of a bookshelf, shelf by shelf from the bottom, each row read from the
    /// left, or from the right for a mirrored one.
    static std::vector<std::string> BooksOf(const Object& shelf, bool fromTheRight = false) {
        std::vector<std::pair<Vec3, std::string>> placed;
        for (Object* child : shelf.Children()) {
            const Ref<SpriteRenderer> look = child->Get<SpriteRenderer>();
            if (look && look->sprite->name.starts_with("Book "))
                placed.emplace_back(child->Position(), look->sprite->name);
        }
        std::ranges::sort(placed, [fromTheRight](const auto& a, const auto& b) {
            return a.first.y != b.first.y ? a.first.y < b.first.y : (a.first.x < b.first.x) != fromTheRight;
        });
        std::vector<std::string> names;
        for (const auto& [at, name] : placed) names.push_back(name);
        return names;
    }
    static int BoardsDrawn(const Object& shelf, std::string_view sprite) {
        return static_cast<int>(std::ranges::count_if(shelf.Children(), [&](Object* child) {
            const Ref<SpriteRenderer> look = child->Get<SpriteRenderer>();
            return look && look->sprite->name == sprite;
        }));
    }
};

TEST_F(CHBookshelfTest, FillsEveryShelfTheSameEachVisitAndAMirroredShelfHoldsTheSameBooks) {
    LoadObjects(
        "- {name: Plain, template: Bookshelf, at: [517, -733]}\n"
        "- {name: Narrow, template: Bookshelf, at: [900, -733], CHBookshelf: {numberOfShelves: 1, "
        "shelfWidth: 5}}\n");
    const Ref<Object> plain = FindObject("Plain");
    const std::vector<std::string> first = BooksOf(*plain);
    // 296 wide at 19 a book: 16 books a row, four rows, the highest under the cornice.
    EXPECT_EQ(first.size(), 64u);
    EXPECT_EQ(BoardsDrawn(*plain, "Bookshelf Board"), 3);
    EXPECT_EQ(BoardsDrawn(*plain, "Bookshelf Cornice"), 1);
    // Varied, with an odd book here and there.
    EXPECT_GE(std::set<std::string>(first.begin(), first.end()).size(), 4u);
    EXPECT_TRUE(std::ranges::any_of(
        first, [](const std::string& n) { return n == "Book Atlas" || n == "Book Lying"; }));
    // A shelf narrower than a book still holds one, and a single shelf is the top one.
    const Ref<Object> narrow = FindObject("Narrow");
    EXPECT_EQ(BooksOf(*narrow).size(), 1u);
    EXPECT_EQ(BoardsDrawn(*narrow, "Bookshelf Cornice"), 1);
    EXPECT_EQ(BoardsDrawn(*narrow, "Bookshelf Board"), 0);

    LoadObjects("- {name: Plain, template: Bookshelf, at: [517, -733], scale: [-1, 1]}\n");
    const Ref<Object> mirrored = FindObject("Plain");
    EXPECT_LT(mirrored->LocalScale().x, 0);
    EXPECT_EQ(BooksOf(*mirrored, true), first);
}

TEST_F(CHBookshelfTest, PicksWrapIntoTheListAndHoldFarFromTheOrigin) {
    struct Case {
        float pick;
        int count;
        int index;
    };
    for (const Case& c :
         std::vector<Case>{{0, 4, 0},
                           {7.9f, 4, 3},
                           {-1.5f, 4, 3},
                           {-8, 4, 0},
                           {1e12f, 4, std::numeric_limits<int>::max() % 4},
                           {-1e12f, 4, 0},
                           {std::numeric_limits<float>::infinity(), 3, std::numeric_limits<int>::max() % 3},
                           {std::numeric_limits<float>::quiet_NaN(), 4, 0},
                           {5, 0, 0}})
        EXPECT_EQ(CHBookshelf::PickIndex(c.pick, c.count), c.index) << c.pick << " of " << c.count;
    // A book at x or y 0 is never odd; of each 30 pi, the last 4 pi are.
    EXPECT_FALSE(CHBookshelf::PicksEdgeBook(0));
    EXPECT_FALSE(CHBookshelf::PicksEdgeBook(25.9f * kPi));
    EXPECT_TRUE(CHBookshelf::PicksEdgeBook(26.5f * kPi));
    EXPECT_TRUE(CHBookshelf::PicksEdgeBook(-3.5f * kPi));
    EXPECT_FALSE(CHBookshelf::PicksEdgeBook(-4.5f * kPi));

    // Far out along the hall the books are still picked from the lists.
    LoadObjects("- {name: Far, template: Bookshelf, at: [3000000, -2000000]}\n");
    for (const std::string& name : BooksOf(*FindObject("Far")))
        EXPECT_THAT(name, testing::StartsWith("Book "));
}

TEST_F(CHBookshelfTest, ShelvesThatCouldNeverBeFilledAreReportedWhereTheyAreWritten) {
    const std::vector<std::string> mistakes = MistakesIn(
        "templates:\n"
        "  Flat Books: {template: Bookshelf, CHBookshelf: {bookWidth: 0}}\n"
        "  Backward Books: {template: Bookshelf, CHBookshelf: {bookWidth: -4}}\n"
        "  Bare Shelf: {template: Bookshelf, CHBookshelf: {books: []}}\n"
        "  Plain Shelf: {template: Bookshelf, CHBookshelf: {edgeBooks: []}}\n");
    for (const int line : {2, 3, 4, 5})
        EXPECT_THAT(mistakes, testing::Contains(HasSubstr(fmt::format("test:{}:", line)))) << line;
    EXPECT_EQ(mistakes.size(), 4u) << fmt::format("{}", fmt::join(mistakes, "\n"));
}

}  // namespace
}  // namespace headlong
