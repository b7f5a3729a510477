#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/color.hpp"

namespace headlong {

/// Alpha is not premultiplied.
struct Pixel {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    static Pixel From(Color color);
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    bool operator==(const Pixel&) const = default;
};

/// A picture in memory, top row first.
class Image {
public:
    Image() = default;
    Image(int imageWidth, int imageHeight, Pixel fill = {});

    /// A side that a picture read from a file may have, so that a small file cannot ask for gigabytes.
    static constexpr int kLargestSide = 4096;

    /// From PNG or JPEG. Fails for anything else, and for a picture with a side beyond `kLargestSide`, which
    /// is told from its header before anything is decoded.
    static Image Decode(std::string_view bytes);
    /// Width and height, as the header of a PNG or JPEG file gives them; nothing when it gives none.
    static std::optional<std::pair<int, int>> SidesIn(std::string_view bytes);
    /// Scaled to fit the given size. Fails for what is not SVG.
    static Image RasteriseSvg(std::string_view svg, int width, int height);

    std::string EncodePng() const;
    std::string EncodeJpeg(int quality = 90) const;

    int Width() const { return width; }
    int Height() const { return height; }

    /// Checked.
    Pixel& At(int x, int y) { return pixels[IndexOf(x, y)]; }
    Pixel At(int x, int y) const { return pixels[IndexOf(x, y)]; }

    Pixel* Data() { return pixels.data(); }
    const Pixel* Data() const { return pixels.data(); }

private:
    size_t IndexOf(int x, int y) const;

    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;
};

}  // namespace headlong
