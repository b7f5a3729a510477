/*
 * Keeps pictures as OpenGL textures whose storage appears only when `Bind` is first called. A
 * `handle` of zero means there is no storage yet, so a change of size is then just a change of
 * numbers. Colours are premultiplied on their way to the device, and `ReadBack` undoes that. A
 * render texture adds a framebuffer and, on demand, a stencil buffer, both tied to the storage and
 * released with it.
 */
#include "engine/render/texture.hpp"

#include <GLES3/gl3.h>

#include <optional>
#include <vector>

#include "engine/content/catalog.hpp"
#include "engine/content/value_types.hpp"
#include "engine/platform/window.hpp"

namespace headlong {
namespace {

// Each entry is offered under both types. The plain texture looks up the render texture of that
// name instead of making a second one.
const Catalog::Section renderTextures("renderTextures", [](const std::string& name, const Node& size) {
    Catalog::Offer<RenderTexture>(name, size, [&size] {
        const Vec2 pixels = ReadAs<Vec2>(size);
        if (pixels.x < 1 || pixels.y < 1) size.Fail("a render texture needs a size of at least 1 by 1");
        return MakeAsset<RenderTexture>(ToInt(pixels.x), ToInt(pixels.y));
    });
    Catalog::Offer<Texture>(name, size,
                            [name]() -> Asset<Texture> { return FindAsset<RenderTexture>(name); });
});

// The device holds premultiplied colours: they filter without dark fringes and composite in any order.
Image Premultiplied(Image image) {
    for (Pixel& pixel : std::span(image.Data(), image.Width() * image.Height())) {
        if (pixel.a == 255) continue;
        // Adding 127 rounds to the nearest value: 101 at alpha 128 is 50.7 and becomes 51, where
        // plain division would give 50.
        for (std::uint8_t* channel : {&pixel.r, &pixel.g, &pixel.b})
            *channel = (*channel * pixel.a + 127) / 255;
    }
    return image;
}

/// Fills rows of the bound texture, from `top` to before `bottom`, with transparent black a band at a time,
/// so that a large page needs no blank picture of its full size on the side.
void ClearRowsToTransparent(int width, int top, int bottom) {
    constexpr int kBandBytes = 256 * 1024;
    // At a width of 2048 a row takes 8192 bytes, so a band has 32 rows. The limits keep at least
    // one row for very wide textures and no more than there are to clear.
    const int rows = Clamp(kBandBytes / Max(width * 4, 1), 1, Max(bottom - top, 1));
    const std::vector<Pixel> band(static_cast<std::size_t>(width) * rows, Pixel{0, 0, 0, 0});
    for (int y = top; y < bottom; y += rows) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, width, Min(rows, bottom - y), GL_RGBA, GL_UNSIGNED_BYTE,
                        band.data());
    }
}

Image Unpremultiplied(Image image) {
    for (Pixel& pixel : std::span(image.Data(), image.Width() * image.Height())) {
        // An alpha of 0 can't be divided by and has no colour to recover; 255 changes nothing.
        if (pixel.a == 255 || pixel.a == 0) continue;
        // Blending can leave a channel above its alpha, so the result is capped: 200 at alpha 128
        // would come to 398.
        for (std::uint8_t* channel : {&pixel.r, &pixel.g, &pixel.b})
            *channel = Min(*channel * 255 / pixel.a, 255);
    }
    return image;
}

}  // namespace

Texture::Texture(Image image) : width(0), height(0) {
    SetPixels(std::move(image));
}

Texture::Texture(int textureWidth, int textureHeight, Painter painter)
    : width(textureWidth), height(textureHeight), paint(std::move(painter)) {}

Texture::~Texture() {
    ReleaseStorage();
}

const Texture& Texture::White() {
    // Never freed: the device may be gone by the time statics are destroyed.
    static const Texture& white = *new Texture(Image(1, 1, {255, 255, 255, 255}));
    return white;
}

// The size must be read before the image is moved into the painter. The painter keeps the image,
// so `Pixels` can return it and the next `Bind` can upload it.
void Texture::SetPixels(Image image) {
    ReleaseStorage();
    width = image.Width();
    height = image.Height();
    paint = [image = std::move(image)] { return image; };
}

// `Bind` comes first because it makes the storage if there is none. The painter is left alone, so
// `Pixels` doesn't show what is uploaded here.
void Texture::Upload(int x, int y, const Image& image) const {
    Bind();
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, image.Width(), image.Height(), GL_RGBA, GL_UNSIGNED_BYTE,
                    Premultiplied(image).Data());
}

void Texture::GrowTo(int newHeight) {
    if (newHeight <= height) return;
    // Counted even without storage, because quads gathered earlier already hold shares of the old
    // height.
    ++growths;
    if (handle == 0) {
        height = newHeight;
        return;
    }
    // `height` is still the old one while this runs. Growing from 512 to 1024 copies rows 0 to 511
    // and clears 512 to 1023.
    ReplaceStorage(newHeight, [&](const DeviceCopier& copy) {
        copy(*this, {.from = this, .width = width, .height = height});
        ClearRowsToTransparent(width, height, newHeight);
    });
}

void Texture::Rearrange(int newHeight, std::span<const Move> moves) {
    if (handle == 0) {
        height = newHeight;
        return;
    }
    // Clearing has to come before the copies, or it would wipe them. Moves from this texture read
    // its old storage, so their source and target rectangles may overlap.
    ReplaceStorage(newHeight, [&](const DeviceCopier& copy) {
        ClearRowsToTransparent(width, 0, newHeight);
        for (const Move& move : moves) copy(*move.from, move);
    });
}

void Texture::ReplaceStorage(int newHeight, const std::function<void(const DeviceCopier&)>& fill) {
    // Pixels are copied on the device through a framebuffer of its own, so no picture of a whole texture is
    // ever made on the side.
    GLint drawing = 0;
    GLint reading = 0;
    // The caller may be in the middle of drawing into a target, so both bindings are noted here
    // and put back below.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawing);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &reading);
    unsigned source = 0;
    glGenFramebuffers(1, &source);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    unsigned replacement = 0;
    glGenTextures(1, &replacement);
    glBindTexture(GL_TEXTURE_2D, replacement);
    // New storage has undefined contents, so `fill` has to write every row. It stays bound while
    // `fill` runs, which is what directs the clears and copies to it.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, newHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    unsigned attached = 0;
    fill([&](const Texture& from, const Move& move) {
        // A source never drawn has nothing on the device to copy; its rectangle stays as `fill`
        // left it.
        if (from.handle == 0) return;
        // Attaches only when the source changes, so a run of moves from one texture attaches it
        // once.
        if (from.handle != attached) {
            glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, from.handle, 0);
            attached = from.handle;
        }
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, move.toX, move.toY, move.fromX, move.fromY, move.width,
                            move.height);
    });
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<unsigned>(reading));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<unsigned>(drawing));
    glDeleteFramebuffers(1, &source);
    // Only now may the old storage go, since `fill` was reading from it. This also forgets the
    // applied sampling, so the next `Bind` sets it on the replacement.
    ReleaseStorage();
    handle = replacement;
    height = newHeight;
}

unsigned Texture::Bind() const {
    if (handle == 0) {
        Window::RequireGraphics();
        std::optional<Image> painted;
        // Painted before the new texture is bound, so nothing the painter binds can displace it.
        // `painted` stays empty without a painter or when it yields no image, and the storage is
        // then cleared instead.
        if (paint) ReportingFaults([&] { painted = Premultiplied(paint()); });
        glGenTextures(1, &handle);
        glBindTexture(GL_TEXTURE_2D, handle);
        if (painted) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, painted->Width(), painted->Height(), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, painted->Data());
        } else {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            ClearRowsToTransparent(width, 0, height);
        }
    }
    glBindTexture(GL_TEXTURE_2D, handle);

    // Packs both settings into 0 to 3, such as 1 * 2 + 1 = 3 for bilinear and repeating. Fresh
    // storage holds -1, which matches none of them, so its parameters are set at the first bind;
    // later binds set them only after a change.
    const int sampling = static_cast<int>(filter) * 2 + repeats;
    if (std::exchange(appliedSampling, sampling) == sampling) return handle;
    for (const GLenum use : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER}) {
        // The minifying filter has to be set too: OpenGL's default expects mipmaps, and there are
        // none here.
        glTexParameteri(GL_TEXTURE_2D, use, filter == Filter::Point ? GL_NEAREST : GL_LINEAR);
    }
    for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T}) {
        glTexParameteri(GL_TEXTURE_2D, axis, repeats ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    }
    return handle;
}

void Texture::ReleaseStorage() {
    if (handle != 0) glDeleteTextures(1, &handle);
    handle = 0;
    appliedSampling = -1;
}

Asset<RenderTexture> RenderTexture::Duplicate() const {
    const Asset<RenderTexture> copy = MakeAsset<RenderTexture>(width, height);
    copy->filter = filter;
    copy->repeats = repeats;
    return copy;
}

Asset<RenderTexture> RenderTexture::Snapshot() const {
    const Asset<RenderTexture> copy = Duplicate();
    CopyInto(*copy);
    return copy;
}

// Without a framebuffer there is no drawn picture to copy, and `into` keeps what it had. Otherwise
// this framebuffer stays bound afterwards.
void RenderTexture::CopyInto(const RenderTexture& into) const {
    if (framebuffer == 0) return;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    into.Bind();
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width, height);
}

void RenderTexture::Resize(int newWidth, int newHeight) {
    if (newWidth == width && newHeight == height) return;
    // Frees the stencil buffer as well, which has the old size; `BindAsTarget` makes everything
    // again at the new one.
    Release();
    width = newWidth;
    height = newHeight;
}

void RenderTexture::Release() {
    if (framebuffer != 0) glDeleteFramebuffers(1, &framebuffer);
    if (stencil != 0) glDeleteRenderbuffers(1, &stencil);
    framebuffer = stencil = 0;
    ReleaseStorage();
}

Image RenderTexture::ReadBack() const {
    return Unpremultiplied(ReadPremultiplied());
}

Image RenderTexture::ReadBackOpaque() const {
    Image image = ReadPremultiplied();
    // Premultiplied colours are already what they look like over black, so only alpha changes.
    for (Pixel& pixel : std::span(image.Data(), image.Width() * image.Height())) pixel.a = 255;
    return image;
}

Image RenderTexture::ReadPremultiplied() const {
    // Makes the framebuffer if needed, so a texture never drawn into reads as transparent.
    BindAsTarget(false);
    Image image(width, height);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.Data());
    return image;
}

void RenderTexture::BindAsTarget(bool withStencil) const {
    if (framebuffer == 0) {
        // The colour storage must exist before it can be attached.
        const unsigned colour = Bind();
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // Added at the first call that asks for it, to the framebuffer bound just above, and kept
    // until `Release`.
    if (withStencil && stencil == 0) {
        glGenRenderbuffers(1, &stencil);
        glBindRenderbuffer(GL_RENDERBUFFER, stencil);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil);
    }
    glViewport(0, 0, width, height);
}

}  // namespace headlong
