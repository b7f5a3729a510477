/*
 * Turns PNG, JPEG and SVG bytes into RGBA pictures, and pictures back into PNG or JPEG bytes, with
 * SDL surfaces as the step between. Decoding reads the sides from the header first, then has
 * SDL_image load a surface, which `ImageFrom` converts to one pixel format and copies. Encoding
 * goes the other way: it lays a surface over the picture's own pixels and saves it into a string
 * in memory.
 */
#include "engine/render/image.hpp"

#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>

#include "engine/base/array.hpp"
#include "engine/render/sdl_surface.hpp"

namespace headlong {
namespace {

using Stream = std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)>;

// The stream reads the bytes in place, so they must outlive it. For empty input SDL gives no
// stream, which is why `Decode` tests it before use.
Stream Reading(std::string_view bytes) {
    return {SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), &SDL_RWclose};
}

template <class Save>
std::string Encode(const Image& image, Save save) {
    // Covers small pictures, whose headers outweigh their pixels: 1 by 1 gets 4 * 2 + 4096 = 4104
    // bytes.
    constexpr size_t kHeaderRoom = 4096;
    const int pitch = image.Width() * static_cast<int>(sizeof(Pixel));
    // The surface borrows the pixels and does not free them, so the image must stay alive and
    // unresized until the save is done.
    const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<Pixel*>(image.Data()), image.Width(), image.Height(), 32, pitch, SDL_PIXELFORMAT_RGBA32));
    std::string bytes(static_cast<size_t>(pitch) * image.Height() * 2 + kHeaderRoom, '\0');
    // A stream over memory cannot grow, so the string has its full size beforehand.
    const Stream stream(SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size())), &SDL_RWclose);
    if (!surface || save(surface.get(), stream.get()) != 0)
        Fail(fmt::format("cannot encode a picture: {}", SDL_GetError()));
    // The position after saving is the number of bytes written, so this cuts off the unused tail.
    bytes.resize(SDL_RWtell(stream.get()));
    return bytes;
}

}  // namespace

Image ImageFrom(Surface surface) {
    // The old surface is freed only after the conversion has read it. A missing one skips this,
    // which leaves SDL's error from the loading for the message below.
    if (surface) surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!surface) Fail(fmt::format("cannot read a picture: {}", SDL_GetError()));
    Image image(surface->w, surface->h);
    // `At` is checked, so a picture without width must not reach `At(0, y)`.
    for (int y = 0; y < surface->h && surface->w > 0; ++y) {
        // SDL may pad its rows, so the pitch can exceed the width times four and the rows are
        // copied one by one.
        const char* row = static_cast<const char*>(surface->pixels) + y * surface->pitch;
        std::memcpy(static_cast<void*>(&image.At(0, y)), row, surface->w * sizeof(Pixel));
    }
    return image;
}

Pixel Pixel::From(Color color) {
    // Clamping keeps the result within a byte, and the added half rounds to the nearest: 0.5 gives
    // 127.5 + 0.5 = 128.
    const auto byte = [](float channel) {
        return static_cast<std::uint8_t>(ToInt(Clamp01(channel) * 255 + 0.5f));
    };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

// Negative sides count as 0. `pixels` is sized from the clamped members, so it must stay declared
// after them.
Image::Image(int imageWidth, int imageHeight, Pixel fill)
    : width(Max(imageWidth, 0)),
      height(Max(imageHeight, 0)),
      pixels(static_cast<size_t>(width) * height, fill) {}

namespace {

// The bytes 0x01 0x90 give 1 * 256 + 144 = 400. The cast stops a signed char from spreading its
// sign over the higher bits. The caller makes sure that the bytes are there.
int BigEndianAt(std::string_view bytes, size_t at, int count) {
    int value = 0;
    for (int i = 0; i < count; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

std::optional<std::pair<int, int>> PngSides(std::string_view bytes) {
    constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
    constexpr size_t kWidthAt = 16;  // after the signature, the first chunk's length and its type, IHDR
    // Both sides end at byte 24. The size is tested before `substr`, which throws for a start
    // beyond the end.
    if (!bytes.starts_with(kSignature) || bytes.size() < kWidthAt + 8 || bytes.substr(12, 4) != "IHDR")
        return std::nullopt;
    // Read in two halves, so that the top bit is shifted as unsigned. A value too large for an int
    // becomes the largest int instead of a negative one, so the limit in `Decode` still catches
    // it.
    const auto side = [&](size_t at) {
        const std::uint32_t value = static_cast<std::uint32_t>(BigEndianAt(bytes, at, 2)) << 16 |
                                    static_cast<std::uint32_t>(BigEndianAt(bytes, at + 2, 2));
        return static_cast<int>(std::min<std::uint32_t>(value, std::numeric_limits<int>::max()));
    };
    return std::pair(side(kWidthAt), side(kWidthAt + 4));
}

/// The sides are in the frame header, the first segment of a kind from 0xc0 to 0xcf other than the tables of
/// 0xc4, 0xc8 and 0xcc.
std::optional<std::pair<int, int>> JpegSides(std::string_view bytes) {
    if (!bytes.starts_with("\xff\xd8")) return std::nullopt;
    size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (bytes[at] != '\xff') return std::nullopt;
        const int marker = static_cast<unsigned char>(bytes[at + 1]);
        // Any number of 0xff bytes may come before a marker; one step at a time leaves the last of
        // them paired with it.
        if (marker == 0xff) {
            ++at;
            continue;
        }
        // These markers stand alone, with no length after them.
        if (marker == 0xd8 || marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {
            at += 2;
            continue;
        }
        // At the end of the picture or the start of its compressed data, no frame header can
        // follow that this walk could find.
        if (marker == 0xd9 || marker == 0xda) return std::nullopt;
        const int length = BigEndianAt(bytes, at + 2, 2);
        const bool isFrame =
            marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (isFrame) {
            // After the marker come two bytes of length, one of precision, two of height and two
            // of width. Height comes first, hence the swapped order of the pair.
            if (length < 7 || at + 9 > bytes.size()) return std::nullopt;
            return std::pair(BigEndianAt(bytes, at + 7, 2), BigEndianAt(bytes, at + 5, 2));
        }
        if (length < 2) return std::nullopt;
        // The length counts its own two bytes but not the marker's: a segment at 2 with length 16
        // puts the next at 20.
        at += 2 + static_cast<size_t>(length);
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::pair<int, int>> Image::SidesIn(std::string_view bytes) {
    if (auto sides = PngSides(bytes)) return sides;
    return JpegSides(bytes);
}

Image Image::Decode(std::string_view bytes) {
    // Bytes without readable sides pass on to the loaders below.
    if (const auto sides = SidesIn(bytes); sides && Max(sides->first, sides->second) > kLargestSide) {
        Fail(fmt::format("a picture of {} by {} pixels is too large: its sides can be {} at most",
                         sides->first, sides->second, kLargestSide));
    }
    const Stream stream = Reading(bytes);
    if (stream && IMG_isPNG(stream.get())) return ImageFrom(Surface(IMG_LoadPNG_RW(stream.get())));
    if (stream && IMG_isJPG(stream.get())) return ImageFrom(Surface(IMG_LoadJPG_RW(stream.get())));
    Fail("cannot read a picture: it is neither PNG nor JPEG");
}

Image Image::RasteriseSvg(std::string_view svg, int width, int height) {
    return ImageFrom(Surface(IMG_LoadSizedSVG_RW(Reading(svg).get(), width, height)));
}

std::string Image::EncodePng() const {
    return Encode(*this,
                  [](SDL_Surface* surface, SDL_RWops* out) { return IMG_SavePNG_RW(surface, out, 0); });
}

std::string Image::EncodeJpeg(int quality) const {
    return Encode(*this, [&](SDL_Surface* surface, SDL_RWops* out) {
        return IMG_SaveJPG_RW(surface, out, 0, quality);
    });
}

size_t Image::IndexOf(int x, int y) const {
    // Rows lie one after another: with a width of 10, (3, 2) is 23. Checking x by itself stops x =
    // 10 from landing in the next row.
    return CheckedIndex(y, height) * width + CheckedIndex(x, width);
}

}  // namespace headlong
