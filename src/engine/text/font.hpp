#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <tuple>

#include "engine/render/sprite.hpp"

namespace headlong {

/// A typeface, which content names in a `fonts:` section. Sizes are pixels of the view to the em.
/// Measuring needs no graphics device.
class Font {
public:
    struct Glyph {
        Asset<Sprite> sprite;  ///< White, with its pivot at the pen on the baseline. Empty for a blank.
        float advance = 0;
    };

    /// Fails when the file is no font.
    explicit Font(std::filesystem::path fontFile);
    ~Font();

    /// With `outline`, the glyph is that many pixels fatter all round, and advances as far as without.
    const Glyph& GlyphOf(char32_t code, float size, float outline = 0) const;
    /// `Point` keeps the texels of enlarged letters square. Such letters are not drawn in one batch.
    void SetFilter(Filter newFilter);

    float CapitalHeight(float size) const;
    float LineHeight(float size) const;

private:
    class Opened;
    class Face;

    /// Sizes are kept as the whole numbers at which glyphs are painted.
    const Face& FaceAt(int size, int outline) const;

    std::filesystem::path file;
    Filter filter = Filter::Bilinear;
    mutable std::shared_ptr<Opened> opened;
    mutable std::map<std::pair<int, int>, std::shared_ptr<Face>> faces;
    mutable std::map<std::tuple<char32_t, int, int>, Glyph> glyphs;
};

}  // namespace headlong
