/*
 * Turns a text and its style into letters with pen positions. The constructor runs the steps in
 * order: tags are read into the state that each letter carries, the letters are cut into lines,
 * and each line is placed and aligned. Only then are the width and line count known, from which
 * the anchor's shift and the bounds follow. Y grows upwards, so later lines have smaller values.
 */
#include "engine/text/text_layout.hpp"

#include "engine/base/utf8.hpp"
#include "engine/content/catalog.hpp"
#include "engine/text/font.hpp"

namespace headlong {
namespace {

using Letter = TextLayout::Letter;

/// Turns a text into a layout's letters.
class LetterReader {
public:
    explicit LetterReader(TextLayout& filled) : layout(filled) {}

    // A '<' that opens no known tag is read as an ordinary letter, and reading goes on right
    // behind it: `a<b>` gives the four letters a, <, b and >.
    void Read(std::string_view text, bool readsTags) {
        while (!text.empty()) {
            const size_t tagEnd = readsTags && text.front() == '<' ? text.find('>') : std::string_view::npos;
            if (tagEnd != std::string_view::npos && ApplyTag(text.substr(1, tagEnd - 1))) {
                text.remove_prefix(tagEnd + 1);
            } else if (const char32_t code = TakeCodePoint(text); code != '\r') {
                Add(code);
            }
        }
        // An event after the last letter has nothing to ride on, so a space carries it. Spaces at
        // the end of a line do not count towards its width.
        if (!next.event.empty()) Add(' ');
    }

private:
    void Add(char32_t code) {
        next.code = code;
        layout.letters.push_back(next);
        // Only the event belongs to a single letter. Colour, wave and shake stay in `next` until a
        // tag changes them.
        next.event.clear();
    }

    /// Returns whether it is a tag that we know. Anything else is shown as it stands.
    bool ApplyTag(std::string_view tag) {
        if (tag == "br") {
            Add('\n');
        } else if (tag == "w" || tag.starts_with("w=") || tag == "/w") {
            next.waves = tag != "/w";
        } else if (tag == "j" || tag == "/j") {
            next.shakes = tag == "j";
        } else if (tag.starts_with("c=")) {
            OpenColor(tag.substr(2));
        } else if (tag == "/c") {
            CloseColor();
        } else if (tag.starts_with("e=")) {
            next.event = tag.substr(2);
        } else {
            return false;
        }
        return true;
    }

    void OpenColor(std::string_view name) {
        // Pushed even when the name turns out to be unknown, so that the matching `</c>` takes off
        // this entry and not that of a colour further out.
        outerColors.push_back(next.color);
        if (const Asset<Color> named = FindAsset<Color>(name)) {
            next.color = *named;
        } else {
            layout.unknownColor = name;
        }
    }

    void CloseColor() {
        if (outerColors.empty()) return;
        next.color = outerColors.back();
        outerColors.pop_back();
    }

    TextLayout& layout;
    Letter next;
    std::vector<std::optional<Color>> outerColors;
};

float AdvanceOf(const Letter& letter, const TextStyle& style) {
    return letter.code == '\n' ? 0 : style.font->GlyphOf(letter.code, style.size).advance;
}

/// How many letters the first line takes, with the break or space that ends it.
size_t LineLength(std::span<const Letter> letters, const TextStyle& style) {
    float width = 0;
    size_t afterLastSpace = 0;
    for (size_t i = 0; i < letters.size(); ++i) {
        if (letters[i].code == '\n') return i + 1;
        width += AdvanceOf(letters[i], style);
        if (letters[i].code == ' ') {
            afterLastSpace = i + 1;
        } else if (style.wrapWidth > 0 && width > style.wrapWidth && i > 0) {
            // A word that does not fit moves down whole. With letters 10 wide and a wrap width of
            // 50, "abc defg" overflows at the e, and the line is the 4 letters up to the space. A
            // word without a space before it is cut in front of the letter that overflows. As `i >
            // 0`, a line takes at least one letter, without which the constructor's loop would not
            // end.
            return afterLastSpace > 0 ? afterLastSpace : i;
        }
    }
    return letters.size();
}

/// Returns its width, without the spaces at its end.
float PlaceLine(std::span<Letter> line, float baseline, const TextStyle& style) {
    float x = 0;
    float width = 0;
    for (Letter& letter : line) {
        letter.pen = {x, baseline};
        x += AdvanceOf(letter, style);
        if (letter.code != ' ' && letter.code != '\n') width = x;
    }
    for (Letter& letter : line) letter.pen.x -= Floor(width * static_cast<float>(style.align) / 2);
    return width;
}

}  // namespace

TextLayout::TextLayout(std::string_view text, const TextStyle& style) {
    LetterReader(*this).Read(text, style.readsTags);

    const float lineHeight = Round(style.font->LineHeight(style.size) * style.lineSpacing);
    // Capitals stand in the middle of their line, so that a label sits right on its button.
    const float firstBaseline = -Round((lineHeight + style.font->CapitalHeight(style.size)) / 2);
    float width = 0;
    // An empty text has no lines and no height. A break belongs to the line it ends, so "a\n" is
    // one line.
    for (std::span rest(letters); !rest.empty(); ++lineCount) {
        const size_t length = LineLength(rest, style);
        width = Max(width, PlaceLine(rest.first(length),
                                     firstBaseline - lineHeight * static_cast<float>(lineCount), style));
        rest = rest.subspan(length);
    }

    const float height = lineHeight * static_cast<float>(lineCount);
    // For a height of 30, the top edge lies at 0, 15 or 30 for Top, Middle and Bottom.
    const float top = Floor(height * static_cast<float>(style.anchor) / 2);
    const float left = -Floor(width * static_cast<float>(style.align) / 2);
    for (Letter& letter : letters) letter.pen.y += top;
    bounds = {{left, top - height}, {left + width, top}};
}

}  // namespace headlong
