#include "engine/text/text_mesh.hpp"

#include "engine/content/catalog.hpp"
#include "engine/content/description.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/scene/time.hpp"
#include "engine/text/font.hpp"

namespace headlong {
namespace {

constexpr float kWaveHeight = 0.12f;  ///< As a share of the size.
constexpr double kWaveSpeed = 8;      ///< Radians a second.
constexpr double kWavePerLetter = 0.7;

}  // namespace

DESCRIBE_CLASS(TextMesh, Renderer) {
    FIELDS(text, font, size, align, anchor, wrapWidth, lineSpacing, outline, outlineColor);
}

const TextLayout& TextMesh::Layout() const {
    const TextStyle style{
        font ? font : FindAsset<Font>("Default"), size, align, anchor, wrapWidth, lineSpacing, ReadsTags()};
    if (style != laidOutStyle || text != laidOutText) {
        layout = TextLayout(text, style);
        laidOutStyle = style;
        laidOutText = text;
    }
    return layout;
}

void TextMesh::Draw(DrawList& list) const {
    if (text.empty() || !list.IsVisible(LocalBounds().Grown(Vec2(size)))) return;
    if (outline > 0) DrawLetters(list, true);
    DrawLetters(list, false);
}

void TextMesh::DrawLetters(DrawList& list, bool asOutline) const {
    const int shown = ShownLetters();
    for (int i = 0; i < shown; ++i) {
        const TextLayout::Letter& letter = layout.letters[i];
        if (letter.code == '\n') continue;
        const Asset<Sprite>& glyph =
            laidOutStyle.font->GlyphOf(letter.code, size, asOutline ? outline : 0).sprite;
        if (!glyph) continue;

        Vec2 pen = letter.pen;
        if (letter.waves)
            pen.y += size * kWaveHeight *
                     static_cast<float>(std::sin(Time::unscaledTime * kWaveSpeed - i * kWavePerLetter));
        const Color own = asOutline ? outlineColor : letter.color.value_or(color.WithAlpha(1));
        list.Quad(*glyph, {pen + glyph->Bounds().min, pen + glyph->Bounds().max},
                  own.WithAlpha(own.a * color.a));
    }
}

}  // namespace headlong
