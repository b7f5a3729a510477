#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/asset.hpp"
#include "engine/base/enum.hpp"
#include "engine/math/color.hpp"
#include "engine/math/vector.hpp"

namespace headlong {

class Font;

enum class TextAlign { Left, Center, Right };
DESCRIBE_ENUM(TextAlign, Left, Center, Right)

enum class TextAnchor { Top, Middle, Bottom };
DESCRIBE_ENUM(TextAnchor, Top, Middle, Bottom)

/// All that decides where the letters of a text go.
struct TextStyle {
    Asset<Font> font;
    float size = 12;
    TextAlign align = TextAlign::Left;
    TextAnchor anchor = TextAnchor::Top;
    float wrapWidth = 0;  ///< 0 for no wrapping.
    float lineSpacing = 1;
    bool readsTags = false;

    bool operator==(const TextStyle&) const = default;
};

/// Where each letter of a text goes, around the origin that its style gives.
struct TextLayout {
    struct Letter {
        char32_t code = 0;
        Vec2 pen;
        std::optional<Color> color;
        bool waves = false;
        bool shakes = false;
        std::string event;  ///< Announced when typing reaches this letter.
    };

    TextLayout() = default;
    TextLayout(std::string_view text, const TextStyle& style);

    std::vector<Letter> letters;
    Rect bounds;
    int lineCount = 0;
    std::string unknownColor;  ///< One that a tag names and content does not define.
};

}  // namespace headlong
