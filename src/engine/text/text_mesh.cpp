/*
 * Lays a text out on demand and draws it glyph by glyph. The layout is cached beside the style and
 * text it was made from, and `Layout` compares these at each call, so fields can be changed freely
 * without telling anyone. `Draw` asks for the bounds first, which renews the cache that
 * `DrawLetters` then reads directly.
 */
#include "engine/text/text_mesh.hpp"

#include "engine/content/catalog.hpp"
#include "engine/content/description.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/text/font.hpp"

namespace headlong {

DESCRIBE_CLASS(TextMesh, Renderer) {
    FIELDS(text, font, size, align, anchor, wrapWidth, lineSpacing, outline, outlineColor);
}

TextStyle TextMesh::Style() const {
    return {
        font ? font : FindAsset<Font>("Default"), size, align, anchor, wrapWidth, lineSpacing, ReadsTags()};
}

const TextLayout& TextMesh::Layout() const {
    const TextStyle style = Style();
    if (style != laidOutStyle || text != laidOutText) {
        layout = TextLayout(text, style);
        laidOutStyle = style;
        laidOutText = text;
        // Within the rebuild, so an unknown colour is reported once for each change and not at
        // every frame.
        if (!layout.unknownColor.empty())
            ReportFault(object->Path() + ": unknown colour '" + layout.unknownColor + "' in its text");
    }
    return layout;
}

void TextMesh::Draw(DrawList& list) const {
    if (text.empty() || !list.IsVisible(LocalBounds().Grown(Vec2(size)))) return;
    // All outlines go first, so that none covers the face of a neighbouring letter.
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

        const Vec2 pen = letter.pen + Sway(letter, i);
        // The component's alpha is left out here because the next step multiplies it in for every
        // letter; otherwise 0.5 would count twice and give 0.25.
        const Color own = asOutline ? outlineColor : letter.color.value_or(color.WithAlpha(1));
        list.Quad(*glyph, {pen + glyph->Bounds().min, pen + glyph->Bounds().max},
                  own.WithAlpha(own.a * color.a));
    }
}

}  // namespace headlong
