#pragma once

#include <functional>
#include <vector>

#include "engine/content/catalog.hpp"
#include "engine/render/art/svg_text.hpp"
#include "engine/render/sprite.hpp"

namespace headlong {

/// The definition of a sprite, a texture or a figure, with those that it is `like` behind it.
class ArtSource {
public:
    /// Makes a definition known, so that others can be like it.
    static void Offer(const std::string& name, const Node& definition);

    explicit ArtSource(const Node& definition);

    const Node* Find(std::string_view key) const;
    const Node& Require(std::string_view key) const;
    /// Every value that the key has, starting with the earliest model's.
    std::vector<const Node*> Layers(std::string_view key) const;

    template <class T>
    T Get(std::string_view key, T fallback) const {
        const Node* value = Find(key);
        return value ? ReadAs<T>(*value, fallback) : fallback;
    }

    static Vec2 ReadSize(const Node& size);
    static Sprite::Shape ShapeOf(const Drawing& drawing);

    Recolouring Colors() const;
    /// Its canvas with nothing on it.
    Drawing SpriteCanvas() const;
    /// `elements` on its canvas, in its colours.
    Drawing DrawingOf(std::string_view elements, const Node& where, float defaultOutline) const;
    Asset<Sprite> SpriteOf(const std::string& name, std::string_view elements, const Node& where) const;

private:
    std::vector<const Node*> lineage;
};

/// Offers the sprites "name 0", "name 1"... and the sequence `name`, which also names the first sprite.
void OfferSequence(const std::string& name, const Node& where, int count,
                   std::function<Asset<Sprite>(const std::string& frameName, int frame)> make);

}  // namespace headlong
