#include <fmt/format.h>

#include "engine/render/art/art_source.hpp"

namespace headlong {
namespace {

constexpr int kDeepestNesting = 32;

/// How a pose holds one part, from its place at rest.
struct Joint {
    float angle = 0;  ///< Clockwise, as in SVG.
    Vec2 shift;
    Vec2 scale{1};
    bool isShown = true;

    static Joint Between(const Joint& a, const Joint& b, float t) {
        return {Lerp(a.angle, b.angle, t), Lerp(a.shift, b.shift, t), Lerp(a.scale, b.scale, t),
                t < 0.5f ? a.isShown : b.isShown};
    }
};

using Pose = Array<Joint>;

/// Parts that turn about their joints, and a table of poses, from which frames are drawn.
class Figure {
public:
    explicit Figure(const Node& definition) : source(definition), parts(source.Require("parts").Entries()) {
        for (const Node::Entry& part : parts) part.value.ExpectKeys({"parent", "at", "hidden", "svg"});
    }

    /// A clip is a pose's name, a list of them, or `{poses, frames, loop}`.
    static int FrameCount(const Node& clip) {
        if (const Node* frames = clip.IsMap() ? clip.Find("frames") : nullptr) return frames->AsInt();
        return static_cast<int>(PoseNames(clip).size());
    }

    Asset<Sprite> Frame(const std::string& name, const Node& clip, int frame) const {
        if (clip.IsMap()) clip.ExpectKeys({"poses", "frames", "loop"});
        const std::span<const Node> names = PoseNames(clip);
        if (names.empty()) clip.Fail("a clip needs at least one pose");
        const Node* loop = clip.IsMap() ? clip.Find("loop") : nullptr;
        const int ends = loop && loop->AsBool() ? 0 : 1;
        const float along = static_cast<float>(frame * (names.size() - ends)) /
                            static_cast<float>(Max(FrameCount(clip) - ends, 1));

        const size_t before = static_cast<size_t>(along);
        Pose pose = PoseNamed(names[before], 0);
        const Pose after = PoseNamed(names[(before + 1) % names.size()], 0);
        for (int i = 0; i < pose.Count(); ++i)
            pose[i] = Joint::Between(pose[i], after[i], along - Floor(along));
        return source.SpriteOf(name, Elements(pose), source.Require("parts"));
    }

private:
    static std::span<const Node> PoseNames(const Node& clip) {
        const Node& poses = clip.IsMap() ? clip.Require("poses") : clip;
        return poses.IsList() ? poses.Items() : std::span(&poses, 1);
    }

    int PartNamed(const Node& name) const {
        const auto part = std::ranges::find_if(
            parts, [&](const Node::Entry& each) { return each.key.AsText() == name.AsText(); });
        if (part == parts.end()) name.Fail(fmt::format("unknown part '{}'", name.AsText()));
        return static_cast<int>(part - parts.begin());
    }

    Pose AtRest() const {
        Pose pose;
        for (const Node::Entry& part : parts) {
            const Node* hidden = part.value.Find("hidden");
            pose.push_back({.isShown = !hidden || !hidden->AsBool()});
        }
        return pose;
    }

    Pose PoseNamed(const Node& name, int depth) const {
        const Node* definition = source.Require("poses").Find(name.AsText());
        if (!definition) name.Fail(fmt::format("unknown pose '{}'", name.AsText()));
        if (depth > kDeepestNesting) name.Fail("the pose is like itself");
        const Node* like = definition->Find("like");
        Pose pose = like ? PoseNamed(*like, depth + 1) : AtRest();
        for (const auto& [part, joint] : definition->Entries()) {
            if (part.AsText() != "like") pose[PartNamed(part)] = ReadJoint(joint);
        }
        return pose;
    }

    /// `hide`, an angle, or `[angle, dx, dy, scale]` or `[angle, dx, dy, scaleX, scaleY]` as far as needed.
    static Joint ReadJoint(const Node& node) {
        if (!node.IsList()) return node.AsText() == "hide" ? Joint{.isShown = false} : Joint{node.AsFloat()};
        const auto numbers = ReadAs<FixedArray<float, 5>>(node, {0, 0, 0, 1, 1});
        return {
            numbers[0], {numbers[1], numbers[2]}, {numbers[3], numbers[node.Items().size() == 5 ? 4 : 3]}};
    }

    /// Empty when it, or what it hangs from, is hidden.
    std::string TransformOf(int index, const Pose& pose, int depth) const {
        const Node& part = parts[index].value;
        if (depth > kDeepestNesting) part.Fail("the part hangs from itself");
        const Node* parent = part.Find("parent");
        const std::string outer = parent ? TransformOf(PartNamed(*parent), pose, depth + 1) : " ";
        const Joint& joint = pose[index];
        if (outer.empty() || !joint.isShown) return "";
        const Vec2 at = (part.Find("at") ? ReadAs<Vec2>(*part.Find("at")) : Vec2()) + joint.shift;
        return fmt::format("{}translate({:.3f} {:.3f}) rotate({:.3f}) scale({:.3f} {:.3f}) ", outer, at.x,
                           at.y, joint.angle, joint.scale.x, joint.scale.y);
    }

    std::string Elements(const Pose& pose) const {
        std::string elements;
        for (int i = 0; i < pose.Count(); ++i) {
            const std::string transform = TransformOf(i, pose, 0);
            const Node* svg = parts[i].value.Find("svg");
            if (svg && !transform.empty())
                elements += fmt::format(R"(<g transform="{}">{}</g>)", transform, svg->AsText());
        }
        return elements;
    }

    ArtSource source;
    std::span<const Node::Entry> parts;  ///< From the back to the front.
};

const Catalog::Section figures("figures", [](const std::string& name, const Node& definition) {
    definition.ExpectKeys({"like", "size", "origin", "density", "outline", "outlineColor", "colors", "parts",
                           "poses", "clips"});
    ArtSource::Offer(name, definition);
    const auto figure = std::make_shared<const Figure>(definition);
    for (const Node::Entry& clip : ArtSource(definition).Require("clips").Entries()) {
        OfferSequence(name + ' ' + clip.key.AsText(), clip.value, Figure::FrameCount(clip.value),
                      [figure, &clip](const std::string& frameName, int frame) {
                          return figure->Frame(frameName, clip.value, frame);
                      });
    }
});

}  // namespace
}  // namespace headlong
