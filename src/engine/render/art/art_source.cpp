/*
 * Gathers the values of a picture's definition and its models, and turns them into canvases,
 * sprites and frame sequences. The constructor follows the `like` links into `lineage`, with the
 * picture itself first and its earliest model last. `Find` takes the nearest value, while `Layers`
 * turns the order round so that later entries can overwrite earlier ones. Only the addresses of
 * nodes are kept, so the nodes must outlive the sources and offers made from them.
 */
#include "engine/render/art/art_source.hpp"

#include <fmt/format.h>

namespace headlong {
namespace {

constexpr size_t kLongestLineage = 16;
constexpr float kDefaultOutline = 1.25f;
constexpr float kLargestSide = 4096;

/// Small pictures are painted finer than the view, so that they stay sharp at a higher internal scale.
constexpr float kLargestFineSide = 200;

// A type of its own, so that a definition can be offered under the same name as the sprite or
// figure drawn from it.
struct Definition {
    const Node* node;
};

}  // namespace

void ArtSource::Offer(const std::string& name, const Node& definition) {
    Catalog::Offer<Definition>(name, definition,
                               [&definition] { return MakeAsset<Definition>(&definition); });
}

ArtSource::ArtSource(const Node& definition) : lineage{&definition} {
    while (const Node* like = lineage.back()->Find("like")) {
        // A cycle would never end, so the chain is cut: 16 models behind the picture pass, and a
        // 17th link fails.
        if (lineage.size() > kLongestLineage) like->Fail("the picture is like itself");
        const Asset<Definition> model = FindAsset<Definition>(like->AsText());
        if (!model)
            like->Fail(fmt::format("unknown picture '{}'; it must be defined earlier", like->AsText()));
        lineage.push_back(model->node);
    }
}

const Node* ArtSource::Find(std::string_view key) const {
    for (const Node* definition : lineage) {
        if (const Node* value = definition->Find(key)) return value;
    }
    return nullptr;
}

const Node& ArtSource::Require(std::string_view key) const {
    const Node* value = Find(key);
    // With no value anywhere, the picture's own node is asked, so that the lack is reported there
    // and not on a model.
    return value ? *value : lineage.front()->Require(key);
}

std::vector<const Node*> ArtSource::Layers(std::string_view key) const {
    std::vector<const Node*> layers;
    for (const Node* definition : lineage) {
        if (const Node* value = definition->Find(key)) layers.insert(layers.begin(), value);
    }
    return layers;
}

Vec2 ArtSource::ReadSize(const Node& size) {
    const Vec2 sides = ReadAs<Vec2>(size);
    if (Min(sides.x, sides.y) < 1 || Max(sides.x, sides.y) > kLargestSide)
        size.Fail("sides run from 1 to 4096");
    return sides;
}

Sprite::Shape ArtSource::ShapeOf(const Drawing& drawing) {
    // The drawing's origin is measured from the top, the sprite's from the bottom: in a 100 by 200
    // drawing, (50, 150) gives (0.5, 0.25).
    const Vec2 share = drawing.origin / drawing.size;
    return {drawing.size, {share.x, 1 - share.y}};
}

Recolouring ArtSource::Colors() const {
    Recolouring recolouring;
    for (const Node* colors : Layers("colors")) {
        // Models come first, so a colour defined again replaces theirs and the rest are inherited.
        for (const auto& [name, color] : colors->Entries())
            recolouring[std::string(name.AsText())] = ReadAs<Color>(color);
    }
    return recolouring;
}

Drawing ArtSource::SpriteCanvas() const {
    return DrawingOf("", *lineage.front(), kDefaultOutline);
}

Drawing ArtSource::DrawingOf(std::string_view elements, const Node& where, float defaultOutline) const {
    const Vec2 size = ReadSize(Require("size"));
    const Asset<Color> ink = FindAsset<Color>("ink");
    // Without a density of its own, a picture whose longer side is 200 is painted at 2, and one of
    // 201 at 1. A given density is held between 0.1 and 4.
    return {
        .elements = WithColors(elements, Colors(), where),
        .size = size,
        .origin = Get("origin", size * 0.5f),
        .density = Clamp(Get("density", Max(size.x, size.y) > kLargestFineSide ? 1.0f : 2.0f), 0.1f, 4.0f),
        .outline = Get("outline", defaultOutline),
        .outlineColor = Get("outlineColor", ink ? *ink : kBlack)};
}

Asset<Sprite> ArtSource::SpriteOf(const std::string& name, std::string_view elements,
                                  const Node& where) const {
    const Drawing drawing = DrawingOf(elements, where, kDefaultOutline);
    Sprite::Shape shape = ShapeOf(drawing);
    shape.border = Get("border", Vec4());
    return MakeAsset<Sprite>(name, shape, [drawing] { return drawing.Paint(); });
}

void OfferSequence(const std::string& name, const Node& where, int count,
                   std::function<Asset<Sprite>(const std::string& frameName, int frame)> make) {
    constexpr int kMostFrames = 256;
    if (count < 1 || count > kMostFrames) where.Fail("a sequence has from 1 to 256 frames");
    // Every frame of every clip is offered, and few are drawn, so the frames share one record and one entry.
    struct Sequence {
        std::string name;
        std::function<Asset<Sprite>(const std::string& frameName, int frame)> make;

        std::string NameOf(int frame) const { return fmt::format("{} {}", name, frame); }
    };
    const auto sequence = std::make_shared<const Sequence>(Sequence{name, std::move(make)});
    Catalog::OfferNumbered<Sprite>(
        name, where, count, [sequence](int frame) { return sequence->make(sequence->NameOf(frame), frame); });
    // For "hero run" with 3 frames there are "hero run 0" to "hero run 2", and the bare name finds
    // frame 0. The sequence below can share that name because it is of another type.
    Catalog::Offer<Sprite>(name, where, [sequence] { return FindAsset<Sprite>(sequence->NameOf(0)); });
    Catalog::Offer<SpriteSequence>(name, where, [sequence, count] {
        const Asset<SpriteSequence> frames = MakeAsset<SpriteSequence>();
        for (int frame = 0; frame < count; ++frame)
            frames->push_back(FindAsset<Sprite>(sequence->NameOf(frame)));
        return frames;
    });
}

}  // namespace headlong
