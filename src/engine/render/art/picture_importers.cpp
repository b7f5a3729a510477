/*
 * Offers sprites and textures to the catalog from SVG written in content definitions and from
 * whole `.svg` and `.png` files. What it offers are functions that make the asset, not the asset
 * itself. For a file, a loader returns the picture's size together with a painter, and `OfferFile`
 * builds both a sprite and a texture from that pair. The static objects at the end tie section
 * names and file extensions to these importers.
 */
#include <cstdlib>

#include "engine/render/art/art_source.hpp"

namespace headlong {
namespace {

using Precedence = Catalog::Precedence;

void ImportSprite(const std::string& name, const Node& definition) {
    definition.ExpectKeys({"like", "size", "origin", "border", "density", "outline", "outlineColor", "colors",
                           "frames", "svg"});
    ArtSource::Offer(name, definition);
    const ArtSource source(definition);
    const int count = source.Get("frames", 1);
    const auto make = [source, count](const std::string& frameName, int frame) {
        const Node& svg = source.Require("svg");
        return source.SpriteOf(frameName, ForFrame(svg.AsText(), frame, count, svg), svg);
    };
    // Having the key is what makes a sequence, even with a count of 1. Without it the picture is
    // frame 0 of 1, in which each brace expression gives its first value.
    if (source.Find("frames")) return OfferSequence(name, definition, count, make);
    Catalog::Offer<Sprite>(name, definition, [=] { return make(name, 0); });
}

void ImportTexture(const std::string& name, const Node& definition) {
    definition.ExpectKeys({"like", "size", "density", "colors", "svg"});
    ArtSource::Offer(name, definition);
    // The definition is captured by reference, so its node must live for as long as this function
    // may be called.
    Catalog::Offer<Texture>(name, definition, [&definition] {
        const ArtSource source(definition);
        Drawing drawing = source.DrawingOf(source.Require("svg").AsText(), source.Require("svg"), 0);
        drawing.origin = {};
        // Rounded up just as `Drawing::Paint` does, so that the texture and the painted image
        // agree: a side of 33 at a density of 1.5 gives 50 pixels in both.
        const Vec2 pixels = glm::ceil(drawing.size * drawing.density);
        const auto texture =
            MakeAsset<Texture>(ToInt(pixels.x), ToInt(pixels.y), [drawing] { return drawing.Paint(); });
        texture->repeats = true;
        return texture;
    });
}

/// A file's picture serves as a sprite and as a texture. In place of another sprite, it keeps that one's
/// size, pivot and border, whatever its own resolution.
template <class Load>
void OfferFile(const ContentFile& file, Precedence precedence, Load load) {
    // The loaders fail with a bare message that does not say which file is at fault, so the fault
    // is raised again against the file's own place.
    const auto located = [file, load] {
        try {
            return load(file);
        } catch (const Fault& fault) {
            file.where.Fail(fault.what());
        }
    };
    Catalog::Offer<Sprite>(
        file.name, file.where,
        [name = file.name, located] {
            const auto [size, paint] = located();
            // A picture of 256 by 256 that replaces a sprite of 64 by 64 takes the shape of 64 by
            // 64. Its own size counts only when there is nothing to replace.
            const Asset<Sprite> replaced = Catalog::FindReplaced<Sprite>(name);
            return MakeAsset<Sprite>(name, replaced ? replaced->shape : Sprite::Shape{size}, paint);
        },
        precedence);
    Catalog::Offer<Texture>(
        file.name, file.where,
        [located] {
            const auto [size, paint] = located();
            const auto texture = MakeAsset<Texture>(ToInt(size.x), ToInt(size.y), paint);
            texture->repeats = true;
            return texture;
        },
        precedence);
}

/// The file is decoded again when the picture is painted, so that its pixels are not kept beside the texture.
std::pair<Vec2, Texture::Painter> LoadPng(const ContentFile& file) {
    const Image image = Image::Decode(file.Read());
    return {Vec2(image.Width(), image.Height()), [file] { return Image::Decode(file.Read()); }};
}

// Reads `width` or `height` from the root element's text without parsing the XML. In `<svg
// stroke-width="3" width="64px">` the first match follows a hyphen and is passed over, and the
// second gives 64, as `strtof` stops at the unit.
float SideOf(const std::string& svg, const std::string& attribute) {
    const size_t root = svg.find("<svg");
    const std::string name = attribute + '=';
    size_t at = svg.find(name, root);
    while (at != std::string::npos && !std::isspace(static_cast<unsigned char>(svg[at - 1])))
        at = svg.find(name, at + 1);
    const size_t digits = Min(at + name.size() + 1, svg.size());
    // A match beyond the root's closing bracket belongs to another element and counts as missing.
    // So does a text with no `<svg`, where both searches give `npos`.
    const float side = at < svg.find('>', root) ? std::strtof(svg.c_str() + digits, nullptr) : 0;
    // Written as a negation so that NaN, which `strtof` can read, fails too.
    if (!(side >= 1)) Fail("the <svg> element needs a " + attribute);
    return side;
}

std::pair<Vec2, Texture::Painter> LoadSvg(const ContentFile& file) {
    constexpr float kDensity = 2;
    const std::string svg = file.Read();
    const Vec2 size(SideOf(svg, "width"), SideOf(svg, "height"));
    if (Max(size.x, size.y) > Image::kLargestSide)
        Fail(fmt::format("a picture of {} by {} is too large: its sides can be {} at most", size.x, size.y,
                         Image::kLargestSide));
    // The size stays in the file's own units while the pixels are twice as dense: a width of 64 is
    // rasterised at 128. The painter holds a copy of the text, so it does not read the file again.
    return {size,
            [=] { return Image::RasteriseSvg(svg, ToInt(size.x * kDensity), ToInt(size.y * kDensity)); }};
}

const Catalog::Section sprites("sprites", ImportSprite);
const Catalog::Section textures("textures", ImportTexture);
const Catalog::FileType svgFiles(".svg", [](const ContentFile& file) {
    OfferFile(file, Precedence::Normal, LoadSvg);
});
const Catalog::FileType pngFiles(".png", [](const ContentFile& file) {
    OfferFile(file, Precedence::Replacement, LoadPng);
});

}  // namespace
}  // namespace headlong
