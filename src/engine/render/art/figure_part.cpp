/*
 * Works out where the pieces of a posed part go, and writes them as SVG groups. `FigurePart::Pose`
 * picks one of three ways: `Reach` bends two bones towards a point, `Flow` lays out a strand of
 * links, and any other part is one rigid piece. Each gives an `end` for child parts to hang from,
 * and `Draw` wraps the chosen look's pieces in the placements. Angles are in degrees with y
 * downwards, so 0 points down and 90 points left.
 */
#include "engine/render/art/figure_part.hpp"

#include <fmt/format.h>

#include <cmath>

namespace headlong {
namespace {

/// Limbs and strands are drawn hanging down.
Vec2 Heading(float angle) {
    return {-SinDeg(angle), CosDeg(angle)};
}

float AngleOfHeading(Vec2 heading) {
    return glm::degrees(std::atan2(-heading.x, heading.y));
}

/// A point out of reach stretches the upper bone, so that a foot stays where the pose put it.
FigurePart::Posed Reach(Vec2 root, Vec2 bones, float bend, const Joint& joint) {
    constexpr float kShortestReach = 0.01f;
    const float distance = Max(Length(joint.shift - root), kShortestReach);
    const float upper = Max(bones.x, distance - bones.y);
    // The law of cosines gives the angle at the root: bones of 30 and 40 and a distance of 50 give
    // 0.6, about 53 degrees. A point too near for the bones gives a value beyond 1 or -1, for
    // which `acos` has no answer, hence the clamp.
    const float cosine = (upper * upper + distance * distance - bones.y * bones.y) / (2 * upper * distance);
    const float opening = glm::degrees(std::acos(Clamp(cosine, -1.0f, 1.0f)));
    const float upperAngle = AngleOfHeading(joint.shift - root) - opening * Sign(bend * joint.scale.x);
    const Vec2 knee = root + Heading(upperAngle) * upper;
    return {{Placement::At(root, upperAngle, {1, upper / bones.x}),
             Placement::At(knee, AngleOfHeading(joint.shift - knee))},
            Placement::At(joint.shift, joint.angle)};
}

FigurePart::Posed Flow(Vec2 root, int links, float linkLength, const Joint& joint, float phase) {
    constexpr float kWaveAtRoot = 0.3f;
    FigurePart::Posed posed;
    for (int link = 0; link < links; ++link) {
        const float along = static_cast<float>(link) / static_cast<float>(Max(links - 1, 1));
        const float wave = SinDeg(360 * (along - phase)) * Lerp(kWaveAtRoot, 1.0f, along);
        // The shift serves as curl and sway here, in degrees: with angle 10 and shift (20, 0),
        // three links stand at 10, 20 and 30.
        const float angle = joint.angle + joint.shift.x * along + joint.shift.y * wave;
        posed.pieces.push_back(Placement::At(root, angle, {1, joint.scale.x}));
        root += Heading(angle) * linkLength * joint.scale.x;
        posed.end = Placement::At(root, angle);
    }
    return posed;
}

}  // namespace

Joint Joint::Between(const Joint& a, const Joint& b, float t) {
    const Joint& nearer = t < 0.5f ? a : b;
    // A hidden joint may hold only defaults, so nothing is blended with it and the nearer joint is
    // taken whole. From 0.5 on that is `b`.
    if (a.isShown != b.isShown) return nearer;
    return {Lerp(a.angle, b.angle, t), Lerp(a.shift, b.shift, t), Lerp(a.scale, b.scale, t), nearer.look,
            nearer.isShown};
}

Placement Placement::At(Vec2 origin, float angle, Vec2 scale) {
    return {origin, Vec2(CosDeg(angle), SinDeg(angle)) * scale.x, Heading(angle) * scale.y};
}

Placement Placement::Within(const Placement& outer) const {
    // The axes are directions, so the origin that `Apply` adds is taken off again.
    return {outer.Apply(origin), outer.Apply(xAxis) - outer.origin, outer.Apply(yAxis) - outer.origin};
}

std::string Placement::Wrap(std::string_view elements) const {
    return fmt::format(R"svg(<g transform="matrix({:.4f} {:.4f} {:.4f} {:.4f} {:.3f} {:.3f})">{}</g>)svg",
                       xAxis.x, xAxis.y, yAxis.x, yAxis.y, origin.x, origin.y, elements);
}

FigurePart::Posed FigurePart::Pose(const Placement& parentEnd, const Joint& joint, float phase) const {
    // A limb or strand takes only its root from the parent. Its angles, and the point a limb
    // reaches for, are the figure's own, so turning the parent does not turn them.
    if (bones) return Reach(parentEnd.Apply(at), *bones, bend, joint);
    if (links > 0) return Flow(parentEnd.Apply(at), links, linkLength, joint, phase);
    const Placement placement = Placement::At(at + joint.shift, joint.angle, joint.scale).Within(parentEnd);
    return {{placement}, placement};
}

std::string FigurePart::Draw(const Posed& posed, const Joint& joint) const {
    if (looks.empty()) return "";
    const std::vector<std::string>& pieces = looks[joint.look].pieces;
    std::string elements;
    // Goes backwards, so that the piece nearest the root is painted last and covers the next. A
    // look must not have more pieces than were placed.
    for (size_t i = pieces.size(); i-- > 0;) elements += posed.pieces[i].Wrap(pieces[i]);
    return elements;
}

}  // namespace headlong
