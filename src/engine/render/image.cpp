#include "engine/render/image.hpp"

#include <SDL_image.h>
#include <fmt/format.h>

#include <cstring>
#include <memory>

#include "engine/base/array.hpp"
#include "engine/render/sdl_surface.hpp"

namespace headlong {
namespace {

using Stream = std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)>;

Stream Reading(std::string_view bytes) {
    return {SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), &SDL_RWclose};
}

template <class Save>
std::string Encode(const Image& image, Save save) {
    constexpr size_t kHeaderRoom = 4096;
    const int pitch = image.Width() * static_cast<int>(sizeof(Pixel));
    const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<Pixel*>(image.Data()), image.Width(), image.Height(), 32, pitch, SDL_PIXELFORMAT_RGBA32));
    std::string bytes(static_cast<size_t>(pitch) * image.Height() * 2 + kHeaderRoom, '\0');
    const Stream stream(SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size())), &SDL_RWclose);
    if (!surface || save(surface.get(), stream.get()) != 0)
        Fail(fmt::format("cannot encode a picture: {}", SDL_GetError()));
    bytes.resize(SDL_RWtell(stream.get()));
    return bytes;
}

}  // namespace

Image ImageFrom(Surface surface) {
    if (surface) surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!surface) Fail(fmt::format("cannot read a picture: {}", SDL_GetError()));
    Image image(surface->w, surface->h);
    for (int y = 0; y < surface->h && surface->w > 0; ++y) {
        const char* row = static_cast<const char*>(surface->pixels) + y * surface->pitch;
        std::memcpy(static_cast<void*>(&image.At(0, y)), row, surface->w * sizeof(Pixel));
    }
    return image;
}

Pixel Pixel::From(Color color) {
    const auto byte = [](float channel) {
        return static_cast<std::uint8_t>(ToInt(Clamp01(channel) * 255 + 0.5f));
    };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

Image::Image(int imageWidth, int imageHeight, Pixel fill)
    : width(Max(imageWidth, 0)),
      height(Max(imageHeight, 0)),
      pixels(static_cast<size_t>(width) * height, fill) {}

Image Image::Decode(std::string_view bytes) {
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
    return CheckedIndex(y, height) * width + CheckedIndex(x, width);
}

}  // namespace headlong
