#pragma once

#include <functional>
#include <span>

#include "engine/base/asset.hpp"
#include "engine/render/image.hpp"

namespace headlong {

enum class Filter { Point, Bilinear };

/// A picture on the graphics device, with (0, 0) at its top left. Nothing is painted or uploaded until it is
/// first drawn, so a run that draws nothing needs no device.
class Texture {
public:
    using Painter = std::function<Image()>;

    explicit Texture(Image image);
    /// Without a painter it starts out transparent.
    Texture(int textureWidth, int textureHeight, Painter painter = {});
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static const Texture& White();

    int Width() const { return width; }
    int Height() const { return height; }

    Filter filter = Filter::Bilinear;
    bool repeats = false;

    /// What it was made from. For what has been drawn into a `RenderTexture`, see `ReadBack`.
    Image Pixels() const { return paint ? paint() : Image(width, height); }
    void SetPixels(Image image);

    /// Overwrites a part of it on the device.
    void Upload(int x, int y, const Image& image) const;
    /// Makes it taller, keeping what it holds at the same rows from the top; the rows added are transparent.
    /// What was gathered to draw from it before must be rescaled (`DrawList::MatchGrownTextures`).
    void GrowTo(int newHeight);
    /// How many times it has grown.
    int Growths() const { return growths; }

    /// A rectangle of pixels of a texture, from its top left, and where it goes.
    struct Move {
        const Texture* from;
        int fromX;
        int fromY;
        int toX;
        int toY;
        int width;
        int height;
    };
    /// Gives it storage of a new height, transparent but for these parts, which are copied on the device from
    /// its old storage or from other textures.
    void Rearrange(int newHeight, std::span<const Move> moves);

    /// For the renderer: its name on the device, where it is bound and brought up to date.
    unsigned Bind() const;

protected:
    void ReleaseStorage();

    int width;
    int height;

private:
    using DeviceCopier = std::function<void(const Texture& from, const Move& move)>;
    /// Storage of a new height in place of the old, which `fill` can still copy from.
    void ReplaceStorage(int newHeight, const std::function<void(const DeviceCopier&)>& fill);

    Painter paint;
    int growths = 0;
    mutable unsigned handle = 0;
    mutable int appliedSampling = -1;
};

/// A texture that cameras draw into. Content defines them in a `renderTextures:` section.
class RenderTexture final : public Texture {
public:
    RenderTexture(int textureWidth, int textureHeight) : Texture(textureWidth, textureHeight) {}
    ~RenderTexture() override { Release(); }

    /// Another of the same size and sampling, with nothing in it.
    Asset<RenderTexture> Duplicate() const;

    /// The same with its picture, which is copied on the device.
    Asset<RenderTexture> Snapshot() const;
    /// Its picture into `into`, which has its size, on the device: a snapshot that reuses its storage.
    void CopyInto(const RenderTexture& into) const;
    /// Its picture is lost, unless the size stays.
    void Resize(int newWidth, int newHeight);
    /// Frees its storage, which comes back empty when it is next used.
    void Release();

    Image ReadBack() const;
    /// As a window would show it: over black.
    Image ReadBackOpaque() const;

    /// For the renderer.
    void BindAsTarget(bool withStencil) const;

private:
    Image ReadPremultiplied() const;

    mutable unsigned framebuffer = 0;
    mutable unsigned stencil = 0;
};

}  // namespace headlong
