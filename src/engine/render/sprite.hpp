#pragma once

#include <string>

#include "engine/content/value_types.hpp"
#include "engine/render/atlas.hpp"

namespace headlong {

/// A picture with a size and a pivot. Its pixels, at any density, are painted when it is first drawn.
class Sprite {
public:
    struct Shape {
        Vec2 size;               ///< In pixels of the view.
        Vec2 pivot{0.5f, 0.5f};  ///< As a share of the size, from the bottom left.
        Vec4 border;             ///< Left, bottom, right, top: what keeps its size when it is drawn sliced.
    };

    Sprite(std::string spriteName, const Shape& spriteShape, Texture::Painter painter);
    /// Shows a whole texture, such as a photo or a camera's target.
    Sprite(const Shape& spriteShape, Asset<Texture> texture);

    std::string name;
    Shape shape;

    Vec2 Size() const { return shape.size; }
    /// Around its pivot.
    Rect Bounds() const { return {-shape.pivot * shape.size, (1.0f - shape.pivot) * shape.size}; }

    Image Paint() const { return paint ? paint() : place->region.texture->Pixels(); }
    /// Where it is drawn from; it is painted first when it has no place.
    const TextureRegion& Region() const;

private:
    Texture::Painter paint;
    mutable std::shared_ptr<AtlasPlace> place;
};

/// The frames of an animation. As a field, content gives it as a list of sprites or as the name of a
/// sequence.
struct SpriteSequence : Array<Asset<Sprite>> {
    using Array::Array;
};

template <>
struct TypeFor<SpriteSequence> final : PlainType<SpriteSequence, TypeFor<SpriteSequence>> {
    void Read(void* value, const Node& node, Object* holder) const override;
};

}  // namespace headlong
