#pragma once

#include "engine/render/renderer.hpp"
#include "engine/text/text_layout.hpp"

namespace headlong {

/// Plain text. What it measures is up to date as soon as anything has changed.
class TextMesh : public Renderer {
public:
    Asset<Font> font;  ///< Empty for "Default".
    float size = 12;
    TextAlign align = TextAlign::Left;
    TextAnchor anchor = TextAnchor::Top;
    float wrapWidth = 0;  ///< 0 for no wrapping.
    float lineSpacing = 1;
    float outline = 0;
    Color outlineColor = kBlack;

    static void Describe(Description<TextMesh>& type);

    void Draw(DrawList& list) const override;

    const std::string& Text() const { return text; }
    virtual void SetText(std::string_view newText) { text = newText; }

    /// Of the whole text, typed out yet or not: in its object's space, and in the world.
    Rect LocalBounds() const { return Layout().bounds; }
    Rect Bounds() const { return object->World().BoundsOf(LocalBounds()); }
    int LineCount() const { return Layout().lineCount; }

protected:
    virtual bool ReadsTags() const { return false; }
    virtual int ShownLetters() const { return static_cast<int>(Layout().letters.size()); }
    /// How far a letter is from its place at the moment.
    virtual Vec2 Sway(const TextLayout::Letter& /*letter*/, int /*index*/) const { return {}; }
    TextStyle Style() const;
    const TextLayout& Layout() const;

private:
    void DrawLetters(DrawList& list, bool asOutline) const;

    std::string text;
    mutable std::string laidOutText;
    mutable TextStyle laidOutStyle;
    mutable TextLayout layout;
};

}  // namespace headlong
