#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/render/art/svg_text.hpp"

namespace headlong {

/// How a pose holds one part.
struct Joint {
    float angle = 0;  ///< Clockwise, as in SVG.
    Vec2 shift;       ///< For a limb, where its end is; for a strand, its curl and wave in degrees.
    Vec2 scale{1};    ///< For a limb, x is which way it bends; for a strand, its stretch.
    int look = 0;
    bool isShown = true;

    static Joint Between(const Joint& a, const Joint& b, float t);
};

/// From a part's own coordinates to the figure's.
struct Placement {
    Vec2 origin;
    Vec2 xAxis{1, 0};
    Vec2 yAxis{0, 1};

    static Placement At(Vec2 origin, float angle, Vec2 scale = Vec2(1));
    Vec2 Apply(Vec2 point) const { return origin + xAxis * point.x + yAxis * point.y; }
    Placement Within(const Placement& outer) const;
    std::string Wrap(std::string_view elements) const;
};

/// One piece of a figure: rigid, a limb of two bones that reaches for a point, or a strand of links.
struct FigurePart {
    struct Look {
        std::string name;
        std::vector<std::string> pieces;  ///< The part, a limb's two bones, or a strand's links.
    };

    /// The part in one pose.
    struct Posed {
        std::vector<Placement> pieces;
        Placement end;  ///< What its children hang from.
    };

    /// `phase`, from 0 to 1, is how far the wave has run along a strand.
    Posed Pose(const Placement& parentEnd, const Joint& joint, float phase) const;
    std::string Draw(const Posed& posed, const Joint& joint) const;

    std::string name;
    int parent = -1;
    Vec2 at;
    std::vector<Look> looks;
    bool isHidden = false;
    bool isGlow = false;  ///< Drawn behind the figure, with no outline.
    std::optional<Vec2> bones;
    float bend = 1;
    int links = 0;
    float linkLength = 0;
};

}  // namespace headlong
