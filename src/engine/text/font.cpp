#include "engine/text/font.hpp"

#include <SDL_ttf.h>
#include <fmt/format.h>

#include <utility>

#include "engine/content/catalog.hpp"
#include "engine/render/sdl_surface.hpp"

namespace headlong {
namespace {

namespace fs = std::filesystem;

/// Glyphs are painted this much finer than the view.
constexpr float kDensity = 2;

int Fine(float pixels) {
    return Clamp(RoundToInt(pixels * kDensity), 0, 512);
}

/// In the content folder, or among the system's fonts.
std::optional<fs::path> FindFontFile(std::string_view name) {
    for (const fs::path& folder :
         {Catalog::Folder(), fs::path("/usr/share/fonts"), fs::path("/usr/local/share/fonts")}) {
        std::error_code error;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder, error)) {
            if (entry.path().filename() == name) return entry.path();
        }
    }
    return std::nullopt;
}

const Catalog::Section fonts("fonts", [](const std::string& name, const Node& files) {
    Catalog::Offer<Font>(name, files, [&files] {
        for (const Node& file : files.Items()) {
            if (const auto path = FindFontFile(file.AsText())) return MakeAsset<Font>(*path);
        }
        files.Fail("none of these fonts is installed");
    });
});

}  // namespace

/// The font file, opened once for every size and outline, which are set on it as each is used: each opening
/// would hold tables of the file of its own.
class Font::Opened {
public:
    Opened(const fs::path& file, int firstSize) : size(Max(firstSize, 1)) {
        if (!TTF_WasInit()) TTF_Init();
        handle = TTF_OpenFont(file.c_str(), size);
        if (!handle) Fail(fmt::format("cannot read the font {}: {}", file.string(), SDL_GetError()));
        TTF_SetFontHinting(handle, TTF_HINTING_LIGHT);
    }
    ~Opened() { TTF_CloseFont(handle); }
    Opened(const Opened&) = delete;
    Opened& operator=(const Opened&) = delete;

    TTF_Font* At(int wantedSize, int wantedOutline) {
        wantedSize = Max(wantedSize, 1);
        if (std::exchange(size, wantedSize) != wantedSize) TTF_SetFontSize(handle, wantedSize);
        if (std::exchange(outline, wantedOutline) != wantedOutline) TTF_SetFontOutline(handle, wantedOutline);
        return handle;
    }

private:
    TTF_Font* handle;
    int size;
    int outline = 0;
};

/// Glyphs are painted again when they are drawn, so that no picture of one is kept beside its texture; they
/// keep their face for that.
class Font::Face : public std::enable_shared_from_this<Font::Face> {
public:
    Face(std::shared_ptr<Opened> file, int faceSize, int outlineWidth)
        : opened(std::move(file)), size(faceSize), outline(outlineWidth) {
        TTF_Font* const handle = opened->At(size, 0);
        ascent = TTF_FontAscent(handle);
        TTF_GlyphMetrics32(handle, 'H', nullptr, nullptr, nullptr, &capitalHeight, nullptr);
        lineHeight = TTF_FontLineSkip(handle);
    }

    /// Null for a blank.
    Asset<Sprite> SpriteOf(char32_t code, Filter filter) const {
        int left = 0;
        int top = 0;
        TTF_GlyphMetrics32(Handle(), code, &left, nullptr, nullptr, &top, nullptr);
        if (code == ' ') return nullptr;
        Surface surface(TTF_RenderGlyph32_Blended(Handle(), code, {255, 255, 255, 255}));
        if (!surface) return nullptr;
        const Vec2 size(surface->w, surface->h);
        // The picture is a line high, and grows where the glyph reaches out of that, as accents do.
        // The metrics count the outline twice at the top.
        const Vec2 pen(outline - Min(left, 0), size.y - Max(ascent, top - 2 * outline) - outline);
        const Sprite::Shape shape{size / kDensity, pen / size};
        const auto paint = [face = shared_from_this(), code] { return face->PictureOf(code); };
        if (filter == Filter::Bilinear) return MakeAsset<Sprite>("", shape, paint);

        // Atlas pages are shared with other art, and stay smooth.
        const Asset<Texture> own = MakeAsset<Texture>(surface->w, surface->h, paint);
        own->filter = filter;
        return MakeAsset<Sprite>(shape, own);
    }

    Image PictureOf(char32_t code) const {
        return ImageFrom(Surface(TTF_RenderGlyph32_Blended(Handle(), code, {255, 255, 255, 255})));
    }

    int AdvanceOf(char32_t code) const {
        int advance = 0;
        TTF_GlyphMetrics32(Handle(), code, nullptr, nullptr, nullptr, nullptr, &advance);
        return advance;
    }

    int capitalHeight = 0;
    int lineHeight = 0;

private:
    TTF_Font* Handle() const { return opened->At(size, outline); }

    std::shared_ptr<Opened> opened;
    int size;
    int outline;
    int ascent = 0;
};

Font::Font(fs::path fontFile) : file(std::move(fontFile)) {
    FaceAt(Fine(12), 0);
}

Font::~Font() = default;

const Font::Face& Font::FaceAt(int size, int outline) const {
    std::shared_ptr<Face>& face = faces[{size, outline}];
    if (!opened) opened = std::make_shared<Opened>(file, size);
    if (!face) face = std::make_shared<Face>(opened, size, outline);
    return *face;
}

void Font::SetFilter(Filter newFilter) {
    if (std::exchange(filter, newFilter) != newFilter) glyphs.clear();
}

const Font::Glyph& Font::GlyphOf(char32_t code, float size, float outline) const {
    const auto [entry, isNew] = glyphs.try_emplace({code, Fine(size), Fine(outline)});
    if (isNew) {
        entry->second = {FaceAt(Fine(size), Fine(outline)).SpriteOf(code, filter),
                         static_cast<float>(FaceAt(Fine(size), 0).AdvanceOf(code)) / kDensity};
    }
    return entry->second;
}

float Font::CapitalHeight(float size) const {
    return static_cast<float>(FaceAt(Fine(size), 0).capitalHeight) / kDensity;
}

float Font::LineHeight(float size) const {
    return static_cast<float>(FaceAt(Fine(size), 0).lineHeight) / kDensity;
}

}  // namespace headlong
