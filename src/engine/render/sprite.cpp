/*
 * Paints a sprite and packs it into an atlas when its region is first asked for, and reads
 * sequences of sprites from content.
 */
#include "engine/render/sprite.hpp"

#include "engine/content/catalog.hpp"

namespace headlong {

Sprite::Sprite(std::string spriteName, const Shape& spriteShape, Texture::Painter painter)
    : name(std::move(spriteName)), shape(spriteShape), paint(std::move(painter)) {}

Sprite::Sprite(const Shape& spriteShape, Asset<Texture> texture)
    : shape(spriteShape), place(std::make_shared<AtlasPlace>(AtlasPlace{.region = {std::move(texture)}})) {}

const TextureRegion& Sprite::Region() const {
    // A place whose texture has gone is treated like none, and the sprite is painted again.
    if (!place || !place->region.texture) {
        Image image;
        // If painting fails, the empty image is packed all the same, so there is still a region to
        // return.
        ReportingFaults([&] { image = Paint(); });
        place = PackIntoAtlas(image);
    }
    MarkDrawn(*place);
    return place->region;
}

void TypeFor<SpriteSequence>::Read(void* value, const Node& node, Object* holder) const {
    // A sequence wins over a sprite of the same name; a lone sprite becomes a sequence of one.
    if (node.IsScalar() && Catalog::Has<SpriteSequence>(node.AsText())) {
        Cast(value) = *ReadAs<Asset<SpriteSequence>>(node);
    } else if (node.IsScalar()) {
        Cast(value) = {ReadAs<Asset<Sprite>>(node)};
    } else {
        TypeOf<Array<Asset<Sprite>>>().Read(static_cast<Array<Asset<Sprite>>*>(&Cast(value)), node, holder);
    }
}

}  // namespace headlong
