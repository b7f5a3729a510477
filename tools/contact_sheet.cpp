// Writes every sprite whose name starts with a prefix into one magnified PNG, for looking at art.
// The prefix is a regular expression: "Zeriv (Idle|Running)".

#include <fmt/format.h>

#include <fstream>
#include <regex>

#include "engine/content/catalog.hpp"
#include "engine/render/sprite.hpp"

namespace headlong {
namespace {

// Gathers the sprites whose names match a pattern, lays them out in rows and writes them as one
// PNG. The layout takes two passes, because the sheet's height is known only once the last sprite
// has its place. The names are printed in the same rows as the pictures, as a key to them.
constexpr int kSheetWidth = 1800;
constexpr int kGap = 4;

/// Without the alias that a sequence has for its first frame, and with frame 2 before frame 10.
Array<Asset<Sprite>> SpritesStartingWith(const std::string& prefix) {
    const std::regex pattern(prefix);
    Array<Asset<Sprite>> sprites;
    for (const std::string& name : Catalog::Names<Sprite>()) {
        // The match must begin at the name's first character but may end before its last.
        if (!std::regex_search(name, pattern, std::regex_constants::match_continuous)) continue;
        const Asset<SpriteSequence> sequence = FindAsset<SpriteSequence>(name);
        // A name without a sequence is treated as a sequence of one.
        for (const Asset<Sprite>& sprite : sequence ? *sequence : SpriteSequence{FindAsset<Sprite>(name)}) {
            if (sprite && !sprites.Contains(sprite)) sprites.push_back(sprite);
        }
    }
    return sprites;
}

void Paste(Image& sheet, const Image& picture, glm::ivec2 at, glm::ivec2 size) {
    constexpr Color kBackdrop{0.45f, 0.58f, 0.68f};
    for (int y = 0; y < size.y; ++y) {
        // Cuts off a sprite wider than the sheet; the height needs no such limit, as the sheet is
        // made tall enough.
        for (int x = 0; x < Min(size.x, sheet.Width() - at.x); ++x) {
            const Color color =
                picture.At(x * picture.Width() / size.x, y * picture.Height() / size.y).ToColor();
            sheet.At(at.x + x, at.y + y) = Pixel::From(Lerp(kBackdrop, color, color.a).WithAlpha(1));
        }
    }
}

Image SheetOf(const Array<Asset<Sprite>>& sprites, float zoom) {
    Array<glm::ivec2> places;
    glm::ivec2 next(0, 0);
    // Keeps the sheet one pixel high when there are no sprites.
    int bottom = 1;
    for (const Asset<Sprite>& sprite : sprites) {
        const glm::ivec2 size(sprite->Size() * zoom);
        // At zoom 2, sprites 100 wide advance by 204, so the ninth would end at 1832 and wraps. A
        // sprite already at the left edge stays, however wide.
        if (next.x > 0 && next.x + size.x > kSheetWidth) next = {0, bottom + kGap};
        places.push_back(next);
        bottom = Max(bottom, next.y + size.y);
        next.x += size.x + kGap;
    }
    Image sheet(kSheetWidth, bottom, {40, 44, 56, 255});
    for (int i = 0; i < sprites.Count(); ++i) {
        // A place at x 0 starts a new line of names, except for the first sprite.
        fmt::print("{}{}", places[i].x > 0 ? ", " : i > 0 ? "\n" : "", sprites[i]->name);
        Paste(sheet, sprites[i]->Paint(), places[i], glm::ivec2(sprites[i]->Size() * zoom));
    }
    fmt::print("\n");
    return sheet;
}

}  // namespace
}  // namespace headlong

int main(int argc, char** argv) {
    using namespace headlong;
    if (argc < 3) {
        fmt::print(stderr, "usage: contact_sheet PREFIX FILE.png [ZOOM]\n");
        return EXIT_FAILURE;
    }
    ReportingFaults([&] {
        Catalog::Open(Catalog::DefaultFolder());
        const Image sheet = SheetOf(SpritesStartingWith(argv[1]), argc > 3 ? std::stof(argv[3]) : 2);
        if (!(std::ofstream(argv[2], std::ios::binary) << sheet.EncodePng())) Fail("cannot write the sheet");
    });
    return ReportedFaults().empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}
