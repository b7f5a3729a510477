#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/vector.hpp"
#include "engine/render/image.hpp"

namespace headlong {

class Material;
class Sprite;
class Texture;
struct MeshVertex;

/// What one camera draws, in order. Neighbours with the same material and texture become one batch. What lies
/// outside the view or is wholly transparent is dropped, and so is whatever an opaque picture over the whole
/// view hides.
class DrawList {
public:
    struct Vertex {
        Vec2 position;  ///< From -1 to 1 across the target, and down it.
        Vec2 uv;
        Pixel color;  ///< Premultiplied.
    };

    struct Batch {
        const Material* material;
        const Texture* texture;
        int firstIndex;
        int firstVertex;
        int textureRows;     ///< The texture's height when the batch was gathered,
        int textureGrowths;  ///< and how often it had grown by then.
    };

    void Start(const Affine& worldToView);

    /// The space of the points that follow.
    void SetSpace(const Affine& toWorld) { toView = view * toWorld; }
    /// Null for the plain one. `opacity` fades all that follows.
    void SetMaterial(const Material* newMaterial, float opacity = 1);

    bool IsVisible(const Rect& area) const;

    /// `uv.min` goes to the top left corner. An area turned inside out mirrors the picture.
    void Quad(const Texture& texture, const Rect& area, const Rect& uv, Color color);
    /// The part `share` of the sprite, as shares of its size from its bottom left, fills `area`.
    void Quad(const Sprite& sprite, const Rect& area, Color color, const Rect& share = {{0, 0}, {1, 1}});

    /// With the material's main texture. `triangles` index `corners`.
    void Triangles(std::span<const MeshVertex> corners, std::span<const int> triangles, Color color);

    std::span<const Vertex> Vertices() const { return vertices; }
    std::span<const std::uint32_t> Indices() const { return indices; }
    std::span<const Batch> Batches() const { return batches; }
    /// A sprite seen for the first time may grow the atlas page that earlier sprites of the list sit on,
    /// which moves their rows; this brings their coordinates up to date. Called once the list is gathered.
    void MatchGrownTextures();

    /// Whether something opaque fills the view, so that nothing drawn before, nor a clear, would show.
    bool CoversView() const { return coversView; }

private:
    bool Shows(Color color) const { return color.a * tint.a > 0; }
    /// Drops what has been gathered if these opaque triangles hide every pixel of the view.
    void CoverIfHiding(std::span<const MeshVertex> corners, std::span<const int> triangles);
    void Cover();
    bool IsOpaque() const;
    void Join(const Texture& texture);
    void AddQuad(const Texture& texture, const Rect& area, const Rect& uv, Color color);
    Pixel Tinted(Color color) const;

    Affine view;
    Affine toView;
    const Material* material = nullptr;
    Color tint;
    bool coversView = false;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<Batch> batches;
    std::vector<int> placed;
};

}  // namespace headlong
