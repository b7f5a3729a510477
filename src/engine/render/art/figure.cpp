/*
 * Turns the entries of the "figures" section into sprite sequences, one for each clip.
 * `ImportFigure` only offers them: when a frame is asked for, `FrameOf` finds the shared `Figure`,
 * settles the canvas and the pose, and leaves the painting to a closure. `PoseAt` blends two
 * poses, each built up from defaults by `ReadPose` and the `Apply` methods, and `Paint` places the
 * shown parts on their parents and joins their SVG. The offers keep the addresses of nodes, which
 * must stay alive and unmoved.
 */
#include <fmt/format.h>

#include <map>

#include "engine/render/art/figure_parts_reader.hpp"

namespace headlong {
namespace {

constexpr int kDeepestNesting = 32;

struct Pose {
    Joint whole;
    Array<Joint> joints;

    static Pose Between(Pose a, const Pose& b, float t) {
        a.whole = Joint::Between(a.whole, b.whole, t);
        for (int i = 0; i < a.joints.Count(); ++i) a.joints[i] = Joint::Between(a.joints[i], b.joints[i], t);
        return a;
    }
};

/// A clip is a pose's name, a list of poses, or `{poses, frames, loop, size}`.
std::span<const Node> PosesOf(const Node& clip) {
    const Node& poses = clip.IsMap() ? clip.Require("poses") : clip;
    // A lone pose is seen as a list of one without copying it, so the node must outlive the span.
    return poses.IsList() ? poses.Items() : std::span(&poses, 1);
}

int FrameCount(const Node& clip) {
    const Node* frames = clip.IsMap() ? clip.Find("frames") : nullptr;
    return frames ? frames->AsInt() : static_cast<int>(PosesOf(clip).size());
}

/// Parts that turn about their joints, and a table of poses, from which frames are drawn.
class Figure {
public:
    explicit Figure(const Node& definition)
        : source(definition),
          parts(ReadFigureParts(source)),
          poseTables(source.Layers("poses")),
          canvas(source.SpriteCanvas()),
          edge(source.Get("edge", 0.0f)) {}

    Pose PoseAt(const Node& clip, int frame) const {
        if (clip.IsMap()) clip.ExpectKeys({"poses", "frames", "loop", "size"});
        const std::span<const Node> poses = PosesOf(clip);
        // Checked first, because with no poses the subtraction below could wrap round and the
        // remainder would divide by zero.
        if (poses.empty()) clip.Fail("a clip needs at least one pose");
        const Node* loop = clip.IsMap() ? clip.Find("loop") : nullptr;
        const int ends = loop && loop->AsBool() ? 0 : 1;
        // Without a loop the last frame lands on the last pose: 3 poses over 5 frames give 0, 0.5,
        // 1, 1.5 and 2. With one, the last frame stops short of the first pose: 2 poses over 4
        // frames give 0, 0.5, 1 and 1.5, the last being halfway back from the second pose to the
        // first.
        const float along = static_cast<float>(frame * (poses.size() - ends)) /
                            static_cast<float>(Max(FrameCount(clip) - ends, 1));
        const size_t before = static_cast<size_t>(along);
        return Pose::Between(ReadPose(poses[before]), ReadPose(poses[(before + 1) % poses.size()]),
                             along - Floor(along));
    }

    /// A clip's own `size` grows the canvas equally on all sides.
    Drawing CanvasOf(const Node& clip) const {
        Drawing drawing = canvas;
        if (const Node* size = clip.IsMap() ? clip.Find("size") : nullptr) {
            drawing.size = ArtSource::ReadSize(*size);
            // The origin counts from the top left corner, so it moves by half the growth: from 100
            // by 100 to 140 by 120, (50, 50) becomes (70, 60).
            drawing.origin += (drawing.size - canvas.size) * 0.5f;
        }
        return drawing;
    }

    Image Paint(Drawing drawing, const Pose& pose, float phase) const {
        // Later parts cover earlier ones. Glows are gathered apart and get no edge.
        for (int i = 0; i < pose.joints.Count(); ++i) {
            const auto posed = Posed(i, pose, phase);
            if (!posed) continue;
            const std::string elements = parts[i].Draw(*posed, pose.joints[i]);
            if (parts[i].isGlow) {
                drawing.underlay += elements;
            } else {
                drawing.elements += EdgeOf(elements) + elements;
            }
        }
        const Placement whole = Placement::At(pose.whole.shift, pose.whole.angle, pose.whole.scale);
        drawing.elements = whole.Wrap(drawing.elements);
        if (!drawing.underlay.empty()) drawing.underlay = whole.Wrap(drawing.underlay);
        return drawing.Paint();
    }

private:
    /// Nothing when it, or what it hangs from, is hidden.
    std::optional<FigurePart::Posed> Posed(int index, const Pose& pose, float phase) const {
        const FigurePart& part = parts[index];
        if (!pose.joints[index].isShown) return {};
        // The chain is walked up to a part with a negative parent, and each part starts from its
        // parent's end, such as a limb's foot.
        const auto parent = part.parent < 0 ? FigurePart::Posed{} : Posed(part.parent, pose, phase);
        if (!parent) return {};
        return part.Pose(parent->end, pose.joints[index], phase);
    }

    /// A stroked copy, of which only a line round the part shows once the part is drawn over it.
    std::string EdgeOf(const std::string& elements) const {
        if (edge <= 0) return "";
        // Half of a stroke lies inside the outline, so it is drawn twice as wide: an edge of 1.5
        // needs a stroke of 3.
        return fmt::format(R"(<g stroke="{}" stroke-width="{}">{}</g>)", SvgColor(canvas.outlineColor),
                           2 * edge, elements);
    }

    Pose ReadPose(const Node& node) const {
        Pose pose;
        // Parts marked hidden start hidden, and show once a pose gives them a transform or a look.
        for (const FigurePart& part : parts) pose.joints.push_back({.isShown = !part.isHidden});
        Apply(node, pose, 0);
        return pose;
    }

    /// A pose is a name, a table of joints, or a list of poses laid over one another.
    void Apply(const Node& node, Pose& pose, int depth) const {
        if (depth > kDeepestNesting) node.Fail("the pose is like itself");
        if (node.IsList()) {
            for (const Node& layer : node.Items()) Apply(layer, pose, depth + 1);
        } else if (node.IsMap()) {
            // `like` goes first wherever it stands in the table, so that the table's own joints
            // win.
            if (const Node* like = node.Find("like")) Apply(*like, pose, depth + 1);
            for (const auto& [part, joint] : node.Entries()) {
                if (part.AsText() != "like") ApplyJoint(part, joint, pose);
            }
        } else {
            ApplyNamed(node, pose, depth);
        }
    }

    void ApplyNamed(const Node& name, Pose& pose, int depth) const {
        bool isKnown = false;
        // Each table that has the name is applied, the earliest model's first, so a redefined pose
        // adds to the model's. If the model turns an arm by 30 and a leg by 20, and the figure
        // only the arm by 45, the result is 45 and 20.
        for (const Node* table : poseTables) {
            const Node* definition = table->Find(name.AsText());
            if (definition) Apply(*definition, pose, depth + 1);
            isKnown = isKnown || definition;
        }
        if (!isKnown) name.Fail(fmt::format("unknown pose '{}'", name.AsText()));
    }

    void ApplyJoint(const Node& name, const Node& value, Pose& pose) const {
        if (name.AsText() == "whole") return ReadTransform(value, pose.whole);
        const auto part = std::ranges::find(parts, name.AsText(), &FigurePart::name);
        if (part == parts.end()) name.Fail(fmt::format("unknown part '{}'", name.AsText()));
        Joint& joint = pose.joints[static_cast<int>(part - parts.begin())];
        const std::string_view word = value.IsList() ? "" : value.AsText();
        // A leading letter tells a word from a number. The cast is needed because `isalpha` is
        // undefined for negative characters.
        const bool isWord = !word.empty() && std::isalpha(static_cast<unsigned char>(word.front()));
        joint.isShown = !isWord || word != "hide";
        if (!isWord) return ReadTransform(value, joint);
        // Hiding leaves the transform and the look as earlier layers set them. A look likewise
        // keeps the transform, and a transform the look.
        if (!joint.isShown) return;
        const auto look = std::ranges::find(part->looks, value.AsText(), &FigurePart::Look::name);
        if (look == part->looks.end()) value.Fail(fmt::format("unknown look '{}'", value.AsText()));
        joint.look = static_cast<int>(look - part->looks.begin());
    }

    /// An angle, or `[angle, dx, dy, scale]` or `[angle, dx, dy, scaleX, scaleY]` as far as needed.
    static void ReadTransform(const Node& node, Joint& joint) {
        const std::span<const Node> numbers = node.IsList() ? node.Items() : std::span(&node, 1);
        if (numbers.size() > 5) node.Fail("expected at most 5 numbers");
        const auto number = [&](size_t i, float fallback) {
            return i < numbers.size() ? numbers[i].AsFloat() : fallback;
        };
        // Numbers left out return to their defaults and do not keep what an earlier layer set.
        // [10, 0, 0, 2] scales both ways by 2, and a fifth number changes the y scale alone.
        joint.angle = number(0, 0);
        joint.shift = {number(1, 0), number(2, 0)};
        joint.scale = {number(3, 1), number(4, number(3, 1))};
    }

    // Must stay the first member, since the others are initialised from it in order of
    // declaration.
    ArtSource source;
    std::vector<FigurePart> parts;
    std::vector<const Node*> poseTables;
    Drawing canvas;
    float edge;
};

Asset<Sprite> FrameOf(const Asset<Figure>& figure, const std::string& name, const Node& clip, int frame) {
    const Drawing canvas = figure->CanvasOf(clip);
    // Stays short of 1, so that a wave runs on smoothly from the last frame to the first: 4 frames
    // give 0, 0.25, 0.5 and 0.75.
    const float phase = static_cast<float>(frame) / static_cast<float>(FrameCount(clip));
    // The pose is read here and not in the closure, so a mistake in it fails before any painting.
    return MakeAsset<Sprite>(name, ArtSource::ShapeOf(canvas), [=, pose = figure->PoseAt(clip, frame)] {
        return figure->Paint(canvas, pose, phase);
    });
}

void ImportFigure(const std::string& name, const Node& definition) {
    definition.ExpectKeys({"like", "size", "origin", "density", "outline", "outlineColor", "edge", "colors",
                           "parts", "poses", "clips"});
    ArtSource::Offer(name, definition);
    const ArtSource source(definition);
    const bool isOnlyAModel = !source.Find("size");
    // Without a size, its own or inherited, there is no canvas to draw on, but other figures can
    // still be like it.
    if (isOnlyAModel) return;

    Catalog::Offer<Figure>(name, definition, [&definition] { return MakeAsset<Figure>(definition); });
    std::map<std::string, const Node*> clips;
    for (const Node* table : source.Layers("clips")) {
        // Unlike a pose, a clip defined again replaces the model's outright.
        for (const auto& [clipName, clip] : table->Entries()) clips[std::string(clipName.AsText())] = &clip;
    }
    for (const auto& [clipName, clip] : clips) {
        OfferSequence(name + ' ' + clipName, *clip, FrameCount(*clip),
                      [name, clip](const std::string& frameName, int frame) {
                          const Asset<Figure> figure = FindAsset<Figure>(name);
                          return figure ? FrameOf(figure, frameName, *clip, frame) : nullptr;
                      });
    }
}

const Catalog::Section figures("figures", ImportFigure);

}  // namespace
}  // namespace headlong
