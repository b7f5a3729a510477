/*
 * Encodes a captured image in one of four formats, stores it in the album folder under a free
 * number, and reads stored pictures back for the album. `Write` ties the first half together: it
 * takes a name from `uniqueFilename`, bytes from `Encode`, and hands both to `UserFiles`. The way
 * back runs from `LoadSprite` through `LoadPNG`. No list of photos is held in memory; the files
 * themselves say which numbers are taken.
 */
#include "game/menus/extras/photo_files.hpp"

#include <fmt/format.h>

#include "engine/base/fault.hpp"
#include "engine/base/log.hpp"
#include "engine/platform/user_files.hpp"
#include "engine/render/image.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/texture.hpp"
#include "game/save/file_failure.hpp"

namespace headlong {
namespace {

// PPM leaves the switch and is answered by the last line, which gives the function a value on
// every path. A format added without a case here would be named "ppm" too, and `Encode` would
// likewise write it as a pixmap.
std::string_view Extension(PhotoFormat format) {
    switch (format) {
        case PhotoFormat::RAW: return "raw";
        case PhotoFormat::JPG: return "jpg";
        case PhotoFormat::PNG: return "png";
        case PhotoFormat::PPM: break;
    }
    return "ppm";
}

/// Red, green and blue, three bytes a pixel, the top row first.
std::string RawBytes(const Image& capture) {
    std::string bytes;
    // The cast comes first so that the product is formed in `size_t`, not `int`. A capture of 640
    // by 360 takes 640 * 360 * 3 = 691200 bytes.
    bytes.reserve(static_cast<size_t>(capture.Width()) * capture.Height() * 3);
    for (int y = 0; y < capture.Height(); ++y) {
        for (int x = 0; x < capture.Width(); ++x) {
            const Pixel pixel = capture.At(x, y);
            bytes += static_cast<char>(pixel.r);
            bytes += static_cast<char>(pixel.g);
            bytes += static_cast<char>(pixel.b);
        }
    }
    return bytes;
}

// The text that opens a binary PPM, where 255 is the highest value of a channel and so fits one
// byte. For 640 by 360 it is 3 + 8 + 4 = 15 bytes long.
std::string PixmapHeader(const Image& capture) {
    return fmt::format("P6\n{} {}\n255\n", capture.Width(), capture.Height());
}

}  // namespace

std::string PhotoFiles::NameOf(int number, PhotoFormat format) {
    return fmt::format("{}/screen_{}.{}", kFolder, number, Extension(format));
}

bool PhotoFiles::Exists(int number, PhotoFormat format) {
    return UserFiles::Exists(NameOf(number, format));
}

// The extension is part of the name, so each format has its own 60 numbers: with screen_0.png on
// disk and no screen_0.jpg, a JPG still gets 0. Nothing reserves the name, which stays free only
// until some file is written under it.
std::optional<std::string> PhotoFiles::uniqueFilename(PhotoFormat format) {
    for (int number = 0; number < kCapacity; ++number) {
        if (!Exists(number, format)) return NameOf(number, format);
    }
    return std::nullopt;
}

std::string PhotoFiles::Encode(const Image& capture, PhotoFormat format) {
    switch (format) {
        case PhotoFormat::PNG: return capture.EncodePng();
        case PhotoFormat::JPG: return capture.EncodeJpeg();
        case PhotoFormat::RAW: return RawBytes(capture);
        case PhotoFormat::PPM: break;
    }
    return PixmapHeader(capture) + RawBytes(capture);
}

// The name is settled before the capture is encoded, so a full album costs no encoding. Both
// failures return none, but only a failed write sets `UnsavedFiles::photo`; a full album leaves
// that flag as it was.
std::optional<std::string> PhotoFiles::Write(const Image& capture, PhotoFormat format) {
    const std::optional<std::string> name = uniqueFilename(format);
    if (!name) return std::nullopt;
    const std::string bytes = Encode(capture, format);
    try {
        UserFiles::Write(*name, bytes);
    } catch (const UserFiles::Error& failure) {
        log::Warning("The photo could not be kept: {}", failure.what());
        UnsavedFiles::photo = true;
        return std::nullopt;
    }
    // For PPM the log gives the pixel data without the header: a file of 691215 bytes is logged as
    // 691200, the same as RAW. The other formats are logged at their whole size.
    const size_t header = format == PhotoFormat::PPM ? PixmapHeader(capture).size() : 0;
    log::Info("Wrote screenshot {} of size {}", UserFiles::PathOf(*name).string(), bytes.size() - header);
    return name;
}

Asset<Texture> PhotoFiles::LoadPNG(std::string_view name) {
    try {
        if (!UserFiles::Exists(name)) return nullptr;
        const std::string bytes = UserFiles::ReadBytes(name, kLargestFile);
        // Told from the header before anything is decoded, so that whatever stands in the folder, the album
        // holds no more than 60 photos of the game's own size.
        const auto sides = Image::SidesIn(bytes);
        if (!sides) return nullptr;
        // Each side is checked by itself and the limits are inclusive: 640 by 360 passes, while
        // 641 by 10 and 10 by 361 do not.
        if (sides->first > kLargestWidth || sides->second > kLargestHeight) {
            log::Warning("{} is {} by {} pixels, larger than a photo of {} by {}, and is not shown",
                         UserFiles::PathOf(name).string(), sides->first, sides->second, kLargestWidth,
                         kLargestHeight);
            return nullptr;
        }
        const Asset<Texture> texture = MakeAsset<Texture>(Image::Decode(bytes));
        texture->filter = Filter::Point;
        return texture;
    } catch (const UserFiles::Error& failure) {
        log::Warning("A photo is not shown: {}", failure.what());
        return nullptr;
    } catch (const Fault&) {
        // This ends like a missing file, with an empty result, but leaves no line in the log.
        return nullptr;
    }
}

// The shape comes from the texture's own sides, so a picture smaller than a full photo gives a
// smaller sprite instead of being stretched.
Asset<Sprite> PhotoFiles::LoadSprite(std::string_view name) {
    const Asset<Texture> photo = LoadPNG(name);
    if (!photo) return nullptr;
    return MakeAsset<Sprite>(Sprite::Shape{Vec2(photo->Width(), photo->Height())}, photo);
}

// A failure goes to the log and not to the caller. A file that could not be removed keeps its
// number taken, since `uniqueFilename` goes by what is on disk.
void PhotoFiles::Delete(int number, PhotoFormat format) {
    try {
        UserFiles::Delete(NameOf(number, format));
    } catch (const UserFiles::Error& failure) {
        log::Warning("The photo could not be deleted: {}", failure.what());
    }
}

}  // namespace headlong
