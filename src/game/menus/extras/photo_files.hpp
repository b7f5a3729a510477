#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/asset.hpp"
#include "engine/base/enum.hpp"

namespace headlong {

class Image;
class Sprite;
class Texture;

/// How a photo is kept on disk. Only PNG and JPG can be shown again; RAW and PPM are for other programs.
enum class PhotoFormat { RAW, JPG, PNG, PPM };
DESCRIBE_ENUM(PhotoFormat, RAW, JPG, PNG, PPM)

/// The album: photos kept among the player's own files in the folder "album", numbered 0 to 59. Photo mode
/// and the album menu both go through here, and each sees only the photos of its own format.
struct PhotoFiles {
    static constexpr int kCapacity = 60;
    static constexpr std::string_view kFolder = "album";
    /// A photo of the capture's size; a larger picture in the folder is not the game's, and is not shown.
    static constexpr int kLargestWidth = 640;
    static constexpr int kLargestHeight = 360;
    /// Twice what such a photo can take in any of the formats, noise included.
    static constexpr std::size_t kLargestFile = 2 << 20;

    /// "album/screen_4.png": the number in decimal, the format's name in lower case.
    static std::string NameOf(int number, PhotoFormat format);
    static bool Exists(int number, PhotoFormat format);
    /// The lowest number that is free, so that a deleted photo's number is taken again; none when all 60 are
    /// taken.
    static std::optional<std::string> uniqueFilename(PhotoFormat format);
    /// The bytes of a capture as the format keeps them. RAW and PPM rows run from the top.
    static std::string Encode(const Image& capture, PhotoFormat format);
    /// As the next free photo, with a line in the log. The name written; none when the album is full or the
    /// file could not be written.
    static std::optional<std::string> Write(const Image& capture, PhotoFormat format);
    /// None when there is no such file, it is larger than a photo, or it is no picture that can be decoded
    /// (RAW and PPM are not).
    static Asset<Texture> LoadPNG(std::string_view name);
    /// The whole photo, a pixel a unit, about its middle; none as for `LoadPNG`.
    static Asset<Sprite> LoadSprite(std::string_view name);
    /// A file that is not there is no failure.
    static void Delete(int number, PhotoFormat format);
};

}  // namespace headlong
