#pragma once

#include "engine/base/asset.hpp"
#include "engine/scene/component.hpp"

namespace headlong {

class Sprite;

/// A bookshelf of City Hall, built once as the scene starts: shelf boards one above another, each carrying a
/// row of books. Each book's look comes from where it stands in the world, so a shelf looks the same every
/// visit, a mirrored one holds the same books as an unmirrored one in its place, and no two places agree.
class CHBookshelf final : public Component {
public:
    Ref<Object> pfShelf;
    Ref<Object> pfTopShelf;          ///< The board of the highest shelf.
    Ref<Object> pfBook;              ///< One book, with a sprite renderer.
    Array<Asset<Sprite>> books;      ///< Upright books.
    Array<Asset<Sprite>> edgeBooks;  ///< The odd ones that stand out, about 4 in 30.
    float startX = 0;                ///< Of the middle of each row, from the bookshelf.
    float startHeight = 0;           ///< Of the first shelf over the bookshelf.
    float shelfWidth = 0;            ///< Of a row of books.
    float shelfHeight = 0;           ///< From one shelf to the next.
    int numberOfShelves = 0;
    float bookWidth = 0;  ///< From one book to the next along a row.

    static void Describe(Description<CHBookshelf>& type);

    void CheckContent(const Node& where) const override;
    void Begin() override;

    /// The book a pick selects out of `count`: the pick cut toward zero, held inside the range of an int,
    /// and wrapped into 0 to `count` - 1.
    static int PickIndex(float pick, int count);
    /// Whether the book of that pick is one of the odd ones.
    static bool PicksEdgeBook(float pick);

private:
    void BuildShelf(int shelf);
};

}  // namespace headlong
