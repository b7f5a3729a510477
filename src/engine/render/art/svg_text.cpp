/*
 * Expands the small template language used in the art's SVG text and turns the result into pixels.
 * `ForFrame` fills in braces for one frame, `WithColors` replaces `$` names by hex colours, and
 * `Drawing::Paint` wraps finished elements in an `<svg>` and rasterises them. Both text functions
 * cut the text at their marker and copy the first piece as it is, since only the later pieces
 * begin just after a marker. The outline and the underlay are then blended in behind the pixels
 * already there.
 */
#include "engine/render/art/svg_text.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/content/catalog.hpp"

namespace headlong {
namespace {

// Gives at least one piece, even for empty text, so callers may use the first unchecked. The
// pieces are views into `text`, which must outlive them, and the separator must not be empty or
// the loop would not advance.
std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> parts;
    for (size_t at; (at = text.find(separator)) != std::string_view::npos;
         text.remove_prefix(at + separator.size())) {
        parts.push_back(text.substr(0, at));
    }
    parts.push_back(text);
    return parts;
}

float NumberIn(std::string_view text, const Node& where) {
    // Copied because `strtof` needs a terminating null, which a view into longer text lacks. The
    // number must reach the end of the text: `12px` fails, and so does a space after the digits.
    const std::string digits(text);
    char* end = nullptr;
    const float value = std::strtof(digits.c_str(), &end);
    if (digits.empty() || *end != '\0')
        where.Fail(fmt::format("expected a number in braces, not '{}'", text));
    return value;
}

std::string ValueInFrame(std::string_view expression, int frame, int count, const Node& where) {
    // Choices are tested first and kept as plain text, so they can be words or colours. They start
    // over when frames outnumber them: with 3 choices, frame 3 shows the first again.
    if (const auto choices = Split(expression, "|"); choices.size() > 1)
        return std::string(choices[frame % choices.size()]);
    if (const auto ends = Split(expression, "~"); ends.size() == 2) {
        // Swings from the first value to the second and back over the whole count, so a loop
        // closes smoothly: `{0~10}` in 4 frames gives 0, 5, 10, 5.
        const float swing = (1 - CosDeg(360.0f * static_cast<float>(frame) / static_cast<float>(count))) / 2;
        return fmt::format("{:.3f}", Lerp(NumberIn(ends[0], where), NumberIn(ends[1], where), swing));
    }
    const auto stops = Split(expression, "..");
    if (stops.size() < 2) where.Fail(fmt::format("cannot read '{{{}}}'", expression));
    // Spreads the stops evenly so that the last frame lands on the last one: `{0..10..0}` in 5
    // frames gives 0, 5, 10, 5, 0. A single frame would divide by zero without `Max`, and takes
    // the first stop.
    const float along =
        static_cast<float>(frame * (stops.size() - 1)) / static_cast<float>(Max(count - 1, 1));
    // In the last frame `along` equals the last index, so the step is held back by one to keep
    // `stop + 1` in range.
    const size_t stop = Min(static_cast<size_t>(along), stops.size() - 2);
    return fmt::format("{:.3f}", Lerp(NumberIn(stops[stop], where), NumberIn(stops[stop + 1], where),
                                      along - static_cast<float>(stop)));
}

// Blends colours that are not premultiplied: a front of alpha 0.5 over a back of 0.5 gives alpha
// 0.75, with the front weighing two thirds. The back must not be fully transparent, or `alpha`
// could be zero; both callers skip such pixels.
Pixel Over(Pixel frontPixel, Color back) {
    const Color front = frontPixel.ToColor();
    const float alpha = front.a + back.a * (1 - front.a);
    return Pixel::From(Lerp(back, front, front.a / alpha).WithAlpha(alpha));
}

/// Puts a line of `width` pixels behind whatever is solid, so that glows and smoke get none.
void AddOutline(Image& image, float width, Color color) {
    constexpr int kSolid = 200;
    const Image original = image;
    const int reach = CeilToInt(width);
    const int columns = image.Width();
    const auto isSolid = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < columns && y < image.Height() &&
               original.Data()[y * columns + x].a >= kSolid;
    };

    std::vector<float> coverage(static_cast<size_t>(columns) * image.Height());
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < columns; ++x) {
            // Only solid pixels with an open side matter, as the solid pixel nearest to any point
            // outside is one of them. Beyond the image counts as open.
            if (!isSolid(x, y) ||
                (isSolid(x - 1, y) && isSolid(x + 1, y) && isSolid(x, y - 1) && isSolid(x, y + 1)))
                continue;
            for (int nearY = Max(y - reach, 0); nearY <= Min(y + reach, image.Height() - 1); ++nearY) {
                for (int nearX = Max(x - reach, 0); nearX <= Min(x + reach, columns - 1); ++nearX) {
                    float& covered = coverage[nearY * columns + nearX];
                    // Coverage is full up to `width` and fades over one pixel more: at a width of
                    // 2, a distance of 2 gives 1 and a distance of 2.24 gives 0.76. Keeping the
                    // greatest value means that each pixel is blended once, however many edge
                    // pixels are near.
                    covered = Max(covered, Clamp01(width + 1 - Length(Vec2(nearX - x, nearY - y))));
                }
            }
        }
    }
    for (size_t i = 0; i < coverage.size(); ++i) {
        if (coverage[i] > 0) image.Data()[i] = Over(original.Data()[i], color.WithAlpha(coverage[i]));
    }
}

// Both images must have the same size, as one index serves for both.
void PutBehind(Image& image, const Image& behind) {
    for (int i = 0; i < image.Width() * image.Height(); ++i) {
        if (behind.Data()[i].a > 0) image.Data()[i] = Over(image.Data()[i], behind.Data()[i].ToColor());
    }
}

}  // namespace

std::string SvgColor(Color color) {
    // Alpha is dropped, so transparency has to come from the SVG's own opacity attributes.
    const Pixel pixel = Pixel::From(color);
    return fmt::format("#{:02x}{:02x}{:02x}", pixel.r, pixel.g, pixel.b);
}

std::string WithColors(std::string_view svg, const Recolouring& recolouring, const Node& where, float shade) {
    constexpr Color kShadow{0.14f, 0.08f, 0.3f};
    const std::vector<std::string_view> pieces = Split(svg, "$");
    std::string result(pieces[0]);
    for (const std::string_view piece : std::span(pieces).subspan(1)) {
        const auto isLetter = [](unsigned char c) { return std::isalnum(c) != 0; };
        // The name runs to the first character that is not a letter or digit, so `$red2` asks for
        // `red2` and not for `red`.
        const std::string_view name(piece.begin(), std::ranges::find_if_not(piece, isLetter));
        const auto replaced = recolouring.find(name);
        // The variant's colours win over the palette's. Either way the shade is applied
        // afterwards, while colours written out in the SVG are left unshaded.
        const Color* color = replaced != recolouring.end() ? &replaced->second : FindAsset<Color>(name).Get();
        if (!color) where.Fail(fmt::format("unknown colour '${}'", name));
        result += SvgColor(Lerp(*color, kShadow, shade));
        result += piece.substr(name.size());
    }
    return result;
}

std::string ForFrame(std::string_view svg, int frame, int count, const Node& where) {
    const std::vector<std::string_view> pieces = Split(svg, "{");
    std::string result(pieces[0]);
    for (const std::string_view piece : std::span(pieces).subspan(1)) {
        // An opening brace in the SVG always starts an expression, so it cannot stand for itself,
        // and expressions cannot be nested. A stray closing brace is copied as text.
        const size_t end = piece.find('}');
        if (end == std::string_view::npos) where.Fail("a '{' is never closed");
        result += ValueInFrame(piece.substr(0, end), frame, count, where);
        result += piece.substr(end + 1);
    }
    return result;
}

Image Drawing::Paint() const {
    const int width = CeilToInt(size.x * density);
    const int height = CeilToInt(size.y * density);
    const auto rasterise = [&](const std::string& content) {
        // A point is moved by `origin` before it is scaled: with an origin of (10, 20) and a
        // density of 2, (0, 0) lands on pixel (20, 40).
        const std::string svg = fmt::format(
            R"svg(<svg width="{}" height="{}"><g transform="scale({}) translate({} {})" stroke-linejoin="round" stroke-linecap="round">{}</g></svg>)svg",
            width, height, density, origin.x, origin.y, content);
        return Image::RasteriseSvg(svg, width, height);
    };
    Image image = rasterise(elements);
    // The outline comes before the underlay, which would otherwise count as part of the
    // silhouette. The underlay thus ends up behind the line as well.
    if (outline > 0) AddOutline(image, outline * density, outlineColor);
    if (!underlay.empty()) PutBehind(image, rasterise(underlay));
    return image;
}

}  // namespace headlong
